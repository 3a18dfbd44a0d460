// What the word-group tests share: the exercise board with its owner and pools, and the words of
// the pools' record 0 by name.
#pragma once
#include <set>
#include <string>

#include "../level1a/support.h"
#include "widgets/_ckarta.h"
#include "widgets/_cslowo.h"

namespace groupstest {

// The members and the other words of the game's word group, as names.
inline const std::set<std::string> kMembers = {"warzywa", "gruszka", "jabluszko", "jezyna",
                                               "orzech"};
inline const std::set<std::string> kOthers = {"maszt", "koszula", "kapelusz", "pozar",
                                              "filizanka"};

inline std::string Name(int row) { return std::string(WordTable[row].word); }
inline std::string Name(const CKarta* c) { return std::string(c->Word().word); }

class GroupBoard : public level1a::ExerciseBoard {
protected:
  // A word-group exercise of type E with the level word and mask.
  template <class E>
  std::unique_ptr<E> Make(int levelWord = 2, int mask = 4) {
    return std::make_unique<E>(display(), background(), scene(), vehicle.get(),
                               CWybor(1, int16_t(levelWord), int16_t(mask)), owner.get());
  }
  // The pixels of `r` on the display, row by row.
  std::vector<TColor> Pixels(const TRect& r) {
    std::vector<TColor> p;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) p.push_back(display()->Pixel(x, y));
    return p;
  }
};

}  // namespace groupstest
