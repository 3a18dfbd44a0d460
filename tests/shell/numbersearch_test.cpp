// The game screen driving a real number search: the child steers into each of the four right
// numbers with held arrow keys, the exercise is solved, and five seconds later the game moves on.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "_cwynik.h"
#include "_losowanie.h"
#include "exercises/_schemat3_4a.h"
#include "game.h"

namespace {

// NumberGame is a TfmGry whose first slot holds a CSchemat3_4a and whose forward action only
// counts. Showing it leads to Start, which fills the slot; Search casts that slot unchecked and
// gives null before then. The test goes target by target: FindApproach picks a spot and an arrow
// key from the object rectangles, PlaceVehicle puts the vehicle there, and the held key drives it
// until the target is no longer active.
class NumberGame : public TfmGry {
public:
  NumberGame() : TfmGry(nullptr) { slots.resize(5); }
  void Start() override {
    auto* e = new CSchemat3_4a(display, background, scene, vehicle.get(), settings, this);
    // The slot owns the exercise; `exercise` is a plain pointer to the same object.
    slots[0].reset(e);
    exercise = e;
    playArea = e->Prepare(backgroundBitmap.get(), displayBitmap.get(), sceneBitmap.get());
    e->Show();
    TPoint p = e->StartPosition(vehicle.get());
    vehicle->position = Rect(p.x, p.y, p.x + vehicle->Width(), p.y + vehicle->Height());
    vehicle->Draw();
    for (CButton* b : {ForwardButton(), BackButton(), HelpButton(), StopButton(), ScoreButton()}) b->Redraw();
    Timer->Enabled = true;
    Repaint();
  }
  void A_DalejExecute(TObject*) override {
    ++forward;
    TDalej->Enabled = false;
  }
  CSchemat3_4a* Search() const { return static_cast<CSchemat3_4a*>(slots[0].get()); }
  void PlaceVehicle(int x, int y) {
    // Erase comes before the change of position, so that it works on the place where the vehicle
    // was drawn.
    vehicle->Erase();
    vehicle->position = Rect(x, y, x + vehicle->Width(), y + vehicle->Height());
    vehicle->Draw();
  }
  int forward = 0;
};

// The comparisons are strict: rectangles that only share an edge, such as 10..20 and 20..30, do
// not overlap.
bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}
TRect Grow(const TRect& r, int d) { return Rect(r.Left - d, r.Top - d, r.Right + d, r.Bottom + d); }

struct Approach {
  TPoint from;
  int key;
};

// A place 12 pixels beside the target, and the key that drives straight into it, such that the
// way there touches no other object and stays inside the play area.
std::optional<Approach> FindApproach(NumberGame& g, int target) {
  CSchemat3_4a* e = g.Search();
  const TRect t = e->Object(target)->screenRect;
  const int w = g.Vehicle()->Width(), h = g.Vehicle()->Height(), gap = 12;
  const TRect a = g.PlayArea();
  const int cx = (t.Left + t.Right) / 2 - w / 2, cy = (t.Top + t.Bottom) / 2 - h / 2;
  const Approach candidates[] = {
      {Point(t.Left - w - gap, cy), VK_RIGHT},
      {Point(t.Right + gap, cy), VK_LEFT},
      {Point(cx, t.Top - h - gap), VK_DOWN},
      {Point(cx, t.Bottom + gap), VK_UP},
  };
  for (const Approach& c : candidates) {
    TRect start = Rect(c.from.x, c.from.y, c.from.x + w, c.from.y + h);
    // The way is the start rectangle stretched to the target's near edge: with t.Left = 300 and w
    // = 40 the start spans 248..288 and the way 248..300.
    TRect way = start;
    if (c.key == VK_RIGHT) way.Right = t.Left;
    if (c.key == VK_LEFT) way.Left = t.Right;
    if (c.key == VK_DOWN) way.Bottom = t.Top;
    if (c.key == VK_UP) way.Top = t.Bottom;
    if (start.Left <= a.Left || start.Top <= a.Top || start.Right >= a.Right || start.Bottom >= a.Bottom) continue;
    bool clear = true;
    // Objects before the first target count as obstacles too; hidden ones do not. The margin of 4
    // pixels also rules out near misses.
    for (int i = 0; i < e->ObjectCount() && clear; ++i)
      if (i != target && e->Object(i)->Visible && Overlap(Grow(e->Object(i)->screenRect, 4), way)) clear = false;
    if (e->TaskSymbol() && Overlap(Grow(e->TaskSymbol()->BoundsRect(), 4), way)) clear = false;
    if (clear) return c;
  }
  return std::nullopt;
}

TEST_F(GameTest, ANumberSearchPlayedToItsSolution) {
  pt::SetTimeScale(5);
  RandomSeed(1234);
  auto g = std::make_unique<NumberGame>();
  Application->MainForm = g.get();
  g->Show();
  pt::RunPending();
  CSchemat3_4a* e = g->Search();
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(pt::RunUntil([&] { return bool(e->Object(0)->Visible); }, 3000)) << "Begin shows the model";

  for (int target = e->FirstTarget(); target < e->ObjectCount(); ++target) {
    std::optional<Approach> way = FindApproach(*g, target);
    ASSERT_TRUE(way) << "no clear way to target " << target;
    g->PlaceVehicle(way->from.x, way->from.y);
    pt::KeyDown(way->key);
    EXPECT_TRUE(pt::RunUntil([&] { return !e->Object(target)->active; }, 20000)) << "target " << target;
    // Released before the next placement, or the vehicle would drive on from its new place.
    pt::KeyUp(way->key);
    pt::RunPending();
  }
  EXPECT_TRUE(e->Solved());
  EXPECT_EQ(e->FoundCount(), 4);
  EXPECT_EQ(e->Stat().LastRight(), 4);
  // The whole exercise earns one point, not one for each number found.
  EXPECT_EQ(g->Score()->Points(), 1);
  EXPECT_TRUE(g->TDalej->Enabled);
  EXPECT_TRUE(pt::RunUntil([&] { return g->forward == 1; }, 7000));
  // The form is a local and dies before TearDown runs, so the application must let go of it here.
  Application->MainForm = nullptr;
}

}  // namespace
