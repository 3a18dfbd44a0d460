// The number search played through its operations on the real tiles, road and vehicle: what it
// builds, where, the rebuild, touching, choosing, hints, restart, leaving and coming back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "board.h"
#include "exercises/_schemat12.h"
#include "exercises/_schemat3_4a.h"
#include "platform/headless/records.h"
#include "exercises/_cstat.h"
#include "widgets/_cblad.h"
#include "widgets/_cwatek.h"
#include "widgets/_literkicyferki.h"
#include "widgets/_losowanie.h"

namespace {

using exercisetest::Board;

class NumberSearch : public Board {
protected:
  std::unique_ptr<CSzukanieLiczb> Build(bool digits = true, int mask = 4, int level = 1) {
    CWybor w(1, int16_t(level), int16_t(mask));
    if (digits)
      return std::make_unique<CSchemat3_4a>(display(), background(), scene(), vehicle.get(), w, owner.get());
    return std::make_unique<CSchemat12>(display(), background(), scene(), vehicle.get(), w, owner.get());
  }
  // Built and shown for the first time, the vehicle at its start point.
  std::unique_ptr<CSzukanieLiczb> Start(bool digits = true, int mask = 4) {
    auto e = Build(digits, mask);
    e->Prepare(&backgroundBitmap, &displayBitmap, &sceneBitmap);
    TPoint p = e->StartPosition(vehicle.get());
    PlaceVehicle(p.x, p.y);
    vehicle->Draw();
    return e;
  }
  // The vehicle stands across the left edge of object i, so the next step touches it.
  void AgainstObject(CSzukanieLiczb& e, int i) {
    const TRect r = e.Object(i)->screenRect;
    PlaceVehicle(r.Left - vehicle->Width() / 2, r.Top + r.Height() / 2 - vehicle->Height() / 2);
  }
  std::vector<int> Targets(const CSzukanieLiczb& e) {
    std::vector<int> t;
    for (int i = 1; i < e.ObjectCount(); ++i)
      if (e.Object(i)->code == e.Object(0)->code) t.push_back(i);
    return t;
  }
  int Wrong(const CSzukanieLiczb& e) {
    for (int i = 1; i < e.ObjectCount(); ++i)
      if (e.Object(i)->code != e.Object(0)->code) return i;
    return -1;
  }
};

TEST_F(NumberSearch, ModelByMaskAndItsFourCopiesAmongSmallerNumbers) {
  struct Case {
    bool digits;
    int mask;
    std::set<int> numbers;
  } cases[] = {{true, 4, {3}},  {false, 4, {3}},        {true, 1, {5, 7, 8}},
               {false, 1, {5, 7, 8}}, {true, 5, {3, 4, 5, 7, 8}}, {false, 5, {3, 4, 5, 7, 8}}};
  RandomSeed(2024);
  for (const Case& c : cases) {
    std::map<int, int> models;
    std::set<int> distractors;
    const int first = c.digits ? 50 : 40;
    for (int n = 0; n < 40; ++n) {
      auto e = Build(c.digits, c.mask);
      EXPECT_EQ(std::string(e->Identifier()), c.digits ? "S3_4a" : "S12");
      ASSERT_EQ(e->ObjectCount(), 9);
      const CLitCyf* model = e->Object(0);
      ++models[model->code - first];
      EXPECT_EQ(std::string(model->Name()), std::string(CSuperSchemat::SymbolName(model->code)));
      EXPECT_FALSE(model->active);
      EXPECT_FALSE(model->Visible);
      for (int i = 1; i <= 4; ++i) {
        distractors.insert(e->Object(i)->code - first);
        EXPECT_TRUE(e->Object(i)->active && e->Object(i)->Visible);
      }
      for (int i = 5; i <= 8; ++i) {
        EXPECT_EQ(e->Object(i)->code, model->code);
        EXPECT_TRUE(e->Object(i)->active && e->Object(i)->Visible);
      }
      EXPECT_EQ(Targets(*e), (std::vector<int>{5, 6, 7, 8}));
    }
    std::set<int> seen;
    for (auto [number, count] : models) seen.insert(number);
    EXPECT_EQ(seen, c.numbers) << "mask " << c.mask;
    EXPECT_EQ(distractors, (std::set<int>{0, 1, 2})) << "mask " << c.mask;
  }
  // With group III alone the model is the digit 3 or the word "trzy".
  EXPECT_EQ(std::string(Build(true, 4)->Object(0)->Name()), "d3");
  EXPECT_EQ(std::string(Build(false, 4)->Object(0)->Name()), "trzy");
}

TEST_F(NumberSearch, AmountAndLevelPlayNoPart) {
  RandomSeed(5);
  auto a = Build(true, 5, 1);
  RandomSeed(5);
  auto b = Build(true, 5, 8);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(a->Object(i)->code, b->Object(i)->code);
    EXPECT_EQ(a->Object(i)->screenRect, b->Object(i)->screenRect);
  }
  EXPECT_EQ(a->Settings().Mask(), 4);  // the frame keeps its own defaults
}

