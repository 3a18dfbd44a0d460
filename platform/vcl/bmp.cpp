// BMP pictures: a header check of our own (so that nothing large is allocated for a damaged or
// hostile file), then SDL's decoder, then conversion to 24 bits.
#include <SDL.h>

#include <cstring>

#include "platform/vcl/graphics.h"
#include "platform/vcl/picture_files.h"

namespace platform::pictures {
namespace {

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift, so the result doesn't depend on the host's byte order or
// on alignment.
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
void Put16(std::vector<uint8_t>& v, std::size_t at, uint16_t x) {
  v[at] = uint8_t(x);
  v[at + 1] = uint8_t(x >> 8);
}
void Put32(std::vector<uint8_t>& v, std::size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
}

constexpr std::size_t kFileHeader = 14;

// The 12-byte header stores 16-bit sizes and no compression field; the longer ones all begin with
// the 40-byte layout, so two ways of reading are enough.
bool KnownInfoHeader(uint32_t size) {
  return size == 12 || size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

[[noreturn]] void Invalid(const std::string& why) { throw EInvalidGraphic("Bitmap image is not valid (" + why + ")"); }

// Checks everything that decides how much SDL will allocate and read.
void CheckHeader(const uint8_t* data, std::size_t size) {
  // 26 bytes cover the file header and the smallest info header, which makes the reads at offsets
  // 10 and 14 valid before the real header size is known.
  if (size < kFileHeader + 12) Invalid("too short");
  if (data[0] != 'B' || data[1] != 'M') Invalid("no BMP signature");
  const uint32_t offBits = Le32(data + 10);
  const uint32_t infoSize = Le32(data + 14);
  if (!KnownInfoHeader(infoSize)) Invalid("unknown header");
  // From here on every field read through h lies inside the data.
  if (kFileHeader + infoSize > size) Invalid("truncated header");
  int64_t width, height;
  unsigned bpp, compression = 0;
  const uint8_t* h = data + kFileHeader;
  if (infoSize == 12) {
    width = Le16(h + 4);
    height = Le16(h + 6);
    bpp = Le16(h + 10);
  } else {
    width = int32_t(Le32(h + 4));
    height = int32_t(Le32(h + 8));
    bpp = Le16(h + 14);
    compression = Le32(h + 16);
  }
  if (width <= 0 || height == 0) Invalid("no size");
  // A negative height marks rows stored top-down. The 64-bit type lets even -2147483648 be negated
  // without overflow.
  if (height < 0) height = -height;
  CheckPictureSize(width, height);
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) Invalid("bit depth");
  switch (compression) {
    case 0: break;                                       // BI_RGB
    case 1: if (bpp != 8) Invalid("compression"); break;  // BI_RLE8
    case 2: if (bpp != 4) Invalid("compression"); break;  // BI_RLE4
    case 3: if (bpp != 16 && bpp != 32) Invalid("compression"); break;  // BI_BITFIELDS
    default: Invalid("compression");
  }
  if (offBits < kFileHeader + infoSize || offBits > size) Invalid("pixel offset");
  if (compression == 0 || compression == 3) {
    // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes.
    const uint64_t rowBytes = ((uint64_t(width) * bpp + 31) / 32) * 4;
    if (offBits + rowBytes * uint64_t(height) > size) Invalid("truncated");
  } else if (int32_t(Le32(h + 8)) < 0) {
    Invalid("top-down run-length picture");
  }
}

// A bare device-independent bitmap (as a resource holds it) gets its file header.
std::vector<uint8_t> WithFileHeader(const uint8_t* data, std::size_t size) {
  if (size < 12) Invalid("too short");
  const uint32_t infoSize = Le32(data);
  if (!KnownInfoHeader(infoSize) || infoSize > size) Invalid("unknown header");
  uint64_t colours = 0, masks = 0;
  unsigned bpp;
  if (infoSize == 12) {
    bpp = Le16(data + 10);
    // Palette entries take 3 bytes after a 12-byte header and 4 after the longer ones.
    if (bpp <= 8) colours = (uint64_t(1) << bpp) * 3;
  } else {
    bpp = Le16(data + 14);
    const uint32_t used = Le32(data + 32);
    // A count of 0 means the full palette: 16 entries, or 64 bytes, at 4 bits.
    if (bpp <= 8) colours = (used ? std::min<uint64_t>(used, 256) : (uint64_t(1) << bpp)) * 4;
    // Only the 40-byte header has its three 4-byte colour masks after it; the longer headers hold
    // them inside.
    if (infoSize == 40 && Le32(data + 16) == 3) masks = 12;
  }
  // The pixels start after headers, masks and palette: 14 + 40 + 0 + 1024 = 1078 for a full 8-bit
  // palette. CheckHeader later tests this offset against the size.
  const uint64_t offBits = kFileHeader + infoSize + masks + colours;
  std::vector<uint8_t> file(kFileHeader + size);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, uint32_t(file.size()));
  Put32(file, 10, uint32_t(std::min<uint64_t>(offBits, 0xFFFFFFFFu)));
  std::memcpy(file.data() + kFileHeader, data, size);
  return file;
}

}  // namespace

