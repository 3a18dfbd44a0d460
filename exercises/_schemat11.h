// Number words to digits: the number-word tiles "zero" to "cztery" in this order on the left, the
// digits 0 to 4 in a random order on the right; a word and its digit are partners when the
// digit's code is the word's code plus 10.
#pragma once
#include "exercises/_schematpary.h"
#include "widgets/_literkicyferki.h"

class CSchemat11 : public CSchematPary<CLitCyf, int> {
public:
  // Uses no setting. A tile picture that cannot be loaded fails the build with CBlad.
  CSchemat11(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
             CWybor settings, CExerciseOwner* owner);

protected:
  int KeyOf(int i) const override;
  bool Partners(const int& code, const int& other) const override;
};
