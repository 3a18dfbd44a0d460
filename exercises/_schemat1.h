// Number words in order: "jeden" to "szesc", or with the set flag "zero", "jeden", "trzy",
// "piec", "siedem", "dziewiec". Identifier "S1a" (ascending) or "S1b".
#pragma once
#include "exercises/_ckolejnosc.h"

class CSchemat1 : public CKolejnosc {
public:
  CSchemat1(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle, bool set,
            bool ascending, CExerciseOwner* owner);
};
