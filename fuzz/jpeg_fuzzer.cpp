// libFuzzer target: the JPEG decoder must decode or raise EInvalidGraphic, nothing else.
#include <cstddef>
#include <cstdint>

#include "platform/vcl/graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TJPEGImage j;
  try {
    j.LoadFromMemory(data, size);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  TBitmap b;
  b.Assign(&j);
  unsigned sum = 0;
  for (int y = 0; y < b.Height(); ++y) {
    const uint8_t* row = b.ScanLine(y);
    for (int i = 0; i < b.RowBytes(); ++i) sum += row[i];
  }
  return int(sum & 0);
}
