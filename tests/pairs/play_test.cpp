// Playing the pair exercises: selecting, deselecting, wrong partners, pairs, the fifth pair,
// hints, the help button, the one-second block, restart, leaving and coming back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win/clock.h"
#include "support/whole_ms.h"
#include "table.h"

namespace {

using pairtest::PartnerOf;
using pairtest::Table;
namespace pt = platform::test;

template <class E>
class Pairs : public Table {
protected:
  void SetUp() override {
    Table::SetUp();
    RandomSeed(11);
    e = this->template Make<E>();
    Bring(*e);
    pt::StopSound();
    pt::ClearRecords();
  }
  void TearDown() override {
    e.reset();
    Table::TearDown();
  }
  // Lets the pending unblock happen (a generous bound: a loaded machine may wake the loop late).
  void WaitUnblock() {
    ASSERT_TRUE(pt::RunUntil([&] { return !screen->UnblockPending(); }, 60000));
  }
  // Object i and then its partner, each after the previous block is over.
  bool PairUp(int i) {
    screen->Touch(i);
    return screen->Touch(PartnerOf(*e, i));
  }
  // A takeable object of the other column that is not i's partner.
  int WrongPartner(int i) {
    int from = i >= 5 ? 0 : 5;
    for (int m = from; m < from + 5; ++m)
      if (m != PartnerOf(*e, i) && e->Object(m)->active) return m;
    return -1;
  }
  // The steering loop's passes while an arrow key holds the vehicle against object i; `onChoose`
  // after each choice, whose layer time is then in choiceAt.
  void Push(int i, double layerMs, const std::function<void()>& onChoose) {
    AgainstLeftEdge(e->Object(i)->screenRect);
    double until = platform::NowMs() + layerMs;
    while (platform::NowMs() < until) {
      TestMoveResult r = e->TestMove(0, 0);
      if (r.kind == 1) {
        EXPECT_EQ(r.index, i);
        choiceAt = platform::NowMs();  // before the block it starts
        screen->Touch(r.index);
        onChoose();
      }
      pt::RunFor(30);  // keyboard repeat
    }
  }
  double choiceAt = 0;
  int16_t Frame(int i) { return e->Object(i)->frameState; }
  std::vector<int16_t> Frames() {
    std::vector<int16_t> f;
    for (int i = 0; i < 10; ++i) f.push_back(Frame(i));
    return f;
  }
  std::unique_ptr<E> e;
};
using PairTypes = ::testing::Types<CSchemat1_2, CSchemat1_8, CSchemat11, CSchemat6, CSchemat1_6>;
TYPED_TEST_SUITE(Pairs, PairTypes);

TYPED_TEST(Pairs, SelectAndDeselect) {
  auto& e = *this->e;
  auto& screen = *this->screen;
  EXPECT_FALSE(screen.help);  // off once built
  EXPECT_FALSE(screen.Touch(3));
  EXPECT_EQ(e.Selected(), 3);
  EXPECT_EQ(this->Frame(3), FrameYellow);
  EXPECT_TRUE(screen.help);
  this->WaitUnblock();
  EXPECT_FALSE(screen.Touch(3));
  EXPECT_EQ(e.Selected(), -1);
  EXPECT_EQ(this->Frames(), std::vector<int16_t>(10, FrameNone));
  EXPECT_FALSE(screen.help);
  // Selecting and deselecting count nothing.
  EXPECT_EQ(e.Stat().LastRight(), 0);
  EXPECT_EQ(e.Stat().LastErrors(), 0);
  EXPECT_EQ(pairtest::FailureSounds(), 0);
}

TYPED_TEST(Pairs, AWrongPartnerTurnsRedAndTheSelectionStays) {
  auto& e = *this->e;
  auto& screen = *this->screen;
  screen.Touch(1);
  int wrong = this->WrongPartner(1);
  EXPECT_FALSE(screen.Touch(wrong));
  EXPECT_EQ(this->Frame(wrong), FrameRed);
  EXPECT_EQ(this->Frame(1), FrameYellow);
  EXPECT_EQ(e.Selected(), 1);
  EXPECT_TRUE(screen.help);
  EXPECT_EQ(e.Stat().LastErrors(), 1);
  EXPECT_EQ(pairtest::FailureSounds(), 1);
  // An object of the selected one's own column is always wrong.
  this->WaitUnblock();
  EXPECT_FALSE(screen.Touch(2));
  EXPECT_EQ(this->Frame(2), FrameRed);
  EXPECT_EQ(e.Stat().LastErrors(), 2);
  EXPECT_EQ(this->Frame(wrong), FrameRed);  // stays until the selection ends
  this->WaitUnblock();
  screen.Touch(1);
  EXPECT_EQ(this->Frames(), std::vector<int16_t>(10, FrameNone));
  EXPECT_EQ(e.Stat().LastRight(), 0);
}

TYPED_TEST(Pairs, APairTurnsGreenAndTheRightOneGlidesToItsPartner) {
  auto& e = *this->e;
  auto& screen = *this->screen;
  // Left then right, and right then left: the right-hand one moves each time.
  for (int first : {0, PartnerOf(e, 1)}) {
    int second = PartnerOf(e, first);
    int left = first < 5 ? first : second;
    int right = first < 5 ? second : first;
    TRect leftRect = e.Object(left)->screenRect;
    TRect oldRight = e.Object(right)->screenRect;
    TColor picture = e.Object(right)->Picture()->Canvas()->Pixel(oldRight.Width() / 2, oldRight.Height() / 2);
    int pairs = e.PairCount();
    screen.Touch(first);
    EXPECT_FALSE(screen.Touch(second));
    EXPECT_EQ(this->Frame(first), FrameGreen);
    EXPECT_EQ(this->Frame(second), FrameGreen);
    EXPECT_EQ(e.Object(left)->screenRect, leftRect);
    const TRect& moved = e.Object(right)->screenRect;
    EXPECT_EQ(moved.Top, leftRect.Top);
    EXPECT_EQ(moved.Right, leftRect.Left - 10);  // same widths: 10 pixels apart
    EXPECT_FALSE(e.Object(first)->active);
    EXPECT_FALSE(e.Object(second)->active);
    EXPECT_FALSE(screen.UnblockPending());  // nothing left to block
    EXPECT_EQ(e.Selected(), -1);
    EXPECT_EQ(e.PairCount(), pairs + 2);
    EXPECT_FALSE(screen.help);
    // The old place shows the clean board, the new one the object.
    TPoint oldMiddle{(oldRight.Left + oldRight.Right) / 2, (oldRight.Top + oldRight.Bottom) / 2};
    TPoint newMiddle{(moved.Left + moved.Right) / 2, (moved.Top + moved.Bottom) / 2};
    EXPECT_EQ(this->scene()->Pixel(oldMiddle.x, oldMiddle.y), this->background()->Pixel(oldMiddle.x, oldMiddle.y));
    EXPECT_EQ(this->display()->Pixel(oldMiddle.x, oldMiddle.y), this->background()->Pixel(oldMiddle.x, oldMiddle.y));
    EXPECT_EQ(this->scene()->Pixel(newMiddle.x, newMiddle.y), picture);
  }
  EXPECT_EQ(e.Stat().LastRight(), 2);
  EXPECT_EQ(e.Stat().LastErrors(), 0);
  // Later selections and deselections keep the green frames.
  screen.Touch(2);
  this->WaitUnblock();
  screen.Touch(2);
  int green = 0;
  for (int i = 0; i < 10; ++i) green += this->Frame(i) == FrameGreen;
  EXPECT_EQ(green, 4);
}

TYPED_TEST(Pairs, TheFifthPairSolves) {
  auto& e = *this->e;
  auto& screen = *this->screen;
  for (int i = 0; i < 5; ++i) {
    bool solvedNow = this->PairUp(i);
    EXPECT_EQ(solvedNow, i == 4) << i;
    EXPECT_EQ(e.Solved(), i == 4);
    EXPECT_EQ(screen.scoreDraws, i == 4 ? 2 : 1);  // set-up, then the solve
  }
  EXPECT_EQ(e.PairCount(), 10);
  EXPECT_TRUE(screen.forwardTimer);
  EXPECT_EQ(e.Stat().LastRight(), 5);
  EXPECT_EQ(e.Stat().LastErrors(), 0);
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(e.Object(i)->active);
    EXPECT_EQ(this->Frame(i), FrameGreen);
    this->AgainstLeftEdge(e.Object(i)->screenRect);
    TestMoveResult r = e.TestMove(0, 0);
    EXPECT_EQ(r.kind, -1) << i;  // an obstacle now
  }
  // Solved: a choice and a hint change nothing.
  EXPECT_FALSE(e.Choose(0, false));
  e.Hint();
  EXPECT_EQ(e.Stat().LastErrors(), 0);
  EXPECT_EQ(e.Stat().LastHints(), 0);
  EXPECT_EQ(this->Frame(0), FrameGreen);
}