TEST_F(NumberSearch, LayoutAtBothSizes) {
  for (auto size : {exercisetest::ScreenSize{1024, 768}, exercisetest::ScreenSize{800, 600}}) {
    Close();
    Open(size.width, size.height);
    const double s = ScreenScale;
    for (int n = 0; n < 10; ++n) {
      auto e = Build();
      CGraf* symbol = e->TaskSymbol();
      ASSERT_NE(symbol, nullptr);
      EXPECT_EQ(symbol->Left, int(30 * s));
      EXPECT_EQ(symbol->Top, size.height - symbol->Height);
      EXPECT_EQ(e->Object(0)->Left, int(symbol->Left + 15 * s));
      EXPECT_EQ(e->Object(0)->Top, int(symbol->Top + 15 * s));
      const TRect area = e->PlayArea();
      const double vw = vehicle->Width(), vh = vehicle->Height();
      for (int k = 1; k < 9; ++k) {
        const TRect r = e->Object(k)->screenRect;
        EXPECT_GT(r.Left, area.Left);
        EXPECT_LT(r.Left, area.Right - 110 * s);
        EXPECT_GT(r.Top, area.Top);
        EXPECT_LT(r.Top, area.Bottom - 110 * s);
        EXPECT_EQ(e->SavedPlace(k).x, r.Left);
        EXPECT_EQ(e->SavedPlace(k).y, r.Top);
        for (int j = 0; j < k; ++j) {
          const TRect o = e->Object(j)->screenRect;
          bool clear = r.Left <= o.Left - 1.1 * vw - o.Width() - 1 || r.Left >= o.Right + 1.1 * vw + 1 ||
                       r.Top <= o.Top - 1.1 * vh - o.Height() - 1 || r.Top >= o.Bottom + 1.1 * vh + 1;
          EXPECT_TRUE(clear) << k << " against " << j;
        }
      }
    }
  }
}

TEST_F(NumberSearch, RebuildAfterAFailedPlacementShowsNothingOfTheFailedBuild) {
  // The first attempt finds no place for its first distractor; the second draws freely.
  int draws = 0;
  exercises::test::SetPlacementDraws([&](int n) { return ++draws <= 2 * 999 ? 0 : random(n); });
  const int liveBefore = CLitCyf::LiveCount;
  auto e = Build(true, 5);
  exercises::test::SetPlacementDraws(nullptr);
  EXPECT_GT(draws, 2 * 999);
  EXPECT_EQ(CLitCyf::LiveCount, liveBefore + 9);
  EXPECT_EQ(owner->ControlCount(), 10);  // one task symbol and nine tiles
  EXPECT_EQ(owner->ComponentCount(), 10);
  for (int i = 0; i < owner->ControlCount(); ++i) {
    TControl* c = owner->Controls(i);
    bool ours = c == e->TaskSymbol();
    for (int k = 0; k < 9; ++k) ours = ours || c == e->Object(k);
    EXPECT_TRUE(ours) << i;
  }
  e.reset();
  EXPECT_EQ(CLitCyf::LiveCount, liveBefore);
  EXPECT_EQ(owner->ControlCount(), 0);
}

