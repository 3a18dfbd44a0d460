// The letter search and the three layouts of the model matching on the real game screen: the
// model presented by its start timer, objects taken by steering into them with held arrow keys
// through its steering loop, the P and N keys, the move-on timer after the solve, the help
// button, which these exercises never touch, and leaving and coming back by the game's forward
// and back commands.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../shell/support.h"
#include "exercises/_schemat15.h"
#include "exercises/_schemat17.h"
#include "shell/Gra.h"
#include "shell/_cgra.h"
#include "widgets/_cbutton.h"
#include "widgets/_ckarta.h"
#include "widgets/_cludek.h"
#include "widgets/_literkicyferki.h"
#include "widgets/_losowanie.h"

namespace {

// What the test needs of an exercise, whichever type it is.
struct Played {
  CSuperSchemat* exercise = nullptr;
  int count = 0;                     // objects that can be taken, including a model among them
  std::function<TRect(int)> rect;    // object i on the board
  std::function<bool(int)> takeable;
  std::function<int16_t(int)> frame;
  std::function<bool(int)> right;
  std::function<bool()> modelVisible;
  int firstTarget = 0;
  std::function<TBitmap*(int)> picture;
};

Played Of(CSchemat15* e) {
  return {e,
          e->ObjectCount(),
          [e](int i) { return e->Object(i)->screenRect; },
          [e](int i) { return e->Object(i)->active; },
          [e](int i) { return e->Object(i)->frameState; },
          [e](int i) { return e->IsRight(i); },
          [e] { return bool(e->Object(0)->Visible); },
          e->FirstTarget(),
          [e](int i) { return e->Object(i)->Picture(); }};
}

Played Of(CSchemat17* e) {
  return {e,
          e->ObjectCount(),
          [e](int i) { return e->ObjectRect(i); },
          [e](int i) { return e->ObjectTakeable(i); },
          [e](int i) { return e->CardCount() ? e->Card(i)->frameState : e->Letter(i)->frameState; },
          [e](int i) { return e->IsRight(i); },
          [e] {
            return e->ModelCard() ? bool(e->ModelCard()->Visible) : bool(e->ModelLetter()->Visible);
          },
          CSchemat17::kFirstTarget,
          [e](int i) { return e->CardCount() ? e->Card(i)->Picture() : e->Letter(i)->Picture(); }};
}

// A game screen whose first exercise is built by `build` and brought up as the game's start
// does: set-up, start point, buttons, and the start timer that presents the model.
class LevelGame : public TfmGry {
public:
  using Build = std::function<CSuperSchemat*(LevelGame&)>;
  explicit LevelGame(Build build) : TfmGry(nullptr), build(std::move(build)) { slots.resize(5); }
  void Start() override {
    CSuperSchemat* e = build(*this);
    slots[0].reset(e);
    exercise = e;
    playArea = e->Prepare(backgroundBitmap.get(), displayBitmap.get(), sceneBitmap.get());
    TPoint p = e->StartPosition(vehicle.get());
    vehicle->position = Rect(p.x, p.y, p.x + vehicle->Width(), p.y + vehicle->Height());
    vehicle->Draw();
    for (CButton* b : {ForwardButton(), BackButton(), HelpButton(), StopButton(), ScoreButton()}) b->Redraw();
    Timer->Enabled = true;
    Repaint();
  }
  void A_DalejExecute(TObject*) override { TDalej->Enabled = false; }
  void PlaceVehicle(int x, int y) {
    vehicle->Erase();
    vehicle->position = Rect(x, y, x + vehicle->Width(), y + vehicle->Height());
    vehicle->Draw();
  }
  TCanvas* Display() const { return display; }
  TCanvas* Background() const { return background; }
  TCanvas* Scene() const { return scene; }
  Build build;
};

// The game itself (its factory, forward and back) with the first exercise put in by the test.
class LevelGra : public CGra {
public:
  using Build = std::function<CSuperSchemat*(LevelGra&)>;
  LevelGra(CWybor settings, Build build) : CGra(nullptr, settings), build(std::move(build)) {}
  std::unique_ptr<CSuperSchemat> FirstExercise() override { return std::unique_ptr<CSuperSchemat>(build(*this)); }
  void PlaceVehicle(int x, int y) {
    vehicle->Erase();
    vehicle->position = Rect(x, y, x + vehicle->Width(), y + vehicle->Height());
    vehicle->Draw();
  }
  TCanvas* Display() const { return display; }
  TCanvas* Background() const { return background; }
  TCanvas* Scene() const { return scene; }
  Build build;
};

struct Kind {
  const char* id;
  int level;  // 0: the letter search
};
const Kind kKinds[] = {{"S15", 0}, {"S171", 1}, {"S1721", 2}, {"S1722", 2}};

class LevelGameTest : public ::testing::Test {
protected:
  void SetUp() override {
    pt::SetTimeScale(5);
    UseScreen(1024, 768);
    pt::ResetApplication();
    pt::ClearMessageBoxes();
  }
  void TearDown() override {
    pt::ReleaseAllKeys();
    Application->MainForm = nullptr;
    game.reset();
    gra.reset();
    pt::ResetApplication();
    pt::SetTimeScale(1.0);
  }

