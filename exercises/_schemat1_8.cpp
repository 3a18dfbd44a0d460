/*
 * Builds two columns of the same five digit tiles. The left column draws codes until each is new,
 * the right one copies the code of the left tile that BuildColumns picks, and KeyOf makes equal
 * codes a pair.
 */
#include "exercises/_schemat1_8.h"

CSchemat1_8::CSchemat1_8(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                         CWybor, CExerciseOwner* owner)
    : CSchematPary(display, background, scene, vehicle, owner, "S1_8", 10) {
  TWinControl* parent = owner ? owner->ExerciseParent() : nullptr;
  auto tile = [&](int code, int x, int y) {
    return std::make_unique<CLitCyf>(x, y, display, background, scene, SymbolName(code), code,
                                     true, false, parent);
  };
  BuildColumns(
      [&](int k, int x, int y) {
        // The digits 0 to 4 (codes 50 to 54), each once.
        int code;
        bool taken;
        do {
          int c = 0;
          while (c == 0) c = random(6);
          // c is 1 to 5 here, so the codes run from 1 + 49 = 50 to 5 + 49 = 54.
          code = c + 49;
          taken = false;
          for (int m = 0; m < k; ++m) taken = taken || objects[m]->code == code;
        } while (taken);
        return tile(code, x, y);
      },
      [&](int, int j, int x, int y) { return tile(unplaced[j]->code, x, y); });
}

int CSchemat1_8::KeyOf(int i) const { return objects[i]->code; }