TEST_F(NumberSearch, ABoardThatCannotBePlacedFailsWithCodeThreeAndLeavesNothing) {
  int draws = 0;
  exercises::test::SetPlacementDraws([&](int) { ++draws; return 0; });
  const int liveBefore = CLitCyf::LiveCount;
  try {
    Build();
    ADD_FAILURE() << "built without places";
  } catch (CBlad& e) {
    EXPECT_EQ(e.Code(), 3);
  }
  exercises::test::SetPlacementDraws(nullptr);
  EXPECT_EQ(draws, kMaxBuildAttempts * 2 * 1000);
  EXPECT_EQ(CLitCyf::LiveCount, liveBefore);
  EXPECT_EQ(owner->ControlCount(), 0);
  EXPECT_EQ(owner->ComponentCount(), 0);
}

TEST_F(NumberSearch, RoadAndObjectsOnTheFirstShowing) {
  auto e = Start();
  TBitmap left;
  left.LoadFromFile("Data/Res/lewo_b.xbi");
  const int x = 300 + left.Width(), y = 768 - left.Height();
  EXPECT_EQ(e->RoadPlace(), Point(x + 5, y + 15));
  // Visible tiles are on the display and the scene; the hidden model is not.
  for (int i = 1; i < 9; ++i) {
    const CLitCyf* o = e->Object(i);
    const TRect r = o->screenRect;
    TColor want = o->Picture()->Canvas()->Pixel(r.Width() / 2, r.Height() / 2);
    EXPECT_EQ(scene()->Pixel(r.Left + r.Width() / 2, r.Top + r.Height() / 2), want) << i;
  }
  const TRect m = e->Object(0)->screenRect;
  TColor modelPixel = e->Object(0)->Picture()->Canvas()->Pixel(m.Width() / 2, m.Height() / 2);
  TColor shown = scene()->Pixel(m.Left + m.Width() / 2, m.Top + m.Height() / 2);
  EXPECT_NE(shown, modelPixel);
  // The vehicle starts on no object.
  for (int i = 0; i < 9; ++i) {
    TRect r = e->Object(i)->screenRect, v = vehicle->position;
    bool apart = v.Right < r.Left || v.Left > r.Right || v.Bottom < r.Top || v.Top > r.Bottom;
    EXPECT_TRUE(apart) << i;
  }
}

TEST_F(NumberSearch, TouchingHiddenUntakeableAndTakeableObjects) {
  auto e = Start();
  // The hidden model is no obstacle.
  AgainstObject(*e, 0);
  EXPECT_EQ(e->TestMove(0, 0).kind, 0);
  const TRect before = vehicle->position;
  // Presented, it is an obstacle that cannot be taken.
  e->Object(0)->Visible = true;
  TestMoveResult r = e->TestMove(ScaledStep, 0);
  EXPECT_EQ(r.kind, -1);
  EXPECT_EQ(r.index, 0);
  EXPECT_EQ(vehicle->position, before);  // moved back, never drawn
  EXPECT_EQ(e->HitTest().found, false);  // the model is never a near object
  // A takeable tile.
  AgainstObject(*e, 6);
  r = e->TestMove(ScaledStep, 0);
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.index, 6);
  EXPECT_EQ(e->HitTest().index, 6);
  // Taken, it is an obstacle where it lies on the road.
  e->Choose(6, false);
  AgainstObject(*e, 6);
  r = e->TestMove(0, 0);
  EXPECT_EQ(r.kind, -1);
  EXPECT_EQ(r.index, 6);
  // Far from everything the way is free.
  PlaceVehicle(e->PlayArea().Right - vehicle->Width() - 1, e->PlayArea().Top + 1);
  bool nearAny = false;
  for (int i = 0; i < 9; ++i) nearAny = nearAny || vehicle->NearRect(e->Object(i)->screenRect);
  if (!nearAny) {
    EXPECT_EQ(e->TestMove(0, 0).kind, 0);
  }
}

