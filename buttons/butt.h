// The button picture library: hands out its bitmaps by name.
#pragma once

#include "platform/vcl/graphics.h"
#include "platform/vcl/types.h"

// Puts the library's bitmap of that name, found without regard to case, into `bitmap` (owned
// by the caller) and returns true; returns false and leaves the bitmap untouched when the
// library has no bitmap of that name. A damaged bitmap raises the layer's picture error.
extern "C" __attribute__((visibility("default"))) bool BOtworzBMP(AnsiString name, TBitmap* bitmap);
