/*
 * Turns the general ordering exercise of CKolejnosc into its number-word form through the rules
 * given to the base constructor, adding no behaviour of its own.
 */
#include "exercises/_schemat1.h"

namespace {

CKolejnoscRules NumberWordRules() {
  CKolejnoscRules r;
  r.prefix = "S1";
  r.letters = false;
  const int set[6] = {0, 1, 3, 5, 7, 9};
  for (int i = 0; i < 6; ++i) r.set[i] = set[i];
  r.stopTimingOnSolve = true;
  return r;
}

}  // namespace

CSchemat1::CSchemat1(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                     bool set, bool ascending, CExerciseOwner* owner)
    : CKolejnosc(display, background, scene, vehicle, set, ascending, owner, NumberWordRules()) {}
