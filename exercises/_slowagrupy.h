// The word draws of the exercises built on a word group (the word-group search and the row
// completion): record 0 of the game's word groups, the model chosen by the level word, then
// member and other words that meet the sound groups and are not on the board yet.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/vcl/types.h"

class CExerciseOwner;
class CGrupa;

class CGroupWords {
public:
  // Rows of WordTable.
  int Model() const { return model; }
  // A member whose word is none of `taken` (the words already on cards).
  int Member(const std::vector<AnsiString>& taken) const;
  // A word of the other list whose word is none of `taken`.
  int Other(const std::vector<AnsiString>& taken) const;
  uint16_t WordMask() const { return wordMask; }
  const CGrupa& Record() const { return *record; }

private:
  friend CGroupWords SelectGroupWords(const CExerciseOwner& owner, int16_t levelWord,
                                      int16_t soundGroupMask);
  CGroupWords(const CGrupa& record, uint16_t wordMask) : record(&record), wordMask(wordMask) {}
  bool Meets(int row) const;
  int ModelForLevel2() const;
  int ModelForLevel4() const;
  // Entry r - 1 of `list`, r drawn below size + 1 until it is not 0 and the entry is accepted.
  int Draw(const std::vector<int32_t>& list, int size,
           const std::vector<AnsiString>& taken) const;

  const CGrupa* record;
  uint16_t wordMask;
  int model = -1;
};

// The record and its test, the word mask and the model word (level word 2: any member that meets
// the mask; 4: one of the leading model entries of a part). Every draw that could not succeed (an
// unusable record, a level word without a model rule, too few words that meet the mask) raises
// CBlad code 1 instead of drawing for ever.
CGroupWords SelectGroupWords(const CExerciseOwner& owner, int16_t levelWord,
                             int16_t soundGroupMask);
