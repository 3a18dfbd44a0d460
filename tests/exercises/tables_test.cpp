// The frame's tables: sounds that sound the same, symbol names, letter tokens, the sound of a
// word, the word masks, and the draw of a sound by sound groups.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "exercises/_superschemat.h"
#include "widgets/_cblad.h"
#include "widgets/_cslowo.h"
#include "widgets/_losowanie.h"

namespace {

// Checks the whole 21 by 21 grid, so besides the five pairs it pins that a code does not sound the
// same as itself: (9, 9) must give false. Codes outside 1 to 17, such as -1, 0 and 19, must also
// give false.
TEST(FrameTables, SameSoundPairs) {
  std::set<std::pair<int, int>> same = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {14, 17}};
  for (int a = -1; a <= 19; ++a)
    for (int b = -1; b <= 19; ++b) {
      // The set holds each pair in one order only, so both orders are looked up; (5, 1) is
      // expected true through {1, 5}.
      bool expected = same.count({a, b}) || same.count({b, a});
      EXPECT_EQ(CSuperSchemat::SameSound(a, b), expected) << a << ", " << b;
    }
}

// The empty names mark the edges of the code ranges: -5, 0, 18, 39 and 60 lie just outside a named
// run and must give an empty string, as must a far code like 1000.
TEST(FrameTables, SymbolNames) {
  const std::map<int, const char*> names = {
      {-5, ""},      {-4, "niewiadoma"}, {-3, "minus"}, {-2, "plus"},   {-1, "rowny"},
      {0, ""},       {1, "ss"},          {2, "zzz"},    {3, "cc"},      {4, "dzzz"},
      {5, "si"},     {6, "zi"},          {7, "ci"},     {8, "dzi"},     {9, "s"},
      {10, "z"},     {11, "c"},          {12, "dz"},    {13, "sz"},     {14, "zz"},
      {15, "cz"},    {16, "dzz"},        {17, "rz"},    {18, ""},       {39, ""},
      {40, "zero"},  {41, "jeden"},      {42, "dwa"},   {43, "trzy"},   {44, "cztery"},
      {45, "piec"},  {46, "szesc"},      {47, "siedem"}, {48, "osiem"}, {49, "dziewiec"},
      {50, "d0"},    {53, "d3"},         {59, "d9"},    {60, ""},       {1000, ""}};
  for (auto [code, name] : names) EXPECT_EQ(std::string(CSuperSchemat::SymbolName(code)), name) << code;
}

// Only the lower-case Polish letters and their digraphs change. Plain letters, "sz", "rz", the
// empty string and the capital "Ż" come back as they went in.
TEST(FrameTables, LetterTokens) {
  const std::map<std::string, std::string> tokens = {
      {"ą", "aa"}, {"ć", "cc"},  {"ę", "ee"},    {"ł", "ll"}, {"ń", "nn"},   {"ś", "ss"},
      {"ó", "oo"}, {"dż", "dzz"}, {"dź", "dzzz"}, {"ż", "zz"}, {"ź", "zzz"}, {"a", "a"},
      {"sz", "sz"}, {"rz", "rz"}, {"", ""},       {"Ż", "Ż"}};
  for (auto& [letter, token] : tokens)
    EXPECT_EQ(std::string(CSuperSchemat::LetterToken(letter)), token) << letter;
}

// The sound comes from the segment marked with "_"; -1 means that no such marker was found.
// Separate segments are not joined, so "s,z,a," does not count as "sz".
TEST(FrameTables, PhonemeOfWord) {
  const std::map<std::string, int> cases = {
      {"g,r,u,_sz,k,a,", 13}, {"_ż,a,b,a,", 14},  {"m,o,_rz,e,", 17},   {"_cz,a,s,", 15},
      {"_dż,e,m,", 16},       {"_ś,l,i,m,a,", 1}, {"_ź,l,e,", 2},      {"_ć,m,a,", 3},
      {"_dź,w,i,g,", 4},      {"_si,a,t,k,a,", 5}, {"_zi,m,a,", 6},    {"_ci,o,c,i,a,", 7},
      {"_dzi,k,", 8},         {"_s,o,k,", 9},      {"_z,u,p,a,", 10},  {"_c,o,", 11},
      {"_dz,w,o,n,", 12},     {"k,o,t,", -1},      {"", -1},           {"s,z,a,", -1},
      // The earlier marker of the order wins wherever it stands.
      {"_s,_sz,", 13},        {"_dz,_dzi,", 8},    {"_z,_zi,", 6}};
  for (auto& [segmentation, sound] : cases)
    EXPECT_EQ(CSuperSchemat::PhonemeOfWord(segmentation), sound) << segmentation;
}

