// libFuzzer target: the BMP decoder (file and bare bitmap forms) must decode or raise
// EInvalidGraphic, nothing else.
#include <cstddef>
#include <cstdint>

#include "platform/vcl/graphics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TBitmap b;
  try {
    b.LoadFromBmpMemory(data, size);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  // Touch every row so that a wrong size shows up under the address sanitiser.
  unsigned sum = 0;
  for (int y = 0; y < b.Height(); ++y) {
    const uint8_t* row = b.ScanLine(y);
    for (int i = 0; i < b.RowBytes(); ++i) sum += row[i];
  }
  TBitmap target;
  target.SetSize(64, 64);
  target.Canvas()->Draw(-3, -3, &b);
  return int(sum & 0);
}
