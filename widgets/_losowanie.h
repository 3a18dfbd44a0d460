// The program's shared random generator: one 64-bit linear congruential generator.
#pragma once
#include <cstdint>

// A draw below n: 0 to n - 1, each equally likely; 0 when n is 0 or less.
int random(int n);

// Starts the sequence afresh from `seed` (the main menu seeds it from the clock, tests by hand).
void RandomSeed(uint64_t seed);

// Seeds the generator from the current time.
void Randomize();
