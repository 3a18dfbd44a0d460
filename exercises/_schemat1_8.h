// Pairs of digits: the digits 0 to 4 in a random order on the left, the same digits in another
// order on the right; a tile's key is its symbol code.
#pragma once
#include "exercises/_schematpary.h"
#include "widgets/_literkicyferki.h"

class CSchemat1_8 : public CSchematPary<CLitCyf, int> {
public:
  // Uses no setting. A tile picture that cannot be loaded fails the build with CBlad.
  CSchemat1_8(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
              CWybor settings, CExerciseOwner* owner);

protected:
  int KeyOf(int i) const override;
};