TYPED_TEST(Pairs, HintsMarkThePartnerOfTheSelection) {
  auto& e = *this->e;
  auto& screen = *this->screen;
  int repaints = this->repaints;
  e.Hint();  // nothing selected: the P key still reaches it
  EXPECT_EQ(this->Frames(), std::vector<int16_t>(10, FrameNone));
  EXPECT_EQ(e.Stat().LastHints(), 0);
  EXPECT_EQ(this->repaints, repaints);

  for (int selected : {PartnerOf(e, 3), 3}) {
    int partner = PartnerOf(e, selected);
    screen.Touch(selected);
    e.Hint();
    e.Hint();
    std::vector<int16_t> expected(10, FrameNone);
    expected[size_t(selected)] = FrameYellow;
    expected[size_t(partner)] = FrameBlue;
    EXPECT_EQ(this->Frames(), expected);
    this->WaitUnblock();
    screen.Touch(selected);  // deselect: the hint frame goes too
    EXPECT_EQ(this->Frames(), std::vector<int16_t>(10, FrameNone));
  }
  EXPECT_EQ(e.Stat().LastHints(), 4);
  // The partner chosen with its blue frame turns green.
  screen.Touch(0);
  e.Hint();
  screen.Touch(PartnerOf(e, 0));
  EXPECT_EQ(this->Frame(PartnerOf(e, 0)), FrameGreen);
  EXPECT_EQ(e.Stat().LastHints(), 5);
  EXPECT_EQ(e.Stat().LastRight(), 1);
}