// A marked segment stays one tile and gets "_red" after its letter token, so "_ż" becomes
// "zz_red", while unmarked segments are split into single characters.
TEST(FrameTables, LetterTileNamesWalkWholeCharacters) {
  using Names = std::vector<std::string>;
  const std::vector<std::pair<std::string, Names>> cases = {
      {"g,r,u,_sz,k,a,", {"g", "r", "u", "sz_red", "k", "a"}},
      // Polish letters are whole characters; an unmarked two-letter segment gives two tiles.
      {"o,_rz,e,ch,", {"o", "rz_red", "e", "c", "h"}},
      {"r,ó,_ż,a,", {"r", "oo", "zz_red", "a"}},
      {"g,_rz,e,b,i,e,ń,", {"g", "rz_red", "e", "b", "i", "e", "nn"}},
      {"_dż,e,m,", {"dzz_red", "e", "m"}},
      {"k,o,_sz,", {"k", "o", "sz_red"}},
      // Without a comma after the marked unit it runs to the end; no word, no tiles.
      {"k,o,_sz", {"k", "o", "sz_red"}},
      {"", {}},
      {"k,o,t,", {"k", "o", "t"}},
  };
  for (auto& [segmentation, expected] : cases) {
    Names names;
    for (const AnsiString& n : CSuperSchemat::LetterTileNames(segmentation)) names.push_back(n.c_str());
    EXPECT_EQ(names, expected) << segmentation;
  }
  // A second marked unit ends too: each "_" takes its own segment.
  auto units = CSuperSchemat::WordUnits("_sz,a,_ż,");
  // Stops the test here on a wrong count, since the lines below index the first three units.
  ASSERT_EQ(units.size(), 3u);
  EXPECT_TRUE(units[0].marked);
  EXPECT_EQ(std::string(units[0].text), "sz");
  EXPECT_FALSE(units[1].marked);
  EXPECT_TRUE(units[2].marked);
  // Units keep the letter itself without its "_"; the token "zz" appears only in the tile names.
  EXPECT_EQ(std::string(units[2].text), "ż");
}

// A data check on the word table: the lower bound also catches a word whose segmentation lacks a
// marker, because that gives -1.
TEST(FrameTables, EveryWordOfTheTableHasAGroupIIISound) {
  for (const CSlowo& w : WordTable) {
    int p = CSuperSchemat::PhonemeOfWord(w.phonemes);
    EXPECT_GE(p, 13) << w.word.c_str();
    EXPECT_LE(p, 17) << w.word.c_str();
  }
}

// Masks 1, 2 and 4 each own one group of four bits and the others are their unions: 5 = 1 + 4
// gives 0x0F00 | 0x000F = 0x0F0F. The values 0 and 8 on either side give no bits.
TEST(FrameTables, WordMasks) {
  const uint16_t masks[] = {0, 0x0F00, 0x00F0, 0x0FF0, 0x000F, 0x0F0F, 0x00FF, 0x0FFF, 0};
  for (int m = 0; m <= 8; ++m) EXPECT_EQ(CSuperSchemat::WordMask(m), masks[m]) << m;
}

// The sounds each mask may give, with soft spellings (5 to 8 dropped without them).
std::set<int> Range(int from, int to) {
  std::set<int> s;
  for (int i = from; i <= to; ++i) s.insert(i);
  return s;
}

// Equal odds hold per sound, not per group. With mask 7 and soft spellings, 17 sounds get 10200
// draws; choosing a group first would give each of the four sounds 9 to 12 about 850, outside 600
// ± 150.
TEST(FrameTables, RandomPhonemeDrawsEverySoundOfTheMaskEquallyOften) {
  std::map<int, std::set<int>> allowed = {
      {1, Range(1, 8)},  {2, Range(9, 12)}, {3, Range(1, 12)},
      {4, Range(13, 17)}, {6, Range(9, 17)}, {7, Range(1, 17)}};
  // Mask 5 skips the middle group, so its sounds are not one continuous range and are put together
  // in two steps.
  allowed[5] = Range(1, 8);
  for (int i = 13; i <= 17; ++i) allowed[5].insert(i);

  // The fixed seed makes the counts repeatable, so the tolerance cannot fail by chance from run to
  // run.
  RandomSeed(12345);
  for (auto& [mask, sounds] : allowed) {
    for (bool soft : {true, false}) {
      std::set<int> expected = sounds;
      if (!soft)
        for (int i = 5; i <= 8; ++i) expected.erase(i);
      std::map<int, int> counts;
      // Scales the draws with the number of sounds to keep the expected count at 600: mask 1
      // without soft spellings leaves 1 to 4 and takes 2400 draws.
      const int draws = 600 * int(expected.size());
      for (int n = 0; n < draws; ++n) ++counts[CSuperSchemat::RandomPhoneme(mask, soft)];
      std::set<int> seen;
      for (auto& [p, c] : counts) {
        seen.insert(p);
        EXPECT_NEAR(c, 600, 150) << "mask " << mask << " soft " << soft << " sound " << p;
      }
      // A sound that was never drawn has no entry in the counts, so the loop above cannot notice
      // it; comparing the sets does.
      EXPECT_EQ(seen, expected) << "mask " << mask << " soft " << soft;
    }
  }
}

// The value -1 has every bit set, so testing the group bits alone would let it through.
TEST(FrameTables, RandomPhonemeRefusesMasksWithoutGroups) {
  for (int mask : {0, 8, -1}) {
    try {
      CSuperSchemat::RandomPhoneme(mask, true);
      // Reached only if the call returns without throwing.
      ADD_FAILURE() << mask;
    } catch (CBlad& e) {
      EXPECT_EQ(e.Code(), 1);
    }
  }
}

}  // namespace
