/*
 * Finds a picture by name in the embedded table, decodes it into the caller's bitmap and releases
 * the table's pages.
 */
#include "picturelibs/kamdel.h"

#include "picturelibs/embedded_bitmaps.h"

BRISKO_EMBEDDED_BITMAPS(kamdel_pictures);

bool OtworzBMP(AnsiString Name, TBitmap* Bitmap) {
  if (!Bitmap) return false;
  const picturelibs::EmbeddedBitmap* b = kamdel_pictures.Find(Name.str());
  if (!b) return false;
  Bitmap->LoadFromBmpMemory(b->Data, b->Size);
  kamdel_pictures.Release();
  return true;
}
