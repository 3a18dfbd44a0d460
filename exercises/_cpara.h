// Pairs of words whose pictures belong together, for the associated-pictures exercise, and the
// constant word data of a game.
#pragma once
#include <cstdint>

#include "exercises/_cgrupa.h"

class CPara {
public:
  int32_t level = 0;  // the level word the pair is meant for: 2, 4 or 8
  int32_t wordA = 0;  // rows of WordTable
  int32_t wordB = 0;
};

constexpr int kWordGroupCount = 2;
constexpr int kPairCount = 15;

// Fills both word groups and the fifteen pairs with the game's constant data.
void FillWordPools(CGrupa (&groups)[kWordGroupCount], CPara (&pairs)[kPairCount]);

// Both pools filled, for an owner that holds nothing else of the game (tests, benchmarks).
struct CWordPools {
  CWordPools() { FillWordPools(groups, pairs); }
  CGrupa groups[kWordGroupCount];
  CPara pairs[kPairCount];
};
