/*
 * Whitens the shape on the canvas, then ANDs the picture in, keeping pixels outside.
 */
#include "_rysowanie.h"

void MaskedDraw(TCanvas* canvas, int x, int y, TBitmap* mask, TBitmap* picture) {
  if (!canvas) return;
  canvas->CopyMode = SRCPAINT;
  if (mask) canvas->Draw(x, y, mask);
  canvas->CopyMode = SRCAND;
  if (picture) canvas->Draw(x, y, picture);
  canvas->CopyMode = SRCCOPY;
}
