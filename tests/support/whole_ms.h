// Layer times compared in whole milliseconds, as the tick count reads them. The difference of
// two times taken as doubles can come out a hair short of a period the clock did keep (999.99..
// for 1000, the test clock's fractions of a millisecond rounded away); counted in whole
// milliseconds from both ends it never does, and a period short by a millisecond still shows.
#pragma once
#include <cmath>
#include <cstdint>

// Whole milliseconds from layer time `from` to layer time `to`.
inline int64_t WholeMsBetween(double from, double to) {
  return static_cast<int64_t>(std::floor(to)) - static_cast<int64_t>(std::floor(from));
}
