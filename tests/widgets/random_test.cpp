// The shared random generator.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "_losowanie.h"

namespace {

TEST(Random, DrawsStayBelowTheBoundAndCoverIt) {
  RandomSeed(12345);
  for (int n : {1, 2, 3, 7, 16, 1000}) {
    std::set<int> seen;
    for (int i = 0; i < 200 * n; ++i) {
      int r = random(n);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, n);
      seen.insert(r);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), n) << n;
  }
}

TEST(Random, ABoundOfZeroOrLessGivesZero) {
  for (int n : {0, -1, -100}) EXPECT_EQ(random(n), 0);
}

TEST(Random, ASeedRepeatsItsSequence) {
  RandomSeed(42);
  std::vector<int> a, b;
  for (int i = 0; i < 50; ++i) a.push_back(random(1000));
  RandomSeed(42);
  for (int i = 0; i < 50; ++i) b.push_back(random(1000));
  EXPECT_EQ(a, b);
  RandomSeed(43);
  std::vector<int> c;
  for (int i = 0; i < 50; ++i) c.push_back(random(1000));
  EXPECT_NE(a, c);
}

TEST(Random, SmallBoundsDoNotCycle) {
  // The low bits of such a generator repeat with a short period; the draws must not.
  RandomSeed(7);
  std::vector<int> draws;
  for (int i = 0; i < 64; ++i) draws.push_back(random(16));
  bool periodic = true;
  for (int i = 16; i < 64; ++i) periodic = periodic && draws[i] == draws[i - 16];
  EXPECT_FALSE(periodic);
  // A fair draw of 15 from 16 (the reaction sounds) lands evenly.
  std::vector<int> count(16);
  for (int i = 0; i < 16000; ++i) ++count[random(16)];
  for (int v = 0; v < 16; ++v) EXPECT_NEAR(count[v], 1000, 150) << v;
}

}  // namespace
