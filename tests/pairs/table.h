// A board for the pair exercises: the three surfaces, the real vehicle and a form that stands
// for the game screen. It keeps the help button's state and its redraws, and drives the
// exercise as the steering loop does when the vehicle drives into an object: a pending unblock
// first, then Choose, then Block and the one-second unblock timer.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "../exercises/screen.h"
#include "exercises/_cpara.h"
#include "exercises/_schemat11.h"
#include "exercises/_schemat1_2.h"
#include "exercises/_schemat1_6.h"
#include "exercises/_schemat1_8.h"
#include "exercises/_schemat6.h"
#include "platform/headless/records.h"
#include "platform/headless/testapi.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/timers.h"
#include "platform/win/clock.h"
#include "exercises/_cstat.h"
#include "widgets/_cludek.h"
#include "widgets/_ekran.h"
#include "widgets/_losowanie.h"

namespace pairtest {

namespace pt = platform::test;

class GameScreen : public TForm, public CExerciseOwner {
public:
  GameScreen() : TForm(nullptr), unblock(std::make_unique<TTimer>(this)) {
    BorderStyle = bsNone;
    WindowState = wsMaximized;
    unblock->Enabled = false;
    unblock->Interval = 1000;
    unblock->Tag = -1;
    unblock->OnTimer = [this](TObject*) { UnblockNow(); };
  }
  TWinControl* ExerciseParent() override { return this; }
  void StopForwardTimer() override {
    ++forwardStops;
    forwardTimer = false;
  }
  void DrawScore() override { ++scoreDraws; }
  const CGrupa* WordGroups() const override { return pools.groups; }
  const CPara* Pairs() const override { return pools.pairs; }
  CWordPools pools;
  void EnableHelp(bool enabled) override {
    help = enabled;
    ++helpRedraws;
  }

  // The unblock timer's handler.
  void UnblockNow() {
    unblock->Enabled = false;
    if (exercise) exercise->Unblock(unblock->Tag);
    unblock->Tag = -1;
  }
  // The vehicle drives into takeable object i.
  bool Touch(int i) {
    if (unblock->Enabled) UnblockNow();
    bool solvedNow = exercise->Choose(i, false);
    if (solvedNow) {
      forwardTimer = true;
    } else if (exercise->Block(i)) {
      unblock->Tag = i;
      armedAt = platform::NowMs();  // just before: the period counts from the switch-on
      unblock->Enabled = true;
    }
    return solvedNow;
  }
  bool UnblockPending() { return unblock->Enabled; }
  double armedAt = 0;  // layer time just before the unblock timer was last switched on

  CSuperSchemat* exercise = nullptr;
  bool help = true;  // the button is built enabled
  int helpRedraws = 0;
  int forwardStops = 0;
  int scoreDraws = 0;
  bool forwardTimer = false;
  std::unique_ptr<TTimer> unblock;
};

class Table : public ::testing::Test {
protected:
  void SetUp() override { Open(1024, 768); }
  void TearDown() override { Close(); }

  void Open(int width, int height) {
    pt::SetTimeScale(50.0);  // cross-fades of 16 ms, the unblock timer after 20 ms
    pt::SetScreenSize(width, height);
    pt::ResetApplication();
    exercisetest::SetScreen(width, height);
    for (TBitmap* b : {&backgroundBitmap, &displayBitmap, &sceneBitmap}) b->SetSize(width, height);
    screen = std::make_unique<GameScreen>();
    vehicle = std::make_unique<CLudek>(screen.get(), 0, 0, display(), background(), scene(), "pojazd");
    repaints = 0;
    SetGameScreen([this] { ++repaints; });
  }
  void Close() {
    ClearGameScreen();
    if (screen) screen->exercise = nullptr;
    vehicle.reset();
    screen.reset();
    pt::ResetApplication();
    pt::SetTimeScale(1.0);
    exercisetest::SetScreen(1024, 768);
  }

  TCanvas* display() { return displayBitmap.Canvas(); }
  TCanvas* background() { return backgroundBitmap.Canvas(); }
  TCanvas* scene() { return sceneBitmap.Canvas(); }

  // Associated pictures need a level word of the pair table; the others play at any level.
  template <class E>
  static CWybor Usual() {
    return CWybor(1, std::is_same_v<E, CSchemat1_6> ? 2 : 1, 4);
  }

  template <class E>
  std::unique_ptr<E> Make(CWybor settings = Usual<E>()) {
    auto e = std::make_unique<E>(display(), background(), scene(), vehicle.get(), settings, screen.get());
    screen->exercise = e.get();
    return e;
  }

  // Sets the exercise up as the game screen does on its first showing.
  void Bring(CSuperSchemat& e) {
    e.Prepare(&backgroundBitmap, &displayBitmap, &sceneBitmap);
    TPoint p = e.StartPosition(vehicle.get());
    vehicle->position = Rect(p.x, p.y, p.x + vehicle->Width(), p.y + vehicle->Height());
  }

  // The vehicle with its centre on the middle of the left edge of `r`: it touches r's border.
  void AgainstLeftEdge(const TRect& r) {
    int x = r.Left - vehicle->Width() / 2;
    int y = r.Top + r.Height() / 2 - vehicle->Height() / 2;
    vehicle->position = Rect(x, y, x + vehicle->Width(), y + vehicle->Height());
  }

  TBitmap backgroundBitmap, displayBitmap, sceneBitmap;
  std::unique_ptr<GameScreen> screen;
  std::unique_ptr<CLudek> vehicle;
  int repaints = 0;
};

// The key of object i as text.
inline std::string Key(const CSchemat1_2& e, int i) { return e.Object(i)->Word().word.str(); }
inline std::string Key(const CSchemat1_8& e, int i) { return std::to_string(e.Object(i)->code); }
inline std::string Key(const CSchemat11& e, int i) { return e.Object(i)->Name().str(); }
inline std::string Key(const CSchemat1_6& e, int i) { return e.Object(i)->Word().word.str(); }

// Whether objects a and b are partners, told from what they show.
template <class E>
bool Partners(const E& e, int a, int b) {
  return Key(e, a) == Key(e, b);
}
inline bool Partners(const CSchemat11& e, int a, int b) {
  return std::abs(e.Object(a)->code - e.Object(b)->code) == 10;
}
inline bool Partners(const CSchemat1_6& e, int a, int b) { return e.PairNumber(a) == e.PairNumber(b); }

// The index of object i's partner in the other column.
template <class E>
int PartnerOf(const E& e, int i) {
  int from = i >= 5 ? 0 : 5;
  for (int m = from; m < from + 5; ++m)
    if (Partners(e, m, i)) return m;
  return -1;
}

// The failure sounds asked for since the records were cleared.
inline int FailureSounds() {
  int n = 0;
  for (const auto& r : pt::SoundRecords())
    if (r.file.find("Snd\\b") != std::string::npos) ++n;
  return n;
}

}  // namespace pairtest
