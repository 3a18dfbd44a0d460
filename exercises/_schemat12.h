// The number search with number words.
#pragma once
#include "exercises/_cliczby.h"

// All behaviour comes from the base class; this class only passes its identifier and the number
// 40.
class CSchemat12 : public CSzukanieLiczb {
public:
  CSchemat12(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
             CWybor settings, CExerciseOwner* owner)
      : CSzukanieLiczb(display, background, scene, vehicle, settings, owner, "S12", 40) {}
};
