// Letters in order: b to g, or with the set flag b, d, f, h, j, l. Identifier "S2a" (ascending)
// or "S2b".
#pragma once
#include "exercises/_ckolejnosc.h"

class CSchemat2 : public CKolejnosc {
public:
  CSchemat2(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle, bool set,
            bool ascending, CExerciseOwner* owner);
};