void DecodeBmp(const uint8_t* data, std::size_t size, TBitmap& out) {
  std::vector<uint8_t> withHeader;
  // None of the known header sizes has 'B' as its low byte, so a bare bitmap can't be confused
  // with a complete file.
  if (size >= 2 && data[0] != 'B' && size >= 4 && KnownInfoHeader(Le32(data))) {
    withHeader = WithFileHeader(data, size);
    // data now points into withHeader, which has to outlive the decoding because SDL reads the
    // memory in place.
    data = withHeader.data();
    size = withHeader.size();
  }
  if (size == 0) Invalid("empty");
  CheckHeader(data, size);

  SDL_RWops* rw = SDL_RWFromConstMem(data, int(std::min<std::size_t>(size, 0x7FFFFFFF)));
  if (!rw) Invalid(SDL_GetError());
  // The 1 makes SDL close rw, on failure too, so no path below frees it.
  SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
  if (!loaded) Invalid(SDL_GetError());
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_BGR24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) Invalid(SDL_GetError());
  // An exception while sizing or filling the bitmap would otherwise leak the converted surface.
  try {
    out.SetSize(rgb->w, rgb->h);
    if (SDL_MUSTLOCK(rgb)) SDL_LockSurface(rgb);
    // Copied row by row because the surface's pitch and the bitmap's row length may differ.
    for (int y = 0; y < rgb->h; ++y)
      std::memcpy(out.ScanLine(y), static_cast<const uint8_t*>(rgb->pixels) + std::size_t(y) * rgb->pitch,
                  std::size_t(rgb->w) * 3);
    if (SDL_MUSTLOCK(rgb)) SDL_UnlockSurface(rgb);
  } catch (...) {
    SDL_FreeSurface(rgb);
    throw;
  }
  SDL_FreeSurface(rgb);
}

std::vector<uint8_t> EncodeBmp(const TBitmap& bitmap) {
  const int w = bitmap.Width(), h = bitmap.Height();
  const std::size_t stride = std::size_t(bitmap.RowBytes());
  const std::size_t offBits = kFileHeader + 40;
  // The zero fill also supplies the fields not set below, among them compression 0 (uncompressed)
  // and the palette counts.
  std::vector<uint8_t> file(offBits + stride * std::size_t(h), 0);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, uint32_t(file.size()));
  Put32(file, 10, uint32_t(offBits));
  Put32(file, 14, 40);
  Put32(file, 18, uint32_t(w));
  // A positive height declares bottom-up rows, so the loop below stores row 0 last: with h = 3 it
  // lands at row index 2.
  Put32(file, 22, uint32_t(h));
  Put16(file, 26, 1);
  Put16(file, 28, 24);
  Put32(file, 34, uint32_t(stride * std::size_t(h)));
  Put32(file, 38, 2835);  // 72 dpi
  Put32(file, 42, 2835);
  for (int y = 0; y < h; ++y)  // bottom-up rows
    std::memcpy(file.data() + offBits + std::size_t(h - 1 - y) * stride, bitmap.ScanLine(y), stride);
  return file;
}

}  // namespace platform::pictures
