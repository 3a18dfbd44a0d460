// Inside the picture code: whole-file reads and writes through the path mapping, and the
// decoders the fuzz targets call directly.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/types.h"

class TBitmap;

namespace platform::pictures {

// Largest picture file read (bigger ones are refused as invalid pictures).
constexpr std::size_t kMaxFileBytes = std::size_t(300) * 1024 * 1024;

// Reads the whole file; EFOpenError when it is missing, not a regular file or unreadable,
// EInvalidGraphic when it is larger than kMaxFileBytes.
std::vector<uint8_t> ReadFile(const AnsiString& fileName);
// Writes data as the file; EFOpenError on any failure.
void WriteFile(const AnsiString& fileName, const std::vector<uint8_t>& data);

// Decode into out (width, height, rows of TBitmap's layout); throw EInvalidGraphic.
void DecodeBmp(const uint8_t* data, std::size_t size, TBitmap& out);
void DecodeJpeg(const uint8_t* data, std::size_t size, TBitmap& out);
std::vector<uint8_t> EncodeBmp(const TBitmap& bitmap);
std::vector<uint8_t> EncodeJpeg(const TBitmap& bitmap, int quality);

}  // namespace platform::pictures
