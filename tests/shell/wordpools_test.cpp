// The constant word groups and pairs: every row names the intended word of the word table,
// all of them practise group III sounds, and each level has five pairs.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "exercises/_cgrupa.h"
#include "exercises/_cpara.h"
#include "_cslowo.h"

namespace {

// Has FillWordPools fill local arrays, then turns each stored row number back into text through a
// range-checked lookup and compares it with word lists spelled out in the test. A row outside the
// word table is reported as a failure and yields an empty string, so the table is not read out of
// bounds there and the remaining rows are still compared. The last part goes back to the same rows
// and tests the sound bits of their codes.
std::string Word(int row) {
  EXPECT_GE(row, 0);
  EXPECT_LT(row, WordCount);
  if (row < 0 || row >= WordCount) return "";
  return WordTable[row].word.c_str();
}

TEST(WordPools, GroupsAndPairsNameTheIntendedWords) {
  CGrupa groups[kWordGroupCount];
  CPara pairs[kPairCount];
  FillWordPools(groups, pairs);

  const std::vector<std::string> members = {"warzywa", "gruszka", "jabluszko", "jezyna", "orzech"};
  const std::vector<std::string> others = {"maszt", "koszula", "kapelusz", "pozar", "filizanka"};
  for (const CGrupa& g : groups) {
    // The sizes must match before the loops below, which index the group's lists by the expected
    // length; a shorter list would be read past its end.
    ASSERT_EQ(g.members.size(), members.size());
    ASSERT_EQ(g.others.size(), others.size());
    for (size_t i = 0; i < members.size(); ++i) EXPECT_EQ(Word(g.members[i]), members[i]);
    for (size_t i = 0; i < others.size(); ++i) EXPECT_EQ(Word(g.others[i]), others[i]);
    EXPECT_EQ(g.memberPart1 + g.memberPart2, 0);
    EXPECT_EQ(g.memberPart3, 5);
    EXPECT_EQ(g.models1 + g.models2, 0);
    EXPECT_EQ(g.models3, 1);
    EXPECT_EQ(g.otherPart1 + g.otherPart2, 0);
    EXPECT_EQ(g.otherPart3, 5);
  }
  // The first two groups hold the same words and differ in flags: kUsable shares a bit with 0x20
  // and none with 0x10.
  EXPECT_EQ(groups[0].flags, 0x20);
  EXPECT_TRUE(groups[0].flags & CGrupa::kUsable);
  EXPECT_EQ(groups[1].flags, 0x10);
  EXPECT_FALSE(groups[1].flags & CGrupa::kUsable);

  const struct {
    int level;
    const char* a;
    const char* b;
  } expected[kPairCount] = {
      {2, "kalosz", "kalosze"},     {2, "jabluszko", "gruszka"}, {2, "kosz", "koszyk"},
      {2, "roza", "zonkil"},        {2, "rozowy", "czerwony"},   {4, "naszyjnik", "szyja"},
      {4, "apteczka", "szpital"},   {4, "zarowka", "zyrandol"},  {4, "grzebien", "czupryna"},
      {4, "kieszen", "koszula"},    {8, "kalosze", "kaluza"},    {8, "tusz", "pieczatka"},
      {8, "kieliszek", "szampan"},  {8, "klosz", "zarowka"},     {8, "muszelka", "lezak"},
  };
  std::map<int, int> perLevel;
  for (int i = 0; i < kPairCount; ++i) {
    EXPECT_EQ(pairs[i].level, expected[i].level) << i;
    EXPECT_EQ(Word(pairs[i].wordA), expected[i].a) << i;
    EXPECT_EQ(Word(pairs[i].wordB), expected[i].b) << i;
    ++perLevel[pairs[i].level];
  }
  // Comparing whole maps also fails on a level other than 2, 4 or 8.
  EXPECT_EQ(perLevel, (std::map<int, int>{{2, 5}, {4, 5}, {8, 5}}));

  // Every word of the pools practises a group III sound and no other.
  auto groupIII = [](int row) {
    uint16_t code = WordTable[row].code;
    return (code & kGroupIIIWords) != 0 && (code & (kGroupIIWords | kGroupIWords)) == 0;
  };
  // One group is enough here, since the loop above held every group to the same words.
  for (int row : groups[0].members) EXPECT_TRUE(groupIII(row)) << Word(row);
  for (int row : groups[0].others) EXPECT_TRUE(groupIII(row)) << Word(row);
  for (const CPara& p : pairs) {
    EXPECT_TRUE(groupIII(p.wordA)) << Word(p.wordA);
    EXPECT_TRUE(groupIII(p.wordB)) << Word(p.wordB);
  }
}

}  // namespace