TYPED_TEST(Pairs, TheHelpButtonFollowsTheSelection) {
  auto& e = *this->e;
  auto& screen = *this->screen;
  enum Step { Select, Deselect, PairIt, Restart, Leave, Return };
  struct Case {
    Step step;
    bool help;
  } steps[] = {
      {Select, true},   {Deselect, false}, {Select, true},   {Leave, true},  {Return, true},
      {Deselect, false}, {Leave, true},    {Return, false},  {Select, true}, {PairIt, false},
      {Select, true},   {Restart, false},  {Leave, true},    {Return, false},
  };
  int redraws = screen.helpRedraws;
  int n = 0;
  for (const Case& c : steps) {
    this->WaitUnblock();
    switch (c.step) {
      case Select: screen.Touch(e.Object(1)->active ? 1 : 2); break;
      case Deselect: screen.Touch(e.Selected()); break;
      case PairIt: screen.Touch(PartnerOf(e, e.Selected())); break;
      case Restart: e.Restart(); break;
      case Leave:
        if (screen.UnblockPending()) screen.UnblockNow();
        e.Leave(this->vehicle.get());
        break;
      case Return: e.Revisit(&this->backgroundBitmap, &this->displayBitmap, this->vehicle.get(), &this->sceneBitmap); break;
    }
    EXPECT_EQ(screen.help, c.help) << "step " << n;
    EXPECT_EQ(screen.helpRedraws, ++redraws) << "step " << n;  // redrawn every time
    ++n;
  }
}

TYPED_TEST(Pairs, LeavingAndReturningKeepTheSelection) {
  auto& e = *this->e;
  auto& screen = *this->screen;
  screen.Touch(4);
  screen.UnblockNow();
  e.Leave(this->vehicle.get());
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(e.Object(i)->Enabled);
  EXPECT_FALSE(e.TaskSymbol()->Enabled);
  e.Revisit(&this->backgroundBitmap, &this->displayBitmap, this->vehicle.get(), &this->sceneBitmap);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(e.Object(i)->Enabled);
  EXPECT_TRUE(e.TaskSymbol()->Enabled);
  EXPECT_EQ(e.Selected(), 4);
  EXPECT_EQ(this->Frame(4), FrameYellow);
  EXPECT_TRUE(screen.Touch(PartnerOf(e, 4)) == false && e.PairCount() == 2);
}

TYPED_TEST(Pairs, AChosenObjectIsOutOfPlayForOneSecond) {
  auto& e = *this->e;
  auto& screen = *this->screen;
  // On the test clock: on the fast real one a loaded machine can carry a run past its end.
  struct TestClock {
    TestClock() { pt::UseTestClock(true); }
    ~TestClock() { pt::UseTestClock(false); }
  } clock;
  this->AgainstLeftEdge(e.Object(2)->screenRect);
  EXPECT_EQ(e.TestMove(0, 0).kind, 1);
  EXPECT_EQ(e.TestMove(0, 0).index, 2);
  screen.Touch(2);
  EXPECT_FALSE(e.Object(2)->active);
  EXPECT_EQ(e.TestMove(0, 0).kind, -1);
  pt::RunFor(900);
  EXPECT_FALSE(e.Object(2)->active);
  EXPECT_TRUE(pt::RunUntil([&] { return e.Object(2)->active; }, 60000));
  EXPECT_GE(WholeMsBetween(screen.armedAt, platform::NowMs()), 1000);
  EXPECT_EQ(e.TestMove(0, 0).kind, 1);
  EXPECT_EQ(e.Selected(), 2);  // still selected

  // Touching another object carries the pending unblock out first.
  int wrong = this->WrongPartner(2);
  screen.Touch(wrong);
  EXPECT_FALSE(e.Object(wrong)->active);
  screen.Touch(3);
  EXPECT_TRUE(e.Object(wrong)->active);
  EXPECT_FALSE(e.Object(3)->active);
}

