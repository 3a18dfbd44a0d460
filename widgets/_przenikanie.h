// The byte-approach step of the fades: every byte moves toward its target by a fixed step and
// lands on it when it is closer than that.
#pragma once
#include <cstddef>
#include <cstdint>

// For each of the `count` bytes: when the target is greater, the byte rises by `step`, or
// becomes the target when it is less than `step` below it; when the target is smaller, it
// falls likewise; an equal byte stays. `step` is 1 to 255.
void ApproachBytes(uint8_t* bytes, const uint8_t* target, std::size_t count, int step);
