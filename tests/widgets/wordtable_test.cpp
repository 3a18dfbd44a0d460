// The word table: its codes, sound paths and spoken units agree with each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "_cslowo.h"

namespace {

// Checks the word table row by row, so that the same fact told in several fields cannot drift
// apart. The phoneme string is split into units, the units are spelled back into plain letters and
// compared with the word, and the unit marked with an underscore must fit the sound and place bits
// of the code. Further tests count the words that the group masks select, pin a few known rows and
// check that a copied record is independent of the table.
std::string S(const AnsiString& a) { return std::string(a.c_str()); }

// The comma ends a unit rather than separating two: "o,_rz,e,ch," gives four units and leaves
// start at 11, the string's length. Text after the last comma is not returned and fails the check.
std::vector<std::string> Units(const std::string& phonemes) {
  std::vector<std::string> units;
  size_t start = 0;
  for (size_t comma; (comma = phonemes.find(',', start)) != std::string::npos; start = comma + 1)
    units.push_back(phonemes.substr(start, comma - start));
  EXPECT_EQ(start, phonemes.size()) << "every unit is followed by a comma: " << phonemes;
  return units;
}

// Gives the ASCII spelling of one unit. Units such as "sz" or "ch" are ASCII already and pass
// through unchanged, so p,i,e,cz,ą,t,k,a spells "pieczatka".
std::string Plain(const std::string& unit) {
  static const std::vector<std::pair<std::string, std::string>> letters = {
      {"ą", "a"}, {"ć", "c"}, {"ę", "e"}, {"ł", "l"}, {"ń", "n"},
      {"ó", "o"}, {"ś", "s"}, {"ź", "z"}, {"ż", "z"}};
  for (auto& [polish, ascii] : letters)
    if (unit == polish) return ascii;
  if (unit == "dż") return "dz";
  return unit;
}

// A Polish letter takes more than one byte in UTF-8, so it is looked up in the list and not in the
// a to z range. An empty unit is refused.
bool IsUnit(const std::string& u) {
  static const std::vector<std::string> multi = {"ch", "sz", "cz", "rz", "dż", "ą", "ć", "ę",
                                                 "ł",  "ń",  "ó",  "ś",  "ź",  "ż"};
  if (u.size() == 1) return u[0] >= 'a' && u[0] <= 'z';
  for (auto& m : multi)
    if (u == m) return true;
  return false;
}

TEST(WordTable, RowsAreConsistent) {
  const uint16_t soundBits[] = {kSoundSz, kSoundZh, kSoundCz, kSoundDzh};
  // Runs parallel to soundBits: the index of the bit found in the code selects the spellings
  // allowed for the marked unit.
  const std::vector<std::vector<std::string>> soundUnits = {{"sz"}, {"ż", "rz"}, {"cz"}, {"dż"}};
  for (int i = 0; i < WordCount; ++i) {
    const CSlowo& w = WordTable[i];
    const std::string word = S(w.word);
    SCOPED_TRACE(word);
    ASSERT_FALSE(word.empty());
    if (i > 0) {
      // Strictly less, so a word listed twice fails as well.
      EXPECT_LT(S(WordTable[i - 1].word), word) << "alphabetical";
    }
    for (char c : word) EXPECT_TRUE(c >= 'a' && c <= 'z');

    int sounds = 0, which = -1;
    for (int b = 0; b < 4; ++b)
      if (w.code & soundBits[b]) ++sounds, which = b;
    EXPECT_EQ(sounds, 1);
    int places = !!(w.code & kAtStart) + !!(w.code & kInside) + !!(w.code & kAtEnd);
    EXPECT_EQ(places, 1);
    // No bit may be set beyond the group III sounds and the three places.
    EXPECT_EQ(w.code & ~(kGroupIIIWords | kAtStart | kInside | kAtEnd), 0);

    EXPECT_EQ(S(w.soundPath), "Data\\Res\\Snd\\" + word + ".snd");

    std::vector<std::string> units = Units(S(w.phonemes));
    std::string spelled;
    int marked = -1;
    for (size_t u = 0; u < units.size(); ++u) {
      std::string unit = units[u];
      if (!unit.empty() && unit[0] == '_') {
        EXPECT_EQ(marked, -1) << "one marked unit";
        marked = static_cast<int>(u);
        // The underscore is only a marker and must go before the unit is checked and spelled.
        unit = unit.substr(1);
        bool agrees = false;
        for (auto& s : soundUnits[which]) agrees = agrees || unit == s;
        EXPECT_TRUE(agrees) << unit;
      }
      EXPECT_TRUE(IsUnit(unit)) << unit;
      spelled += Plain(unit);
    }
    EXPECT_EQ(spelled, word);
    ASSERT_GE(marked, 0);
    if (w.code & kAtStart) {
      EXPECT_EQ(marked, 0);
    }
    if (w.code & kAtEnd) {
      EXPECT_EQ(marked, static_cast<int>(units.size()) - 1);
    }
    if (w.code & kInside) {
      EXPECT_GT(marked, 0);
      // In "o,_rz,e,ch," the mark is on unit 1 of 0 to 3, so it is inside; units 0 and 3 would
      // count as start and end.
      EXPECT_LT(marked, static_cast<int>(units.size()) - 1);
    }
  }
}

TEST(WordTable, OnlyGroupThreeMasksFindWords) {
  auto count = [](uint16_t mask) {
    int n = 0;
    // One shared bit is enough for a match, so a combined mask selects the words of either group.
    for (const CSlowo& w : WordTable) n += (w.code & mask) != 0;
    return n;
  };
  EXPECT_EQ(count(kGroupIWords), 0);
  EXPECT_EQ(count(kGroupIIWords), 0);
  EXPECT_EQ(count(kGroupIWords | kGroupIIWords), 0);
  EXPECT_EQ(count(kGroupIIIWords), WordCount);
  EXPECT_EQ(count(kGroupIIIWords | kGroupIWords), WordCount);
}

TEST(WordTable, KnownRows) {
  EXPECT_EQ(S(WordTable[5].word), "gruszka");
  EXPECT_EQ(WordTable[23].code, 0x2002);
  EXPECT_EQ(S(WordTable[23].phonemes), "o,_rz,e,ch,");
  EXPECT_EQ(S(WordTable[3].phonemes), "_dż,e,m,");
  EXPECT_EQ(S(WordTable[24].phonemes), "p,i,e,_cz,ą,t,k,a,");
  EXPECT_EQ(S(WordTable[35].word), "zyrandol");
}

TEST(WordTable, RecordsCopyByValue) {
  CSlowo empty;
  EXPECT_TRUE(empty.word.IsEmpty());
  EXPECT_EQ(empty.code, 0);
  CSlowo copy = WordTable[9];
  // Changing the copy must leave row 9 as it was, while the path that was not touched keeps its
  // copied value.
  copy.word = "inny";
  copy.code = 0;
  EXPECT_EQ(S(WordTable[9].word), "kalosz");
  EXPECT_EQ(WordTable[9].code, 0x4001);
  EXPECT_EQ(S(copy.soundPath), "Data\\Res\\Snd\\kalosz.snd");
}

}  // namespace
