// The hidden term of 1 + 4 = 5 in number words: the covered term is chosen among the tiles
// "zero" to "dziewiec".
#pragma once
#include "exercises/_crownanie.h"

class CSchemat3 : public CRownanieSumy {
public:
  // The level word covers c (8), b (16) or a (32); any other fails the build with CBlad code 1.
  CSchemat3(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle, int level,
            CExerciseOwner* owner);

  // The picture name of a code: -4 to -1 the signs, 0 to 9 the number words; "" otherwise.
  static AnsiString ItemName(int code);
};
