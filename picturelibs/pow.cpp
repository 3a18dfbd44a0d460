/*
 * Decodes a named picture from its own embedded table into the caller's bitmap, then releases the
 * table's pages.
 */
#include "picturelibs/pow.h"

#include "picturelibs/embedded_bitmaps.h"

BRISKO_EMBEDDED_BITMAPS(pow_pictures);

bool OtworzPowBMP(AnsiString Name, TBitmap* Bitmap) {
  if (!Bitmap) return false;
  const picturelibs::EmbeddedBitmap* b = pow_pictures.Find(Name.str());
  if (!b) return false;
  Bitmap->LoadFromBmpMemory(b->Data, b->Size);
  pow_pictures.Release();
  return true;
}
