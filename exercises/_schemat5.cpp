/*
 * Builds the comparison of 1 and 2 from six tiles and a placeholder over the relation sign. The
 * constructor finds the covered tile from the level first, then BuildLevel8 sets the digits on
 * both sides of the sign and the three choices above.
 */
#include "exercises/_schemat5.h"

#include "widgets/_ekran.h"

CSchemat5::CSchemat5(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                     int level, CExerciseOwner* owner)
    : CRownanie(display, background, scene, vehicle, owner, level, 6, {1, 0, 2}, 3,
                true) {
  const int covered = CoveredTileOf(level, {{8, 0}});
  BuildTaskSymbol("mysl");
  identifier = "S5";
  BuildLevel8(covered);
}

void CSchemat5::BuildLevel8(int covered) {
  const double s = ScreenScale;
  const int choiceX = int(250 * s), choiceY = int(150 * s);
  CLitCyf* sign = AddTile(0, ItemName(-3), -3, 0, 0, 0);
  const int w0 = sign->Width;
  const int rowY = int(ScreenHeight - sign->Height - 10 * s);
  const int anchorX = int(choiceX + 150 * s);
  sign->MoveTo(anchorX, rowY);
  // b has to stay greater than a, because the covered sign is fixed as -3, "mniejszy".
  const int a = 1, b = a + 1;
  // Adding 10 selects the digit pictures: 11 gives "d1", while a plain 1 would give a number word.
  AddTile(1, ItemName(10 + a), 10 + a, int(anchorX - w0 - 20 * s), rowY, -1);
  AddTile(2, ItemName(10 + b), 10 + b, int(anchorX + w0 + 20 * s), rowY, -1);
  AddTile(3, ItemName(-1), -1, choiceX, choiceY, 2);
  AddTile(4, ItemName(-3), -3, int(choiceX + 150 * s), choiceY, 2);
  AddTile(5, ItemName(-2), -2, int(choiceX + 300 * s), choiceY, 2);
  AddPlaceholder(sign->Left, sign->Top, -4);
  FinishRow(covered);
  SaveChoicePlaces();
  // The start height lies halfway between choices and row: with choiceY 150 and rowY 600 it is
  // 375.
  fixedStart = Point(int(choiceX + 145 * s), choiceY + (rowY - choiceY) / 2);
}

AnsiString CSchemat5::ItemName(int code) {
  static const char* const kSigns[] = {"niewiadoma", "mniejszy", "wiekszy", "rowny"};  // -4 to -1
  if (code >= -4 && code <= -1) return kSigns[code + 4];
  if (code >= 0 && code <= 9) return kNumberWordNames[code];
  if (code >= 10 && code <= 19) return AnsiString("d") + IntToStr(code - 10);
  return "";
}
