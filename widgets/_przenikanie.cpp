#include "_przenikanie.h"

void ApproachBytes(uint8_t* bytes, const uint8_t* target, std::size_t count, int step) {
  // Branch-free so that the compiler can work on many bytes at once.
  for (std::size_t i = 0; i < count; ++i) {
    int b = bytes[i];
    int t = target[i];
    int up = b + step < t ? b + step : t;
    int down = b - step > t ? b - step : t;
    bytes[i] = static_cast<uint8_t>(t > b ? up : down);
  }
}
