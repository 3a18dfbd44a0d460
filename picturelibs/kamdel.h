// The picture library Kamdel: the pictures of the letter, digit, number-word and sign tiles
// and the four coloured frames, in two sets (names ending in "_s" and "_b").
#pragma once

#include "platform/vcl/graphics.h"
#include "platform/vcl/types.h"

// Puts the picture called Name (compared without regard to case) into Bitmap and returns
// true; returns false and leaves Bitmap untouched when there is no such picture.
// Transparent and TransparentColor of Bitmap are kept.
bool OtworzBMP(AnsiString Name, TBitmap* Bitmap);
