/*
 * Sets up the letter form of the ordering exercise: LetterRules fills a rules record, and the
 * constructor hands it with its own arguments to the base class, which does the rest.
 */
#include "exercises/_schemat2.h"

namespace {

CKolejnoscRules LetterRules() {
  CKolejnoscRules r;
  r.prefix = "S2";
  r.letters = true;
  const int set[6] = {1, 3, 5, 7, 9, 11};
  for (int i = 0; i < 6; ++i) r.set[i] = set[i];
  r.roadLineLift = 10;
  r.boundByTileWidth = true;
  r.scaledStartMargins = true;
  return r;
}

}  // namespace

CSchemat2::CSchemat2(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                     bool set, bool ascending, CExerciseOwner* owner)
    : CKolejnosc(display, background, scene, vehicle, set, ascending, owner, LetterRules()) {}