TEST_F(NumberSearch, RightChoiceMovesTheTileOntoTheRoadWithAGreenFrame) {
  auto e = Start();
  PlaceVehicle(e->PlayArea().Right - vehicle->Width() - 2, e->PlayArea().Top + 2);
  const double s = ScreenScale;
  platform::test::StopSound();
  platform::test::ClearRecords();
  const TPoint road = e->RoadPlace();
  const TRect old = e->Object(5)->screenRect;
  EXPECT_FALSE(e->Choose(5, false));
  const CLitCyf* o = e->Object(5);
  EXPECT_EQ(o->frameState, 2);
  EXPECT_EQ(o->screenRect.Left, road.x);
  EXPECT_EQ(o->screenRect.Top, road.y);
  EXPECT_FALSE(o->active);
  EXPECT_EQ(e->Stat().LastRight(), 1);
  EXPECT_EQ(e->FoundCount(), 1);
  EXPECT_EQ(e->RoadPlace(), Point(int(road.x + old.Width() + 10 * s), road.y));
  // The old place shows the clean board, the new one the tile.
  EXPECT_EQ(scene()->Pixel(old.Left + old.Width() / 2, old.Top + old.Height() / 2),
            background()->Pixel(old.Left + old.Width() / 2, old.Top + old.Height() / 2));
  const TRect now = o->screenRect;
  EXPECT_EQ(display()->Pixel(now.Left + now.Width() / 2, now.Top + now.Height() / 2),
            o->Picture()->Canvas()->Pixel(now.Width() / 2, now.Height() / 2));
  auto sounds = platform::test::SoundRecords();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front().file.rfind("Data\\Res\\Snd\\g", 0), 0u) << sounds.front().file;
}

TEST_F(NumberSearch, WrongChoiceFramedRedAndStillTakeableNothingOnceSolved) {
  auto e = Start();
  PlaceVehicle(e->PlayArea().Right - vehicle->Width() - 2, e->PlayArea().Top + 2);
  const int w = Wrong(*e);
  const TRect place = e->Object(w)->screenRect;
  platform::test::StopSound();
  platform::test::ClearRecords();
  for (int n = 1; n <= 2; ++n) {
    EXPECT_FALSE(e->Choose(w, false));
    EXPECT_EQ(e->Stat().LastErrors(), n);
  }
  EXPECT_EQ(e->Object(w)->frameState, 1);
  EXPECT_TRUE(e->Object(w)->active);
  EXPECT_EQ(e->Object(w)->screenRect, place);
  auto sounds = platform::test::SoundRecords();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front().file.rfind("Data\\Res\\Snd\\b", 0), 0u);
  // The model is never right.
  EXPECT_FALSE(e->IsRight(0));

  const int scoresBefore = owner->scoreDraws;
  std::vector<bool> results;
  for (int t : Targets(*e)) results.push_back(e->Choose(t, false));
  EXPECT_EQ(results, (std::vector<bool>{false, false, false, true}));
  EXPECT_TRUE(e->Solved());
  EXPECT_EQ(owner->scoreDraws, scoresBefore + 1);
  EXPECT_EQ(e->Stat().LastRight(), 4);
  // Solved: a wrong touch gives no sound, no count and no frame.
  const int other = [&] {
    for (int i = 1; i <= 4; ++i)
      if (i != w) return i;
    return w;
  }();
  platform::test::StopSound();
  platform::test::ClearRecords();
  EXPECT_FALSE(e->Choose(other, false));
  EXPECT_FALSE(e->Choose(w, false));
  EXPECT_EQ(e->Stat().LastErrors(), 2);
  EXPECT_EQ(e->Object(other)->frameState, 0);
  EXPECT_TRUE(platform::test::SoundRecords().empty());
}

