// A table of bitmaps embedded in a shared library at build time (cmake/EmbedBitmaps.cmake).
#pragma once

#include <cstddef>
#include <string_view>

namespace picturelibs {

struct EmbeddedBitmap {
  const char* Name;
  const unsigned char* Data;  // a whole BMP file
  std::size_t Size;
};

struct EmbeddedBitmapTable {
  const EmbeddedBitmap* Items;
  std::size_t Count;

  // The bitmap of that name, compared without regard to (ASCII) case; null when none.
  const EmbeddedBitmap* Find(std::string_view name) const {
    for (std::size_t i = 0; i < Count; ++i) {
      std::string_view n = Items[i].Name;
      if (n.size() != name.size()) continue;
      bool same = true;
      for (std::size_t k = 0; k < n.size() && same; ++k) same = Lower(n[k]) == Lower(name[k]);
      if (same) return &Items[i];
    }
    return nullptr;
  }

 private:
  static char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
};

}  // namespace picturelibs

// Declares the table that brisko_embed_bitmaps(... TABLE name ...) defined in this library
// (hidden: it is not exported from the library).
#define BRISKO_EMBEDDED_BITMAPS(name) \
  extern __attribute__((visibility("hidden"))) const picturelibs::EmbeddedBitmapTable name
