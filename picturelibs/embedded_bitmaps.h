// A table of bitmaps embedded in a shared library at build time (cmake/EmbedBitmaps.cmake).
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

  // Gives the memory pages of every bitmap back to the system, once one has been decoded (the
  // system maps the pages around a read as well). They hold read-only data of the library's
  // file, which is read again from the file when a bitmap is decoded once more.
  void Release() const {
    if (Count == 0) return;
    std::uintptr_t first = UINTPTR_MAX, end = 0;
    for (std::size_t i = 0; i < Count; ++i) {
      first = std::min(first, std::uintptr_t(Items[i].Data));
      end = std::max(end, std::uintptr_t(Items[i].Data) + Items[i].Size);
    }
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    first = first / page * page;
    end = (end + page - 1) / page * page;
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
  }

 private:
  static char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
};

}  // namespace picturelibs

// Declares the table that brisko_embed_bitmaps(... TABLE name ...) defined in this library
// (hidden: it is not exported from the library).
#define BRISKO_EMBEDDED_BITMAPS(name) \
  extern __attribute__((visibility("hidden"))) const picturelibs::EmbeddedBitmapTable name
