/*
 * Fills the left column with cards of different words from the chosen sound groups and the right
 * column with cards of the same words. The public constructor delegates to the protected one,
 * where a derived class can give another identifier and right-hand picture folder. KeyOf returns
 * the word, so cards match whichever folder their pictures come from.
 */
#include "exercises/_schemat1_2.h"

#include <algorithm>
#include <set>
#include <string>

#include "widgets/_cblad.h"
#include "widgets/_cslowo.h"

namespace {
const char* const kCardFolder = "Data//Res//Kar//Nor//";
}  // namespace

std::vector<int> DrawDifferentWords(uint16_t wordMask, int count) {
  std::set<std::string> available;
  for (int r = 0; r < WordCount; ++r)
    if (WordTable[r].code & wordMask) available.insert(WordTable[r].word.str());
  // Checked before drawing: with four words for a count of 5, the loop below would never end.
  if (int(available.size()) < count) throw CBlad(1, kMissingDataText);
  std::vector<int> rows;
  while (int(rows.size()) < count) {
    int r = random(WordCount);
    if (!(WordTable[r].code & wordMask)) continue;
    // Compares words, not row numbers, since two rows may hold the same word.
    bool taken = std::any_of(rows.begin(), rows.end(),
                             [&](int q) { return WordTable[q].word == WordTable[r].word; });
    if (!taken) rows.push_back(r);
  }
  return rows;
}

CSchemat1_2::CSchemat1_2(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                         CWybor settings, CExerciseOwner* owner)
    : CSchemat1_2(display, background, scene, vehicle, settings, owner, "S1_2", kCardFolder) {}

CSchemat1_2::CSchemat1_2(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                         CWybor settings, CExerciseOwner* owner, const char* id,
                         const char* rightFolder)
    : CSchematPary(display, background, scene, vehicle, owner, id, 20) {
  TWinControl* parent = owner ? owner->ExerciseParent() : nullptr;
  std::vector<int> rows;
  BuildColumns(
      [&](int k, int x, int y) {
        // Drawn once, at the first card, and kept outside the lambda for the cards that follow.
        if (k == 0) rows = DrawDifferentWords(WordMask(settings.Mask()), kPairs);
        return std::make_unique<CKarta>(x, y, display, background, scene, WordTable[rows[k]],
                                        kCardFolder, parent, false, true);
      },
      [&](int, int j, int x, int y) {
        return std::make_unique<CKarta>(x, y, display, background, scene, unplaced[j]->Word(),
                                        rightFolder, parent, false, true);
      });
}

AnsiString CSchemat1_2::KeyOf(int i) const { return objects[i]->Word().word; }