TYPED_TEST(Pairs, PushingAgainstAnObjectActsOncePerSecond) {
  auto& e = *this->e;
  pt::SetTimeScale(5.0);  // keyboard repeat and timer stay in step on a loaded machine
  // Each choice at least a second after the one before it.
  auto spacedBySeconds = [](const std::vector<double>& times) {
    for (size_t n = 1; n < times.size(); ++n)
      if (WholeMsBetween(times[n - 1], times[n]) < 1000) return false;
    return true;
  };
  // Against the selected object: deselect and select in turn.
  std::vector<int> selections;
  std::vector<double> times;
  this->Push(0, 3500, [&] {
    selections.push_back(e.Selected());
    times.push_back(this->choiceAt);
  });
  ASSERT_GE(selections.size(), 2u);
  ASSERT_LE(selections.size(), 4u);
  EXPECT_TRUE(spacedBySeconds(times));
  for (size_t n = 0; n < selections.size(); ++n) EXPECT_EQ(selections[n], n % 2 == 0 ? 0 : -1);
  EXPECT_EQ(e.Stat().LastErrors(), 0);

  // Against a wrong object: one more error and one failure sound per second.
  this->WaitUnblock();
  if (e.Selected() < 0) this->screen->Touch(0);
  this->WaitUnblock();
  pt::ClearRecords();
  int wrong = this->WrongPartner(0);
  times.clear();
  this->Push(wrong, 3500, [&] { times.push_back(this->choiceAt); });
  int touches = int(times.size());
  EXPECT_GE(touches, 2);
  EXPECT_LE(touches, 4);
  EXPECT_TRUE(spacedBySeconds(times));
  EXPECT_EQ(e.Stat().LastErrors(), touches);
  EXPECT_EQ(pairtest::FailureSounds(), touches);
  EXPECT_EQ(e.Selected(), 0);
}

TYPED_TEST(Pairs, RestartPutsEverythingBack) {
  auto& e = *this->e;
  auto& screen = *this->screen;
  this->PairUp(0);
  this->PairUp(PartnerOf(e, 2));
  screen.Touch(3);
  screen.Touch(this->WrongPartner(3));
  e.Hint();
  int stops = screen.forwardStops;
  e.Restart();
  EXPECT_EQ(screen.forwardStops, stops + 1);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(e.Object(i)->screenRect.Left, e.SavedPlace(i).x) << i;
    EXPECT_EQ(e.Object(i)->screenRect.Top, e.SavedPlace(i).y) << i;
    EXPECT_TRUE(e.Object(i)->active) << i;
  }
  EXPECT_EQ(this->Frames(), std::vector<int16_t>(10, FrameNone));
  EXPECT_EQ(e.Selected(), -1);
  EXPECT_EQ(e.PairCount(), 0);
  EXPECT_FALSE(screen.help);
  EXPECT_EQ(e.Stat().TryCount(), 2);
  EXPECT_EQ(e.Stat().Abandoned(), 1);
  EXPECT_EQ(e.Stat().LastRight(), 0);
  TPoint start = e.StartPosition(this->vehicle.get());
  EXPECT_EQ(this->vehicle->position.Left, start.x);
  EXPECT_EQ(this->vehicle->position.Top, start.y);
  // The pending unblock still comes and changes nothing.
  EXPECT_TRUE(screen.UnblockPending());
  this->WaitUnblock();
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(e.Object(i)->active);

  // A solved try restarted is not abandoned.
  for (int i = 0; i < 5; ++i) this->PairUp(i);
  ASSERT_TRUE(e.Solved());
  e.Restart();
  EXPECT_FALSE(e.Solved());
  EXPECT_EQ(e.Stat().Abandoned(), 1);
  EXPECT_EQ(e.Stat().TryCount(), 3);
}

