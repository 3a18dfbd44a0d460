// The pair exercises on the real game screen: steered with held arrow keys through its
// steering loop, its help button, its P key and its one-second unblock timer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "../shell/support.h"
#include "exercises/_schemat1_2.h"
#include "exercises/_schemat1_8.h"
#include "shell/Gra.h"
#include "widgets/_cblad.h"
#include "widgets/_cbutton.h"
#include "widgets/_cludek.h"
#include "widgets/_cslowo.h"
#include "widgets/_losowanie.h"

namespace {

using Factory = std::function<CSuperSchemat*(TCanvas*, TCanvas*, TCanvas*, CLudek*, CWybor, TfmGry*)>;

// A game whose first exercise comes from `factory`, brought up as the game's start does.
class PairGame : public TfmGry {
public:
  explicit PairGame(Factory factory) : TfmGry(nullptr), factory(std::move(factory)) {
    slots.resize(5);
  }
  void Start() override {
    CSuperSchemat* e = factory(display, background, scene, vehicle.get(), settings, this);
    slots[0].reset(e);
    exercise = e;
    playArea = e->Prepare(backgroundBitmap.get(), displayBitmap.get(), sceneBitmap.get());
    TPoint p = e->StartPosition(vehicle.get());
    vehicle->position = Rect(p.x, p.y, p.x + vehicle->Width(), p.y + vehicle->Height());
    vehicle->Draw();
    for (CButton* b : {ForwardButton(), BackButton(), HelpButton(), StopButton(), ScoreButton()}) b->Redraw();
    Repaint();
  }
  void A_DalejExecute(TObject*) override { TDalej->Enabled = false; }
  // Builds an exercise on this screen without bringing it up.
  CSuperSchemat* Build(const Factory& f) { return f(display, background, scene, vehicle.get(), settings, this); }
  void PlaceVehicle(int x, int y) {
    vehicle->Erase();
    vehicle->position = Rect(x, y, x + vehicle->Width(), y + vehicle->Height());
    vehicle->Draw();
  }
  bool Help() const { return HelpButton()->Enabled; }
  Factory factory;
};

template <class E>
Factory Of() {
  return [](TCanvas* d, TCanvas* b, TCanvas* s, CLudek* v, CWybor w, TfmGry* g) -> CSuperSchemat* {
    return new E(d, b, s, v, w, g);
  };
}

template <class E>
int PartnerOf(E* e, int i) {
  int from = i >= 5 ? 0 : 5;
  for (int m = from; m < from + 5; ++m) {
    if constexpr (std::is_same_v<E, CSchemat1_8>) {
      if (e->Object(m)->code == e->Object(i)->code) return m;
    } else if (e->Object(m)->Word().word == e->Object(i)->Word().word) {
      return m;
    }
  }
  return -1;
}

class PairGameTest : public ::testing::Test {
protected:
  void SetUp() override {
    pt::SetTimeScale(5);
    UseScreen(1024, 768);
    pt::ResetApplication();
    pt::ClearMessageBoxes();
  }
  void TearDown() override {
    pt::ReleaseAllKeys();
    if (Application->MainForm == game.get()) Application->MainForm = nullptr;
    game.reset();
    pt::ResetApplication();
    pt::SetTimeScale(1.0);
  }
  template <class E>
  E* Open() {
    game = std::make_unique<PairGame>(Of<E>());
    Application->MainForm = game.get();
    game->Show();
    pt::RunPending();
    return static_cast<E*>(game->CurrentExercise());
  }

  // Drives the vehicle from the space between the columns straight into object i with a held
  // arrow key until `done` holds, then lets the key go.
  template <class E>
  bool DriveInto(E* e, int i, const std::function<bool()>& done, double maxMs = 20000) {
    const TRect t = e->Object(i)->screenRect;
    const int w = game->Vehicle()->Width(), h = game->Vehicle()->Height(), gap = 12;
    const int y = (t.Top + t.Bottom) / 2 - h / 2;
    int key = i < 5 ? VK_LEFT : VK_RIGHT;
    game->PlaceVehicle(i < 5 ? t.Right + gap : t.Left - w - gap, y);
    pt::KeyDown(key);
    bool ok = pt::RunUntil(done, maxMs);
    pt::KeyUp(key);
    pt::RunPending();
    return ok;
  }

