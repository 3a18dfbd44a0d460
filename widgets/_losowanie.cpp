#include "_losowanie.h"

#include <ctime>

namespace {
uint64_t state = 0x853c49e6748fea9bULL;
}

int random(int n) {
  if (n <= 0) return 0;
  state = state * 6364136223846793005ULL + 1442695040888963407ULL;
  // The high bits of a power-of-two LCG are the good ones; scale them into [0, n).
  uint64_t high = state >> 32;
  return static_cast<int>((high * static_cast<uint64_t>(n)) >> 32);
}

void RandomSeed(uint64_t seed) { state = seed; }

void Randomize() { RandomSeed(static_cast<uint64_t>(std::time(nullptr))); }
