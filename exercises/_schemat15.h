// The letter search: four letters "sz" among letters of the game's sound groups; the model is a
// red "sz" beside the task symbol. A right letter goes onto the road without a frame.
#pragma once
#include <memory>

#include "exercises/_cszukanie.h"
#include "widgets/_literkicyferki.h"

class CSchemat15 : public CSzukanie<CLitCyf> {
public:
  CSchemat15(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
             CWybor settings, CExerciseOwner* owner);

  bool IsRight(int i) const override;

  static constexpr int kSound = 13;  // sz

protected:
  std::unique_ptr<CLitCyf> MakeObject(int index, int x, int y, bool takeable) override;
};