  // The game screen with the kind's exercise under `mask`; level 2 is built again until its
  // variant is the one asked for.
  Played Open(const Kind& kind, int mask) {
    game = std::make_unique<LevelGame>([kind, mask](LevelGame& g) {
      return BuildKind(kind, mask, g.Display(), g.Background(), g.Scene(), g.Vehicle(), &g);
    });
    Application->MainForm = game.get();
    game->Show();
    pt::RunPending();
    return OfAny(game->CurrentExercise());
  }
  static CSuperSchemat* BuildKind(const Kind& kind, int mask, TCanvas* d, TCanvas* b, TCanvas* s, CLudek* v,
                                  TfmGry* g) {
    if (kind.level == 0) return new CSchemat15(d, b, s, v, CWybor(1, 1, int16_t(mask)), g);
    for (;;) {
      auto* e = new CSchemat17(d, b, s, v, CWybor(1, int16_t(kind.level), int16_t(mask)), g);
      if (std::string(e->Identifier()) == kind.id) return e;
      delete e;
    }
  }
  static Played OfAny(CSuperSchemat* e) {
    if (auto* letters = dynamic_cast<CSchemat15*>(e)) return Of(letters);
    return Of(static_cast<CSchemat17*>(e));
  }

  // Puts the vehicle beside object i where nothing else is touched, holds the arrow key toward
  // it until `done` holds, lets the key go. False when no side was free or `done` never held.
  bool DriveInto(const Played& p, int i, const std::function<bool()>& done, double maxMs = 20000) {
    return DriveInto(*game, p, i, done, maxMs);
  }
  template <class Screen>
  static bool DriveInto(Screen& screen, const Played& p, int i, const std::function<bool()>& done,
                        double maxMs = 20000) {
    const TRect t = p.rect(i);
    CLudek* v = screen.Vehicle();
    const int w = v->Width(), h = v->Height(), gap = 6;
    const TRect area = screen.PlayArea();
    struct Side {
      int x, y, key;
    } sides[] = {
        {t.Left - w - gap, (t.Top + t.Bottom) / 2 - h / 2, VK_RIGHT},
        {t.Right + gap, (t.Top + t.Bottom) / 2 - h / 2, VK_LEFT},
        {(t.Left + t.Right) / 2 - w / 2, t.Top - h - gap, VK_DOWN},
        {(t.Left + t.Right) / 2 - w / 2, t.Bottom + gap, VK_UP},
    };
    for (const Side& s : sides) {
      if (s.x <= area.Left || s.x + w >= area.Right || s.y <= area.Top || s.y + h >= area.Bottom) continue;
      screen.PlaceVehicle(s.x, s.y);
      if (p.exercise->TestMove(0, 0).kind != 0) continue;  // against something already
      pt::KeyDown(s.key);
      bool ok = pt::RunUntil(done, maxMs);
      pt::KeyUp(s.key);
      pt::RunPending();
      return ok;
    }
    return false;
  }

  bool Help() const { return game->HelpButton()->Enabled; }

