// The frame's tables of sounds, symbol names and letters, and the draw of a sound by groups.
#include "exercises/_superschemat.h"

#include <string>
#include <utility>

#include "widgets/_cblad.h"
#include "widgets/_losowanie.h"

// The swap leaves a as the smaller, so argument order does not matter: (7, 3) becomes (3, 7) and
// matches because 7 is 3 + 4. Two equal codes give false.
bool CSuperSchemat::SameSound(int a, int b) {
  if (a > b) std::swap(a, b);
  return (a >= 1 && a <= 4 && b == a + 4) || (a == 14 && b == 17);
}

// Bit 1 of the mask allows sounds 1 to 8, bit 2 allows 9 to 12 and bit 4 allows 13 to 17. A mask
// outside 1 to 7 throws.
int CSuperSchemat::RandomPhoneme(int soundGroupMask, bool allowSoftSpellings) {
  if (soundGroupMask < 1 || soundGroupMask > 7) throw CBlad(1, kMissingDataText);
  // Below n, not 0, then shifted into the mask's range (mask 5 skips group II).
  auto draw = [](int n) {
    int r = 0;
    while (r == 0) r = random(n);
    return r;
  };
  for (;;) {
    int p = 0;
    switch (soundGroupMask) {
      case 1: p = draw(9); break;
      case 2: p = draw(5) + 8; break;
      case 3: p = draw(13); break;
      case 4: p = draw(6) + 12; break;
      // Draws of 9 to 13 move up to 13 to 17, which steps over 9 to 12.
      case 5: p = draw(14); if (p >= 9) p += 4; break;
      case 6: p = draw(10) + 8; break;
      case 7: p = draw(18); break;
    }
    // Without soft spellings, 5 to 8 are drawn again. SameSound pairs them with 1 to 4.
    if (allowSoftSpellings || p < 5 || p > 8) return p;
  }
}

int CSuperSchemat::PhonemeOfWord(const AnsiString& segmentation) {
  static const struct {
    const char* marker;
    int sound;
  } kMarkers[] = {
      {"_rz", 17}, {"_ż", 14}, {"_sz", 13}, {"_cz", 15},  {"_dż", 16}, {"_ś", 1},
      {"_ć", 3},   {"_ź", 2},  {"_dź", 4},  {"_si", 5},   {"_ci", 7},  {"_zi", 6},
      {"_dzi", 8}, {"_s", 9},  {"_z", 10},  {"_c", 11},   {"_dz", 12},
  };
  std::string s = segmentation;
  // The first marker in table order wins, not the first in the word, so longer markers must stand
  // before their own beginnings: "_sz" before "_s", "_dzi" before "_dz".
  for (const auto& m : kMarkers)
    if (s.find(m.marker) != std::string::npos) return m.sound;
  return -1;
}

AnsiString CSuperSchemat::SymbolName(int code) {
  static const char* const kSigns[] = {"niewiadoma", "minus", "plus", "rowny"};  // -4 to -1
  static const char* const kSounds[] = {"ss", "zzz", "cc", "dzzz", "si", "zi", "ci", "dzi", "s",
                                        "z",  "c",   "dz", "sz",   "zz", "cz", "dzz", "rz"};
  static const char* const kWords[] = {"zero",  "jeden",  "dwa",   "trzy",  "cztery",
                                       "piec",  "szesc",  "siedem", "osiem", "dziewiec"};
  // Code 15 gives "cz", 43 gives "trzy" and 53 gives "d3"; a code outside the four ranges gives an
  // empty name.
  if (code >= -4 && code <= -1) return kSigns[code + 4];
  if (code >= 1 && code <= 17) return kSounds[code - 1];
  if (code >= 40 && code <= 49) return kWords[code - 40];
  if (code >= 50 && code <= 59) return AnsiString("d") + IntToStr(code - 50);
  return "";
}

AnsiString CSuperSchemat::LetterToken(const AnsiString& letter) {
  static const struct {
    const char* letter;
    const char* token;
  } kTokens[] = {
      {"ą", "aa"}, {"ć", "cc"},  {"ę", "ee"},    {"ł", "ll"}, {"ń", "nn"},  {"ś", "ss"},
      {"ó", "oo"}, {"dż", "dzz"}, {"dź", "dzzz"}, {"ż", "zz"}, {"ź", "zzz"},
  };
  std::string s = letter;
  // The whole unit must match; anything else comes back unchanged.
  for (const auto& t : kTokens)
    if (s == t.letter) return t.token;
  return letter;
}

std::vector<CSuperSchemat::WordUnit> CSuperSchemat::WordUnits(const AnsiString& segmentation) {
  std::vector<WordUnit> units;
  const int n = segmentation.CodePointCount();
  // Counts code points from 1, so a Polish letter stays whole. "k,o,_sz" gives "k", "o" and the
  // marked unit "sz".
  for (int i = 1; i <= n; ++i) {
    const AnsiString c = segmentation.CodePoint(i);
    if (c == ",") continue;
    if (c != "_") {
      units.push_back({c, false});
      continue;
    }
    WordUnit marked{"", true};
    while (i + 1 <= n && segmentation.CodePoint(i + 1) != ",") marked.text += segmentation.CodePoint(++i);
    units.push_back(marked);
  }
  return units;
}

std::vector<AnsiString> CSuperSchemat::LetterTileNames(const AnsiString& segmentation) {
  std::vector<AnsiString> names;
  // The sound is looked up for the whole word, so "k,o,_sz" gives "k", "o", "sz_red".
  for (const WordUnit& u : WordUnits(segmentation))
    names.push_back(u.marked ? SymbolName(PhonemeOfWord(segmentation)) + "_red" : LetterToken(u.text));
  return names;
}

uint16_t CSuperSchemat::WordMask(int soundGroupMask) {
  // Unlike RandomPhoneme, a bad mask gives 0 here. Mask 5 gives 0x0F0F.
  if (soundGroupMask < 1 || soundGroupMask > 7) return 0;
  uint16_t mask = 0;
  if (soundGroupMask & 1) mask |= 0x0F00;
  if (soundGroupMask & 2) mask |= 0x00F0;
  if (soundGroupMask & 4) mask |= 0x000F;
  return mask;
}
