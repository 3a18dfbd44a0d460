// The missing operation sign of 2 ? 3 = 5 in number words: "plus" or "minus".
#pragma once
#include "exercises/_crownanie.h"

class CSchemat4 : public CRownanie {
public:
  // Only the level word 8 builds a task (identifier "S4a"); any other fails with CBlad code 1.
  CSchemat4(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle, int level,
            CExerciseOwner* owner);

  // -6 "niewiadoma", -5 "minus", -4 "plus", -3 "mniejszy", -2 "wiekszy", -1 "rowny", 0 to 9 the
  // number words; "" otherwise.
  static AnsiString ItemName(int code);

private:
  void BuildVariantA(int covered);
};
