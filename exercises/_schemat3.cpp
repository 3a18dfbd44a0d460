/*
 * Supplies CRownanieSumy with the level table, the identifier and the picture names for a sum in
 * number words.
 */
#include "exercises/_schemat3.h"

CSchemat3::CSchemat3(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                     int level, CExerciseOwner* owner)
    : CRownanieSumy(display, background, scene, vehicle, owner, level, "S3",
                    {{8, 4}, {16, 3}, {32, 2}}, [](int v) { return v; },
                    &ItemName, true) {}

AnsiString CSchemat3::ItemName(int code) {
  static const char* const kSigns[] = {"niewiadoma", "minus", "plus", "rowny"};  // -4 to -1
  // Adding 4 turns the codes into indices 0 to 3, so -2 gives kSigns[2], "plus".
  if (code >= -4 && code <= -1) return kSigns[code + 4];
  if (code >= 0 && code <= 9) return kNumberWordNames[code];
  return "";
}