// Choose without a selection never pairs with the key of an earlier selection, and an index
// outside the columns is no object.
TYPED_TEST(Pairs, ChooseWithoutASelectionComparesNoStaleKey) {
  auto& e = *this->e;
  auto& screen = *this->screen;
  int partner = PartnerOf(e, 0);
  screen.Touch(0);
  this->WaitUnblock();
  screen.Touch(0);  // deselected; the key of object 0 was the selection's
  this->WaitUnblock();
  ASSERT_TRUE(e.Block(partner));
  EXPECT_FALSE(e.Choose(partner, false));
  EXPECT_EQ(e.PairCount(), 0);
  EXPECT_EQ(e.Stat().LastRight(), 0);
  EXPECT_NE(this->Frame(partner), FrameGreen);
  e.Unblock(partner);
  int errors = e.Stat().LastErrors();
  for (int i : {-1, 10, 1000}) {
    EXPECT_FALSE(e.Choose(i, false));
    EXPECT_FALSE(e.Block(i));
    e.Unblock(i);
  }
  EXPECT_EQ(e.Stat().LastErrors(), errors);
  EXPECT_EQ(e.Selected(), -1);
}

TYPED_TEST(Pairs, TheListeningSymbolSpeaksTheTaskAndRestarts) {
  auto& e = *this->e;
  CGraf* symbol = e.TaskSymbol();
  ASSERT_TRUE(symbol->OnClick && symbol->OnDblClick);
  symbol->OnClick(symbol);
  auto sounds = pt::SoundRecords();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].file, "Data\\Res\\Snd\\Pol\\" + e.Identifier().str() + ".snd");
  EXPECT_EQ(sounds[0].outcome, pt::SoundOutcome::Played);
  this->screen->Touch(0);
  symbol->OnDblClick(symbol);
  EXPECT_EQ(e.Stat().TryCount(), 2);
  EXPECT_EQ(e.Selected(), -1);
}

TYPED_TEST(Pairs, TouchAndNearTestsOverAllTenObjects) {
  auto& e = *this->e;
  for (int i : {0, 9}) {
    this->AgainstLeftEdge(e.Object(i)->screenRect);
    EXPECT_EQ(e.TestMove(0, 0).index, i);
    EXPECT_EQ(e.HitTest().index, i);
    EXPECT_TRUE(e.HitTest().found);
  }
  this->vehicle->position = Rect(0, 0, this->vehicle->Width(), this->vehicle->Height());
  EXPECT_EQ(e.TestMove(0, 0).kind, 0);
  EXPECT_FALSE(e.HitTest().found);
}

// The board after every pair shows what a full redraw shows: the moved cards with their green
// rings over the board (no band of the old place inside a ring) and the task symbol over the
// card that the bottom row's pair brings next to it at 1024x768.
using CardPairs = Pairs<CSchemat1_2>;
TEST_F(CardPairs, TheBoardAfterThePairsLooksAsAReturnDrawsIt) {
  for (int i = 0; i < 5; ++i) {
    PairUp(i);
    WaitUnblock();
  }
  ASSERT_TRUE(e->Solved());
  TBitmap played;
  played.Assign(&sceneBitmap);
  e->Leave(vehicle.get());
  e->Revisit(&backgroundBitmap, &displayBitmap, vehicle.get(), &sceneBitmap);
  const auto d = exercisetest::ComparePixels(played, sceneBitmap);
  EXPECT_EQ(d.count, 0) << "first at (" << d.x << ", " << d.y << ")";
}

}  // namespace

// Digit tiles stand 10 × scale apart, closer than their frames reach: taking a frame away
// copies the board over its whole rectangle, over the rings of the tiles above and below. The
// board after selections, deselections, wrong partners, hints and pairs shows what a full
// redraw shows.
using TilePairs = Pairs<CSchemat1_8>;
TEST_F(TilePairs, TakingAFrameAwayLeavesTheNeighboursWhole) {
  // A pair in the middle of the left column, then every other object of that column selected
  // and let go, one given a wrong partner and one a hint: each removal lies next to the green
  // frames.
  PairUp(2);
  WaitUnblock();
  for (int i : {1, 3, 0, 4}) {
    screen->Touch(i);
    WaitUnblock();
    if (i == 1) {
      screen->Touch(WrongPartner(1));
      WaitUnblock();
    }
    if (i == 3) e->Hint();
    screen->Touch(i);
    WaitUnblock();
  }
  PairUp(3);
  WaitUnblock();
  TBitmap played;
  played.Assign(&sceneBitmap);
  e->Leave(vehicle.get());
  e->Revisit(&backgroundBitmap, &displayBitmap, vehicle.get(), &sceneBitmap);
  const auto d = exercisetest::ComparePixels(played, sceneBitmap);
  EXPECT_EQ(d.count, 0) << "first at (" << d.x << ", " << d.y << ")";
}
