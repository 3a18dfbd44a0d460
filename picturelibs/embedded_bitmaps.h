// A table of bitmaps embedded in a shared library at build time (cmake/EmbedBitmaps.cmake).
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace picturelibs {

struct EmbeddedBitmap {
  const char* Name;
  const unsigned char* Data;  // a whole BMP file
  std::size_t Size;

  // Gives the memory pages of the file back to the system once it has been decoded. They hold
  // read-only data of the library's file (its neighbours' too, at the ends), which is read
  // again from the file when it is needed once more.
  void Release() const {
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = std::uintptr_t(Data) / page * page;
    const std::uintptr_t to = (std::uintptr_t(Data) + Size + page - 1) / page * page;
    if (Size > 0) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  }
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
