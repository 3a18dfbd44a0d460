// The number search with digits.
#pragma once
#include "exercises/_cliczby.h"

// Hands CSzukanieLiczb the identifier "S3_4a" and the value 50, and adds no behaviour of its own.
class CSchemat3_4a : public CSzukanieLiczb {
public:
  CSchemat3_4a(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
               CWybor settings, CExerciseOwner* owner)
      : CSzukanieLiczb(display, background, scene, vehicle, settings, owner, "S3_4a", 50) {}
};
