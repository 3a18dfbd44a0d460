// The picture library pow: the enlarged pictures of the tiles, in two sets (names ending in
// "_s" and "_b"), under the same names as in Kamdel.
#pragma once

#include "platform/vcl/graphics.h"
#include "platform/vcl/types.h"

// Puts the picture called Name (compared without regard to case) into Bitmap and returns
// true; returns false and leaves Bitmap untouched when there is no such picture.
// Transparent and TransparentColor of Bitmap are kept.
bool OtworzPowBMP(AnsiString Name, TBitmap* Bitmap);
