// The surfaces, owner form and vehicle that an exercise is built on, at 1024x768 on the
// generated data set, for the exercise benchmarks.
#pragma once
#include <cstdlib>
#include <memory>

#include <unistd.h>

#include "exercises/_cwybor.h"
#include "exercises/_cpara.h"
#include "exercises/_superschemat.h"
#include "platform/headless/testapi.h"
#include "platform/vcl/forms.h"
#include "widgets/_cludek.h"
#include "widgets/_ekran.h"

// Sets the process-wide screen state, then creates the surfaces, owner and vehicle whose raw
// pointers go to each exercise built on them, so the board has to outlive its exercises. The owner
// serves as their parent window and supplies the word and pair pools, while its timer and score
// calls do nothing.
class BenchOwner : public TForm, public CExerciseOwner {
public:
  BenchOwner() : TForm(nullptr) {}
  TWinControl* ExerciseParent() override { return this; }
  void StopForwardTimer() override {}
  void DrawScore() override {}
  const CGrupa* WordGroups() const override { return pools.groups; }
  const CPara* Pairs() const override { return pools.pairs; }
  CWordPools pools;
};

struct ExerciseBoard {
  ExerciseBoard() {
    // Has to precede the vehicle's construction, which loads pictures by paths relative to the
    // working directory.
    if (chdir(BRISKO_BIN_DIR) != 0) std::abort();
    platform::test::SetScreenSize(1024, 768);
    ScreenMode = 2;
    ScreenWidth = 1024;
    ScreenHeight = 768;
    ScreenScale = 1.0f;
    ScaledStep = 3;
    ScreenRect = Rect(0, 0, 1024, 768);
    for (TBitmap* b : {&background, &display, &scene}) b->SetSize(1024, 768);
    owner = std::make_unique<BenchOwner>();
    vehicle = std::make_unique<CLudek>(owner.get(), 0, 0, display.Canvas(), background.Canvas(),
                                       scene.Canvas(), "pojazd");
  }
  template <class E>
  std::unique_ptr<E> Make(const CWybor& settings) {
    return std::make_unique<E>(display.Canvas(), background.Canvas(), scene.Canvas(), vehicle.get(),
                               settings, owner.get());
  }
  // Members are destroyed in reverse order, so the vehicle goes before the owner and the surfaces
  // it was built on.
  TBitmap background, display, scene;
  std::unique_ptr<BenchOwner> owner;
  std::unique_ptr<CLudek> vehicle;
};
