// The byte-approach step shared by the fade-in and the cross-fade.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "_przenikanie.h"

namespace {

// The value of a byte after `passes` steps of `step` toward `target`.
int After(int start, int target, int step, int passes) {
  uint8_t b = static_cast<uint8_t>(start);
  const uint8_t t = static_cast<uint8_t>(target);
  for (int i = 0; i < passes; ++i) ApproachBytes(&b, &t, 1, step);
  return b;
}

TEST(ApproachBytes, StepsTowardTheTargetAndLandsOnIt) {
  struct Case {
    int start, target, step, passes, expected;
  } cases[] = {
      {0, 255, 2, 40, 80},     // rises by 2 a pass
      {200, 0, 2, 40, 120},    // falls by 2 a pass
      {254, 255, 2, 1, 255},   // 1 below: lands in the first pass
      {1, 0, 2, 1, 0},         // 1 above likewise
      {253, 255, 2, 1, 255},   // exactly one step away
      {100, 100, 2, 40, 100},  // equal: never changes
      {0, 0, 2, 1, 0},
      {255, 255, 4, 3, 255},
      {0, 255, 4, 40, 160},    // the cross-fade's step
      {10, 13, 4, 1, 13},
      {255, 0, 4, 64, 0},
      {0, 255, 2, 128, 255},   // reached and kept
  };
  for (const Case& c : cases)
    EXPECT_EQ(After(c.start, c.target, c.step, c.passes), c.expected)
        << c.start << " -> " << c.target << " step " << c.step << " x" << c.passes;
}

TEST(ApproachBytes, WorksOnEveryByteOfARowAndNoFurther) {
  std::vector<uint8_t> row = {0, 10, 255, 7, 128, 99, 42};
  const std::vector<uint8_t> target = {255, 9, 0, 7, 130, 0, 0};
  ApproachBytes(row.data(), target.data(), 6, 2);
  EXPECT_EQ(row, (std::vector<uint8_t>{2, 9, 253, 7, 130, 97, 42}));
}

TEST(ApproachBytes, EveryStartReachesEveryTargetMonotonically) {
  for (int step : {2, 4})
    for (int s = 0; s < 256; s += 5)
      for (int t = 0; t < 256; t += 3) {
        uint8_t b = uint8_t(s);
        const uint8_t tt = uint8_t(t);
        int distance = std::abs(s - t);
        for (int pass = 0; pass < 200 && b != tt; ++pass) {
          ApproachBytes(&b, &tt, 1, step);
          int d = std::abs(int(b) - t);
          ASSERT_EQ(d, std::max(0, distance - step)) << s << "->" << t;
          distance = d;
        }
        ASSERT_EQ(b, tt);
      }
}

}  // namespace
