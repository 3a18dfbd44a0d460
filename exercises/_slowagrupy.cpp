/*
 * Draws an exercise's words from the first word group in two stages. SelectGroupWords checks the
 * record, fixes the word mask and stores the model; Member and Other then draw further words,
 * leaving out those the caller passes as taken. A draw first scans for an acceptable entry, then
 * picks at random until it hits one.
 */
#include "exercises/_slowagrupy.h"

#include <algorithm>

#include "exercises/_cgrupa.h"
#include "exercises/_superschemat.h"
#include "widgets/_cblad.h"
#include "widgets/_cslowo.h"
#include "widgets/_losowanie.h"

namespace {

[[noreturn]] void NoWords() { throw CBlad(1, kMissingDataText); }

// Draws one word may take. A word that can be drawn at all is found within a few dozen.
constexpr int kDrawLimit = 100000;

bool Usable(const CGrupa& g, int16_t levelWord, int16_t soundGroupMask) {
  if (!(g.flags & CGrupa::kUsable)) return false;
  // Sound-group mask 4 needs at least five members in part 3, and level word 4 also needs a model
  // entry there.
  if (soundGroupMask == 4) {
    if (g.memberPart3 <= 4) return false;
    if (levelWord == 4 && g.models3 < 1) return false;
  }
  return true;
}

}  // namespace

CGroupWords SelectGroupWords(const CExerciseOwner& owner, int16_t levelWord,
                             int16_t soundGroupMask) {
  const CGrupa* groups = owner.WordGroups();
  if (!groups || !Usable(groups[0], levelWord, soundGroupMask)) NoWords();
  CGroupWords words(groups[0], CSuperSchemat::WordMask(soundGroupMask));
  if (levelWord == 2)
    words.model = words.ModelForLevel2();
  else if (levelWord == 4)
    words.model = words.ModelForLevel4();
  else
    NoWords();
  return words;
}

bool CGroupWords::Meets(int row) const {
  // Only the low 16 bits of the code count, and a mask of 0 fails every row.
  return row >= 0 && row < WordCount && (int16_t(WordTable[row].code) & wordMask) != 0;
}

int CGroupWords::Draw(const std::vector<int32_t>& list, int size,
                      const std::vector<AnsiString>& taken) const {
  auto accepted = [&](int i) {
    if (i < 0 || i >= int(list.size()) || !Meets(list[std::size_t(i)])) return false;
    // Compared by text, not by row, so another row holding a taken word is refused too.
    const AnsiString& word = WordTable[list[std::size_t(i)]].word;
    return std::find(taken.begin(), taken.end(), word) == taken.end();
  };
  bool any = false;
  for (int i = 0; i < size && !any; ++i) any = accepted(i);
  if (!any) NoWords();
  for (int n = 0; n < kDrawLimit; ++n) {
    // With size 3, r runs from 0 to 3: 0 draws again and 2 takes entry 1, so the entries stay
    // equally likely.
    const int r = random(size + 1);
    if (r != 0 && accepted(r - 1)) return list[std::size_t(r - 1)];
  }
  NoWords();
}

int CGroupWords::ModelForLevel2() const {
  const CGrupa& g = *record;
  return Draw(g.members, g.memberPart1 + g.memberPart2 + g.memberPart3, {});
}

int CGroupWords::ModelForLevel4() const {
  const CGrupa& g = *record;
  const auto& m = g.members;
  auto meets = [&](int i) { return i >= 0 && i < int(m.size()) && Meets(m[std::size_t(i)]); };
  // Part g (1 to 3): how many of its leading entries may be the model, and where it starts.
  auto models = [&](int part) { return part == 1 ? g.models3 : part == 2 ? g.models2 : g.models1; };
  // The list holds part 3 first, then 2, then 1: sizes 5 and 4 put the starts at 0, 5 and 9.
  auto start = [&](int part) {
    return part == 1 ? 0 : part == 2 ? g.memberPart3 : g.memberPart3 + g.memberPart2;
  };
  bool any = false;
  for (int part = 1; part <= 3 && !any; ++part)
    for (int r = 1; r <= models(part) && !any; ++r) any = meets(r - 1 + start(part));
  if (!any) NoWords();
  for (int n = 0; n < kDrawLimit; ++n) {
    // The part is drawn before the entry, so a single entry weighs more in a part with few models.
    int part = random(4);
    if (part == 0) continue;
    int r = random(models(part) + 1);
    if (r < 1) continue;
    int i = r - 1 + start(part);
    if (meets(i)) return m[std::size_t(i)];
  }
  NoWords();
}

// The model is not left out by itself; its word has to be in `taken`.
int CGroupWords::Member(const std::vector<AnsiString>& taken) const {
  const CGrupa& g = *record;
  return Draw(g.members, g.memberPart1 + g.memberPart2 + g.memberPart3, taken);
}

int CGroupWords::Other(const std::vector<AnsiString>& taken) const {
  const CGrupa& g = *record;
  return Draw(g.others, g.otherPart1 + g.otherPart2 + g.otherPart3, taken);
}
