// The masked draw shared by the buttons, task symbols, road ends and the vehicle.
#pragma once

#include "platform/vcl/graphics.h"

// Draws `picture` at (x, y) through `mask`: the mask (white inside the shape, black outside) is
// ORed in, then the picture (white outside the shape) ANDed over it; the canvas is left in
// SRCCOPY. Either bitmap may be null, and then is skipped.
void MaskedDraw(TCanvas* canvas, int x, int y, TBitmap* mask, TBitmap* picture);
