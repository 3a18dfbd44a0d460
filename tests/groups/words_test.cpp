// The word draws of the word-group exercises on the game's pools and on small changes of them:
// the model by level word, distinct members and other words, and a clear error wherever a draw
// could never succeed.
#include <gtest/gtest.h>

#include <functional>

#include "exercises/_cgrupa.h"
#include "exercises/_slowagrupy.h"
#include "groups.h"
#include "widgets/_cblad.h"
#include "widgets/_losowanie.h"

namespace {

using groupstest::kMembers;
using groupstest::kOthers;
using groupstest::Name;

class GroupWords : public groupstest::GroupBoard {
protected:
  CGrupa& Record() { return owner->pools.groups[0]; }
  std::set<std::string> Models(int levelWord, int mask, int seeds = 60) {
    std::set<std::string> seen;
    for (int seed = 1; seed <= seeds; ++seed) {
      RandomSeed(uint64_t(seed) * 7 + uint64_t(mask));
      seen.insert(Name(SelectGroupWords(*owner, int16_t(levelWord), int16_t(mask)).Model()));
    }
    return seen;
  }
};

TEST_F(GroupWords, ModelByLevelWord) {
  for (int mask : level1a::kGameMasks) {
    SCOPED_TRACE(mask);
    // Only the first entry of part 3 may be the model at level word 4.
    EXPECT_EQ(Models(4, mask), (std::set<std::string>{"warzywa"}));
    // At level word 2 every member can be.
    EXPECT_EQ(Models(2, mask), kMembers);
  }
  // Parts of 2, 2 and 1 with one model entry each: the model comes from the part the draw
  // picks, at that part's own start; at level word 2 only from the members the parts hold.
  const std::vector<int32_t>& m = Record().members;
  Record().memberPart3 = 2;
  Record().memberPart2 = 2;
  Record().memberPart1 = 1;
  Record().models3 = Record().models2 = Record().models1 = 1;
  EXPECT_EQ(Models(4, 5), (std::set<std::string>{Name(m[0]), Name(m[2]), Name(m[4])}));
  Record().memberPart1 = 0;
  EXPECT_EQ(Models(2, 5), (std::set<std::string>{Name(m[0]), Name(m[1]), Name(m[2]), Name(m[3])}));
}

// Draws that could never succeed end in the error type with code 1.
TEST_F(GroupWords, ImpossibleDrawsFailWithCode1) {
  const struct {
    const char* what;
    int levelWord, mask;
    std::function<void(CGrupa&)> change;
  } table[] = {
      {"record not usable", 2, 4, [](CGrupa& g) { g.flags = 0x10; }},
      {"part 3 too small for group III alone", 2, 4,
       [](CGrupa& g) { g.memberPart3 = 4; g.memberPart2 = 1; }},
      {"no model entry for group III alone", 4, 4, [](CGrupa& g) { g.models3 = 0; }},
      {"no model entry at all", 4, 5, [](CGrupa& g) { g.models3 = 0; }},
      {"no model rule (level word 1)", 1, 4, nullptr},
      {"no model rule (level word 8)", 8, 4, nullptr},
      {"no member meets group I", 2, 1, nullptr},
      {"no member meets group II", 2, 2, nullptr},
      {"no member meets groups I and II", 2, 3, nullptr},
      {"the model entry fails group I", 4, 1, nullptr},
      {"the model entry fails groups I and II", 4, 3, nullptr},
      {"empty parts", 2, 5, [](CGrupa& g) { g.memberPart3 = 0; }},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    owner->pools = CWordPools();
    if (row.change) row.change(Record());
    try {
      SelectGroupWords(*owner, int16_t(row.levelWord), int16_t(row.mask));
      ADD_FAILURE() << "no error";
    } catch (CBlad& e) {
      EXPECT_EQ(e.Code(), 1);
    }
  }
}

// Members and other words never repeat a word on the board; once none is left the draw fails.
TEST_F(GroupWords, DistinctWordsUntilNoneIsLeft) {
  for (int seed = 1; seed <= 10; ++seed) {
    RandomSeed(uint64_t(seed));
    const CGroupWords words = SelectGroupWords(*owner, 2, 6);
    std::vector<AnsiString> taken = {WordTable[words.Model()].word};
    std::set<std::string> members = {Name(words.Model())};
    for (int k = 0; k < 4; ++k) {
      const int row = words.Member(taken);
      EXPECT_TRUE(members.insert(Name(row)).second) << Name(row);
      taken.push_back(WordTable[row].word);
    }
    EXPECT_EQ(members, kMembers);
    EXPECT_THROW(words.Member(taken), CBlad);

    std::set<std::string> others;
    for (int k = 0; k < 5; ++k) {
      const int row = words.Other(taken);
      EXPECT_TRUE(others.insert(Name(row)).second) << Name(row);
      taken.push_back(WordTable[row].word);
    }
    EXPECT_EQ(others, kOthers);
    EXPECT_THROW(words.Other(taken), CBlad);
  }
}

}  // namespace
