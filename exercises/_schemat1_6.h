// Associated pictures: the five pairs of the pair table for the level word, the first picture of
// each pair on the left, the second ones in a random order on the right; two cards are partners
// when they belong to the same pair.
#pragma once
#include <memory>
#include <vector>

#include "exercises/_schematpary.h"
#include "widgets/_ckarta.h"

class CSchemat1_6 : public CSchematPary<CKarta, int> {
public:
  // Reads the sound-group mask and the level word of `settings`, and the pair table of `owner`.
  // A build that cannot find its pictures, or five pairs of the level word whose words both meet
  // the mask, fails with CBlad code 1, nothing kept.
  CSchemat1_6(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
              CWybor settings, CExerciseOwner* owner);

  // The pair that object i belongs to (0 to 4).
  int PairNumber(int i) const { return pairNumbers.at(std::size_t(i)); }

protected:
  int KeyOf(int i) const override;

private:
  std::vector<int> pairNumbers;                 // per object
  std::vector<std::unique_ptr<CKarta>> bCards;  // the second cards, only until they are placed
};
