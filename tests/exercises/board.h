// A game board for exercise tests: the three surfaces, the real vehicle and an owner form that
// stands for the game screen (records the forward-timer stops and score redraws, repaints).
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "exercises/_cpara.h"
#include "exercises/_superschemat.h"
#include "platform/headless/testapi.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/graphics.h"
#include "platform/win/clock.h"
#include "screen.h"
#include "widgets/_cludek.h"
#include "widgets/_ekran.h"

namespace exercisetest {

class OwnerForm : public TForm, public CExerciseOwner {
public:
  OwnerForm() : TForm(nullptr) {
    BorderStyle = bsNone;
    WindowState = wsMaximized;
  }
  TWinControl* ExerciseParent() override { return this; }
  void StopForwardTimer() override { ++forwardStops; }
  void DrawScore() override { ++scoreDraws; }
  const CGrupa* WordGroups() const override { return pools.groups; }
  const CPara* Pairs() const override { return pools.pairs; }
  CWordPools pools;
  int forwardStops = 0;
  int scoreDraws = 0;
};

class Board : public ::testing::Test {
protected:
  void SetUp() override { Open(1024, 768); }
  void TearDown() override { Close(); }

  void Open(int width, int height) {
    platform::test::SetTimeScale(50.0);  // the 0.8 s cross-fades take 16 ms
    platform::test::SetScreenSize(width, height);
    platform::test::ResetApplication();
    SetScreen(width, height);
    for (TBitmap* b : {&backgroundBitmap, &displayBitmap, &sceneBitmap}) b->SetSize(width, height);
    owner = std::make_unique<OwnerForm>();
    vehicle = std::make_unique<CLudek>(owner.get(), 0, 0, display(), background(), scene(), "pojazd");
    repaints = 0;
    SetGameScreen([this] { ++repaints; });
  }
  void Close() {
    ClearGameScreen();
    vehicle.reset();
    owner.reset();
    platform::test::ResetApplication();
    platform::test::SetTimeScale(1.0);
    SetScreen(1024, 768);
  }

  TCanvas* display() { return displayBitmap.Canvas(); }
  TCanvas* background() { return backgroundBitmap.Canvas(); }
  TCanvas* scene() { return sceneBitmap.Canvas(); }

  // Puts the vehicle with its top-left corner at (x, y).
  void PlaceVehicle(int x, int y) {
    vehicle->position = Rect(x, y, x + vehicle->Width(), y + vehicle->Height());
  }

  TBitmap backgroundBitmap, displayBitmap, sceneBitmap;
  std::unique_ptr<OwnerForm> owner;
  std::unique_ptr<CLudek> vehicle;
  int repaints = 0;
};

}  // namespace exercisetest
