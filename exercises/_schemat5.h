// The missing relation sign of 1 ? 2 in digits: "rowny", "mniejszy" or "wiekszy".
#pragma once
#include "exercises/_crownanie.h"

class CSchemat5 : public CRownanie {
public:
  // Only the level word 8 builds a task; any other fails with CBlad code 1.
  CSchemat5(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle, int level,
            CExerciseOwner* owner);

  // -4 "niewiadoma", -3 "mniejszy", -2 "wiekszy", -1 "rowny", 0 to 9 the number words, 10 to
  // 19 the digits "d0" to "d9"; "" otherwise.
  static AnsiString ItemName(int code);

private:
  void BuildLevel8(int covered);
};
