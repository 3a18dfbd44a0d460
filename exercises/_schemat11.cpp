/*
 * Builds a matching board with number-word tiles in fixed order on one side and digit tiles on the
 * other. BuildColumns chooses which word tile each digit belongs to, and KeyOf and Partners let
 * the base class compare the tile codes.
 */
#include "exercises/_schemat11.h"

CSchemat11::CSchemat11(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                       CWybor, CExerciseOwner* owner)
    : CSchematPary(display, background, scene, vehicle, owner, "S11", 20) {
  TWinControl* parent = owner ? owner->ExerciseParent() : nullptr;
  auto tile = [&](int code, int x, int y) {
    return std::make_unique<CLitCyf>(x, y, display, background, scene, SymbolName(code), code,
                                     true, false, parent);
  };
  BuildColumns(
      // "zero" to "cztery" (codes 40 to 44) from top to bottom.
      [&](int k, int x, int y) { return tile(40 + k, x, y); },
      // Their digits "d0" to "d4" (codes 50 to 54).
      [&](int, int j, int x, int y) { return tile(unplaced[j]->code + 10, x, y); });
}

int CSchemat11::KeyOf(int i) const { return objects[i]->code; }

// Symmetric, so the order of the arguments does not matter: 42 and 52 match by the first test, 52
// and 42 by the second.
bool CSchemat11::Partners(const int& code, const int& other) const {
  return other - 10 == code || other + 10 == code;
}
