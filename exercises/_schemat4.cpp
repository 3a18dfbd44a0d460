/*
 * Builds 2 ? 3 = 5 from seven tiles and a placeholder over the covered sign. The constructor turns
 * the level into the covered tile before it builds anything, then BuildVariantA lays out the row
 * and the two choices, with ItemName naming the picture of each code.
 */
#include "exercises/_schemat4.h"

#include "widgets/_ekran.h"

CSchemat4::CSchemat4(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                     int level, CExerciseOwner* owner)
    : CRownanie(display, background, scene, vehicle, owner, level, 7,
                {2, 1, 3, 0, 4}, 5, false) {
  const int covered = CoveredTileOf(level, {{8, 1}});
  identifier = "S4";
  BuildTaskSymbol("mysl");
  BuildVariantA(covered);
  identifier = identifier + "a";
}

void CSchemat4::BuildVariantA(int covered) {
  const double s = ScreenScale;
  const int choiceX = int(260 * s), choiceY = int(150 * s);
  // Made first at (0, 0) because its width and height determine the places of the whole row.
  CLitCyf* equals = AddTile(0, ItemName(-1), -1, 0, 0, -1);
  const int w0 = equals->Width;
  const int anchorX = int(ScreenWidth / 2 + 25 * s);
  const int rowY = int(ScreenHeight - equals->Height - 10 * s);
  equals->MoveTo(anchorX, rowY);
  CLitCyf* sign = AddTile(1, ItemName(-4), -4, int(anchorX - 2 * w0 - 40 * s), rowY, 0);
  const int terms[3] = {2, 3, 2 + 3};
  // Each step skips one tile place for a sign. With scale 1 and tiles 100 wide the terms stand at
  // anchorX - 360, - 120 and + 120, the operation sign at - 240 and the equals sign at anchorX.
  int x = int(anchorX - 3 * w0 - 60 * s);
  for (int i = 0; i < 3; ++i) {
    AddTile(2 + i, ItemName(terms[i]), terms[i], x, rowY, -1);
    x = int(x + 2 * w0 + 40 * s);
  }
  AddTile(5, ItemName(-4), -4, choiceX, choiceY, 2);
  AddTile(6, ItemName(-5), -5, int(choiceX + 290 * s), choiceY, 2);
  AddPlaceholder(sign->Left, sign->Top, -6);
  FinishRow(covered);
  SaveChoicePlaces();
  fixedStart = Point(int(choiceX + 145 * s), choiceY + (rowY - choiceY) / 2);
}

AnsiString CSchemat4::ItemName(int code) {
  static const char* const kSigns[] = {"niewiadoma", "minus",   "plus",
                                       "mniejszy",   "wiekszy", "rowny"};  // -6 to -1
  if (code >= -6 && code <= -1) return kSigns[code + 6];
  if (code >= 0 && code <= 9) return kNumberWordNames[code];
  return "";
}