TEST_F(NumberSearch, HintsOnUnsolvedAndSolved) {
  auto e = Start();
  PlaceVehicle(e->PlayArea().Right - vehicle->Width() - 2, e->PlayArea().Top + 2);
  const int repaintsBefore = repaints;
  e->Hint();
  e->Hint();
  EXPECT_EQ(e->Object(5)->frameState, 4);
  EXPECT_EQ(e->Object(6)->frameState, 0);
  EXPECT_EQ(e->Stat().LastHints(), 2);
  EXPECT_EQ(repaints, repaintsBefore + 2);
  // The hinted target chosen turns green; the next hint goes to the next target.
  e->Choose(5, false);
  EXPECT_EQ(e->Object(5)->frameState, 2);
  e->Hint();
  EXPECT_EQ(e->Object(6)->frameState, 4);
  for (int t : {6, 7, 8}) e->Choose(t, false);
  ASSERT_TRUE(e->Solved());
  e->Hint();
  EXPECT_EQ(e->Stat().LastHints(), 3);
  for (int i = 0; i < 9; ++i) EXPECT_NE(e->Object(i)->frameState, 4) << i;
}

TEST_F(NumberSearch, RestartIsANewTryWithTheRoadStartingAgain) {
  auto e = Start();
  PlaceVehicle(e->PlayArea().Right - vehicle->Width() - 2, e->PlayArea().Top + 2);
  const TPoint firstRoadPlace = e->RoadPlace();
  e->Object(0)->Visible = true;  // presented
  e->Choose(5, false);
  e->Choose(6, false);
  e->Choose(Wrong(*e), false);
  e->Restart();
  EXPECT_EQ(owner->forwardStops, 1);
  EXPECT_EQ(e->Stat().TryCount(), 2);
  EXPECT_EQ(e->Stat().Abandoned(), 1);
  EXPECT_EQ(e->Stat().LastRight(), 0);
  EXPECT_EQ(e->FoundCount(), 0);
  EXPECT_FALSE(e->Solved());
  EXPECT_EQ(e->RoadPlace(), firstRoadPlace);
  for (int i = 0; i < 9; ++i) {
    const CLitCyf* o = e->Object(i);
    EXPECT_EQ(o->screenRect.Left, e->SavedPlace(i).x) << i;
    EXPECT_EQ(o->screenRect.Top, e->SavedPlace(i).y) << i;
    EXPECT_EQ(o->frameState, 0) << i;
    EXPECT_EQ(o->active, i != 0) << i;
  }
  EXPECT_TRUE(e->Object(0)->Visible);  // once presented, the model stays
  // The vehicle was placed anew, on no object.
  for (int i = 0; i < 9; ++i)
    EXPECT_TRUE(StartPointFree(vehicle->position.Left, vehicle->position.Top, e->PlayArea(), *vehicle,
                               {e->Object(i)->screenRect}, StartRule{}));
  // The next right tile takes the first road place again; solving, then restarting, abandons nothing.
  PlaceVehicle(e->PlayArea().Right - vehicle->Width() - 2, e->PlayArea().Top + 2);
  e->Choose(7, false);
  EXPECT_EQ(e->Object(7)->screenRect.Left, firstRoadPlace.x);
  for (int t : {5, 6, 8}) e->Choose(t, false);
  ASSERT_TRUE(e->Solved());
  e->Restart();
  EXPECT_EQ(e->Stat().TryCount(), 3);
  EXPECT_EQ(e->Stat().Abandoned(), 1);
}

