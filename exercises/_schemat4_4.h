// The hidden term of 1 + 4 = 5 in digits: the covered term is chosen among the tiles "d0" to
// "d9", named through the frame's symbol table.
#pragma once
#include "exercises/_crownanie.h"

class CSchemat4_4 : public CRownanieSumy {
public:
  // The level word covers c (4), b (8) or a (16); any other fails the build with CBlad code 1.
  CSchemat4_4(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle, int level,
              CExerciseOwner* owner);
};