  // Every pair found by steering, the right-hand object chosen first for every other pair.
  template <class E>
  void PlayToTheSolution(E* e) {
    EXPECT_FALSE(game->Help());  // off once built
    for (int k = 0; k < 5; ++k) {
      int first = k % 2 == 0 ? k : PartnerOf(e, k);
      int second = PartnerOf(e, first);
      ASSERT_TRUE(DriveInto(e, first, [&] { return e->Selected() == first; })) << k;
      EXPECT_TRUE(game->Help());
      EXPECT_TRUE(game->TOdblokuj->Enabled);
      EXPECT_EQ(game->TOdblokuj->Tag, first);
      ASSERT_TRUE(DriveInto(e, second, [&] { return !e->Object(second)->active; })) << k;
      EXPECT_FALSE(game->Help());
      EXPECT_FALSE(game->TOdblokuj->Enabled);  // the pending unblock went first; a pair blocks nothing
      EXPECT_EQ(e->PairCount(), 2 * (k + 1));
      EXPECT_EQ(bool(game->TDalej->Enabled), k == 4);
    }
    EXPECT_TRUE(e->Solved());
    EXPECT_EQ(e->Stat().LastRight(), 5);
    EXPECT_EQ(e->Stat().LastErrors(), 0);
  }

  std::unique_ptr<PairGame> game;
};

TEST_F(PairGameTest, DigitPairsPlayedToTheirSolution) {
  RandomSeed(77);
  auto* e = Open<CSchemat1_8>();
  ASSERT_NE(e, nullptr);
  PlayToTheSolution(e);
}

TEST_F(PairGameTest, PicturePairsPlayedToTheirSolution) {
  RandomSeed(78);
  auto* e = Open<CSchemat1_2>();
  ASSERT_NE(e, nullptr);
  PlayToTheSolution(e);
}

TEST_F(PairGameTest, AWrongPartnerIsBlockedForASecondAndThePKeyHints) {
  RandomSeed(79);
  auto* e = Open<CSchemat1_8>();
  // P with nothing selected: the button is off, the key still asks, nothing is found.
  pt::TypeText("p");
  pt::RunPending();
  EXPECT_EQ(e->Stat().LastHints(), 0);

  ASSERT_TRUE(DriveInto(e, 0, [&] { return e->Selected() == 0; }));
  pt::TypeText("p");
  pt::RunPending();
  int partner = PartnerOf(e, 0);
  EXPECT_EQ(e->Object(partner)->frameState, FrameBlue);
  EXPECT_EQ(e->Stat().LastHints(), 1);

  // Held against a wrong partner for 1.5 seconds: one error at once, the next after a second.
  int wrong = partner == 5 ? 6 : 5;
  double firstAt = 0;
  ASSERT_TRUE(DriveInto(
      e, wrong,
      [&] {
        if (e->Stat().LastErrors() == 1 && firstAt == 0) firstAt = platform::NowMs();
        return firstAt != 0 && platform::NowMs() - firstAt >= 1500;
      },
      20000));
  int errors = e->Stat().LastErrors();
  EXPECT_GE(errors, 1);
  EXPECT_LE(errors, 2);
  EXPECT_EQ(e->Object(wrong)->frameState, FrameRed);
  EXPECT_EQ(e->Selected(), 0);
  EXPECT_TRUE(game->Help());
}

TEST_F(PairGameTest, AFailedPairBuildLeavesTheHelpButtonOn) {
  auto* e = Open<CSchemat1_8>();
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(game->Help());
  e->Leave(game->Vehicle());  // the game moves on: the button is on again
  EXPECT_TRUE(game->Help());
  std::set<std::string> cards;
  for (const CSlowo& w : WordTable) cards.insert("Res/Kar/Nor/" + w.word.str() + "_b.xji");
  DataWithout data(cards);
  EXPECT_THROW(game->Build(Of<CSchemat1_2>()), CBlad);
  EXPECT_TRUE(game->Help());
  EXPECT_TRUE(game->HelpButton()->Enabled);
}

}  // namespace