  std::unique_ptr<LevelGame> game;
  std::unique_ptr<LevelGra> gra;
};

// Each kind under a game mask: presented a second after the start, a wrong object framed red
// and still takeable, the P key's hint, the four targets steered onto the road, the move-on
// timer, then N for a new try; the help button stays on all along.
TEST_F(LevelGameTest, EveryKindPlayedByItsKeysAndSteering) {
  int n = 0;
  for (const Kind& kind : kKinds) {
    const int mask = 4 + n++ % 4;  // the game masks in turn
    SCOPED_TRACE(std::string(kind.id) + " mask " + std::to_string(mask));
    RandomSeed(500 + uint64_t(n));
    Played p = Open(kind, mask);
    ASSERT_EQ(std::string(p.exercise->Identifier()), kind.id);
    EXPECT_TRUE(Help());
    EXPECT_FALSE(p.modelVisible());
    ASSERT_TRUE(pt::RunUntil([&] { return p.modelVisible(); }, 3000));
    ASSERT_TRUE(pt::RunUntil([&] { return !p.exercise->FadeWorker() || p.exercise->FadeWorker()->Finished(); }, 5000));

    // Into a distractor: red, counted, still takeable.
    const int wrong = p.firstTarget - 1;
    ASSERT_TRUE(DriveInto(p, wrong, [&] { return p.exercise->Stat().LastErrors() >= 1; }));
    EXPECT_EQ(p.frame(wrong), FrameRed);
    EXPECT_TRUE(p.takeable(wrong));
    EXPECT_TRUE(Help());

    // P: the hint frame on the first target.
    pt::TypeText("p");
    pt::RunPending();
    EXPECT_EQ(p.frame(p.firstTarget), FrameBlue);
    EXPECT_EQ(p.exercise->Stat().LastHints(), 1);

    // The targets, the last one first; each reaches the road without a frame.
    for (int k = p.count - 1; k >= p.firstTarget; --k) {
      ASSERT_TRUE(DriveInto(p, k, [&] { return !p.takeable(k); })) << k;
      EXPECT_EQ(p.frame(k), FrameNone) << k;
      EXPECT_EQ(bool(game->TDalej->Enabled), k == p.firstTarget) << k;
      EXPECT_TRUE(Help());
    }
    EXPECT_TRUE(p.exercise->Solved());
    EXPECT_EQ(p.exercise->Stat().LastRight(), 4);

    // N: a new try; the move on is called off.
    pt::TypeText("n");
    pt::RunPending();
    EXPECT_FALSE(game->TDalej->Enabled);
    EXPECT_FALSE(p.exercise->Solved());
    EXPECT_EQ(p.exercise->Stat().TryCount(), 2);
    for (int k = 0; k < p.count; ++k) EXPECT_EQ(p.right(k), k >= p.firstTarget) << k;
    EXPECT_TRUE(p.modelVisible());
    EXPECT_TRUE(Help());

    pt::ReleaseAllKeys();
    Application->MainForm = nullptr;
    game.reset();
    pt::ResetApplication();
  }
}

// Leaving by the game's forward command and coming back by its back command, once before the
// model's presentation (which forward then carries out at once) and once with a letter on the
// road: everything comes back as it was left, and the road goes on without a gap.
TEST_F(LevelGameTest, LeaveAndComeBackThroughTheGame) {
  int n = 0;
  for (const Kind& kind : kKinds) {
    const int mask = 4 + (n++ + 2) % 4;
    SCOPED_TRACE(std::string(kind.id) + " mask " + std::to_string(mask));
    RandomSeed(700 + uint64_t(n));
    gra = std::make_unique<LevelGra>(CWybor(1, 1, int16_t(mask)), [kind, mask](LevelGra& g) {
      return BuildKind(kind, mask, g.Display(), g.Background(), g.Scene(), g.Vehicle(), &g);
    });
    Application->MainForm = gra.get();
    gra->Show();
    pt::RunPending();
    CSuperSchemat* mine = gra->CurrentExercise();
    ASSERT_NE(mine, nullptr);
    Played p = OfAny(mine);
    EXPECT_FALSE(p.modelVisible());
    const TRect startedAt = gra->Vehicle()->position;

    // Forward at once: the pending presentation is carried out, its worker stopped, the
    // exercise parked.
    pt::KeyTap(VK_RETURN);
    pt::RunPending();
    ASSERT_EQ(gra->CurrentIndex(), 1);
    ASSERT_NE(gra->CurrentExercise(), mine);
    EXPECT_TRUE(p.modelVisible());
    EXPECT_EQ(mine->FadeWorker(), nullptr);
    EXPECT_FALSE(mine->TaskSymbol()->Enabled);
    EXPECT_FALSE(mine->Stat().Running());

    pt::KeyTap(VK_BACK);
    pt::RunPending();
    ASSERT_EQ(gra->CurrentExercise(), mine);
    EXPECT_EQ(gra->Vehicle()->position, startedAt);
    EXPECT_TRUE(mine->TaskSymbol()->Enabled);
    EXPECT_TRUE(mine->Stat().Running());
    EXPECT_TRUE(gra->HelpButton()->Enabled);

    // One target onto the road, then away and back again.
    const int first = p.count - 1;
    ASSERT_TRUE(DriveInto(*gra, p, first, [&] { return !p.takeable(first); }));
    const TRect onRoad = p.rect(first);
    const TRect leftAt = gra->Vehicle()->position;
    pt::KeyTap(VK_RETURN);
    pt::RunPending();
    ASSERT_EQ(gra->CurrentIndex(), 1);
    pt::KeyTap(VK_BACK);
    pt::RunPending();
    ASSERT_EQ(gra->CurrentExercise(), mine);
    EXPECT_EQ(gra->Vehicle()->position, leftAt);
    EXPECT_EQ(p.rect(first), onRoad);
    EXPECT_FALSE(p.takeable(first));
    // The found letter or picture is on the board again where it was left.
    const int cx = onRoad.Width() / 2, cy = onRoad.Height() / 2;
    EXPECT_EQ(gra->DisplayBitmap()->Canvas()->Pixel(onRoad.Left + cx, onRoad.Top + cy),
              p.picture(first)->Canvas()->Pixel(cx, cy));
    const int second = p.count - 2;
    ASSERT_TRUE(DriveInto(*gra, p, second, [&] { return !p.takeable(second); }));
    EXPECT_EQ(p.rect(second).Left, int(onRoad.Right + 10 * ScreenScale));
    EXPECT_EQ(p.rect(second).Top, onRoad.Top);
    EXPECT_EQ(mine->Stat().LastRight(), 2);

    pt::ReleaseAllKeys();
    Application->MainForm = nullptr;
    gra.reset();
    pt::ResetApplication();
  }
}

}  // namespace
