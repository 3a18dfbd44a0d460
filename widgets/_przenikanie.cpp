/*
 * Moves bytes toward their targets, 16 at a time and the rest singly, with one shared rule.
 */
#include "_przenikanie.h"

#include <cstring>

namespace {

// The same rule on one byte and on 16 bytes at once (byte-wide, branch-free).
template <class T>
inline T Approach(T b, T t, T s, T max, T zero) {
  // Testing against max - s first avoids wrapping past 255: 254 + 2 with target 255 becomes 255,
  // not 0.
  const T raised = b > max - s ? max : b + s;
  const T lowered = b < s ? zero : b - s;
  const T up = raised < t ? raised : t;
  const T down = lowered > t ? lowered : t;
  // Equal bytes take the down branch, where the target stops them.
  return t > b ? up : down;
}

using Bytes16 = uint8_t __attribute__((vector_size(16)));

}  // namespace

void ApproachBytes(uint8_t* bytes, const uint8_t* target, std::size_t count, int step) {
  const uint8_t s = static_cast<uint8_t>(step);
  std::size_t i = 0;
  const Bytes16 s16 = Bytes16{} + s, max16 = Bytes16{} + uint8_t(255), zero16 = Bytes16{};
  for (; i + 16 <= count; i += 16) {
    Bytes16 b, t;
    std::memcpy(&b, bytes + i, 16);
    std::memcpy(&t, target + i, 16);
    b = Approach(b, t, s16, max16, zero16);
    std::memcpy(bytes + i, &b, 16);
  }
  for (; i < count; ++i) bytes[i] = Approach<uint8_t>(bytes[i], target[i], s, 255, 0);
}