TEST_F(NumberSearch, LeaveAndRevisitKeepEverythingAndTheRoadGoesOnWithoutAGap) {
  auto e = Start();
  PlaceVehicle(e->PlayArea().Right - vehicle->Width() - 2, e->PlayArea().Top + 2);
  const double s = ScreenScale;
  e->Choose(5, false);
  e->Choose(Wrong(*e), false);
  const TRect vehicleThere = vehicle->position;
  std::vector<TRect> places;
  std::vector<int> frames;
  for (int i = 0; i < 9; ++i) {
    places.push_back(e->Object(i)->screenRect);
    frames.push_back(e->Object(i)->frameState);
  }
  e->Leave(vehicle.get());
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(e->Object(i)->Enabled) << i;
  EXPECT_FALSE(e->TaskSymbol()->Enabled);
  // Another exercise is played meanwhile.
  PlaceVehicle(100, 100);
  for (TCanvas* c : {display(), scene()}) {
    c->Brush->Color = clBlack;
    c->FillRect(Rect(0, 0, 1024, 768));
  }
  e->Revisit(&backgroundBitmap, &displayBitmap, vehicle.get(), &sceneBitmap);
  EXPECT_EQ(vehicle->position, vehicleThere);
  EXPECT_TRUE(e->TaskSymbol()->Enabled);
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(e->Object(i)->Enabled) << i;
    EXPECT_EQ(e->Object(i)->screenRect, places[size_t(i)]) << i;
    EXPECT_EQ(e->Object(i)->frameState, frames[size_t(i)]) << i;
  }
  // The tile on the road is drawn there again, and the next one lines up right after it.
  const TRect first = e->Object(5)->screenRect;
  EXPECT_EQ(scene()->Pixel(first.Left + first.Width() / 2, first.Top + first.Height() / 2),
            e->Object(5)->Picture()->Canvas()->Pixel(first.Width() / 2, first.Height() / 2));
  e->Choose(6, false);
  EXPECT_EQ(e->Object(6)->screenRect.Left, int(first.Left + first.Width() + 10 * s));
}

TEST_F(NumberSearch, BeginPresentsTheModelThroughItsFadeIn) {
  auto e = Start();
  e->Begin();
  EXPECT_TRUE(e->Object(0)->Visible);
  CWatek* worker = e->FadeWorker();
  ASSERT_NE(worker, nullptr);
  worker->Terminate();
  worker->WaitFor();
  delete worker;
  e->SetFadeWorker(nullptr);
}

TEST_F(NumberSearch, TaskSymbolClickPlaysTheInstructionDoubleClickRestarts) {
  auto e = Start(false);
  Application->MainForm = owner.get();  // the active form while no modal one is up
  owner->Show();
  platform::test::RunPending();
  const TRect r = e->TaskSymbol()->BoundsRect();
  // A point of the symbol that the hidden model does not cover.
  const TPoint at = platform::test::ToDesktop(owner.get(), r.Left + 3, r.Bottom - 3);
  platform::test::StopSound();
  platform::test::ClearRecords();
  platform::test::LeftClick(at.x, at.y);
  platform::test::RunPending();
  auto sounds = platform::test::SoundRecords();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].file, "Data\\Res\\Snd\\Pol\\S12.snd");
  platform::test::RunFor(600);  // past the double-click time
  platform::test::DoubleClick(at.x, at.y);
  platform::test::RunPending();
  EXPECT_EQ(owner->forwardStops, 1);
  EXPECT_EQ(e->Stat().TryCount(), 2);
  owner->Hide();
  Application->MainForm = nullptr;
}

// The road during play looks as it does after a return: every tile in its green ring over the
// road, without a band of the board it came from inside the ring, and no tile painting over the
// ring of the one before it.
TEST_F(NumberSearch, TheRoadAfterTheRightChoicesLooksAsAReturnDrawsIt) {
  auto e = Start();
  PlaceVehicle(e->PlayArea().Right - vehicle->Width() - 2, e->PlayArea().Top + 2);
  for (int i : Targets(*e)) e->Choose(i, false);
  ASSERT_EQ(e->FoundCount(), 4);
  TBitmap played;
  played.Assign(&sceneBitmap);
  e->Leave(vehicle.get());
  e->Revisit(&backgroundBitmap, &displayBitmap, vehicle.get(), &sceneBitmap);
  const auto d = exercisetest::ComparePixels(played, sceneBitmap);
  EXPECT_EQ(d.count, 0) << "first at (" << d.x << ", " << d.y << ")";
}

}  // namespace
