/*
 * Finds an embedded bitmap by name and loads it into the caller's bitmap before the set is
 * released.
 */
#include "buttons/butt.h"

#include "picturelibs/embedded_bitmaps.h"

BRISKO_EMBEDDED_BITMAPS(ButtBitmaps);

extern "C" bool BOtworzBMP(AnsiString name, TBitmap* bitmap) {
  const picturelibs::EmbeddedBitmap* found = ButtBitmaps.Find(name.str());
  if (!found || !bitmap) return false;
  bitmap->LoadFromBmpMemory(found->Data, found->Size);
  ButtBitmaps.Release();
  return true;
}
