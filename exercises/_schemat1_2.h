// Pairs of pictures: five picture cards of different words of the chosen sound groups on the
// left, the same words in another order on the right; a card's key is its word.
#pragma once
#include "exercises/_schematpary.h"
#include "widgets/_ckarta.h"

class CSchemat1_2 : public CSchematPary<CKarta, AnsiString> {
public:
  // Reads the sound-group mask of `settings` only. A build that cannot find its pictures or
  // five words of the groups fails with CBlad, nothing kept.
  CSchemat1_2(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
              CWybor settings, CExerciseOwner* owner);

protected:
  // The same exercise under another identifier, its right column from `rightFolder`.
  CSchemat1_2(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
              CWybor settings, CExerciseOwner* owner, const char* id, const char* rightFolder);

  AnsiString KeyOf(int i) const override;
};

// `count` different rows of the word table whose code meets `wordMask`, drawn below 36 until
// each qualifies and differs by its word from those before. CBlad code 1 when the table holds
// fewer such words, instead of drawing for ever.
std::vector<int> DrawDifferentWords(uint16_t wordMask, int count);
