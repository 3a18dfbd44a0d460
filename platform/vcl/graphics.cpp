/*
 * Holds the pixel work behind bitmaps, canvases and JPEG pictures. Files are read whole into
 * memory, decoded into a temporary bitmap and moved into place only on success, so a failed load
 * changes nothing. Canvas copies and draws are clipped and combined row by row in Blit, except for
 * a whole-picture copy, which MirrorFrom can reduce to the rows that changed. That shortcut
 * depends on the generation counters, so code that writes pixels must get its pointer from the
 * writable ScanLine or Bits, or replace the buffer through TakePixels.
 */
#include "platform/vcl/graphics.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/vcl/picture_files.h"
#include "platform/win/paths.h"

namespace platform {

void CheckPictureSize(int64_t width, int64_t height) {
  // The sides are checked as well as the 64-bit product: 32768 x 2048 is exactly the pixel limit
  // and passes, 32768 x 2049 throws.
  if (width < 0 || height < 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      width * height > kMaxPicturePixels) {
    throw EInvalidGraphic("Picture too large: " + std::to_string(width) + " x " + std::to_string(height));
  }
}

namespace pictures {

std::vector<uint8_t> ReadFile(const AnsiString& fileName) {
  const std::string path = MapPath(fileName.str());
  std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (!f) throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
  struct stat st;
  // Opening a directory for reading can succeed, and a pipe has no useful size, so only regular
  // files go on to the allocation by st_size.
  if (::fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    throw EFOpenError("Cannot open file \"" + fileName + "\". Not a file");
  }
  if (std::size_t(st.st_size) > kMaxFileBytes) {
    std::fclose(f);
    throw EInvalidGraphic("Picture file too large: \"" + fileName + "\"");
  }
  std::vector<uint8_t> data(std::size_t(st.st_size));
  const std::size_t got = data.empty() ? 0 : std::fread(data.data(), 1, data.size(), f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) throw EFOpenError("Cannot read file \"" + fileName + "\"");
  // If the file became shorter after fstat, the result shrinks to the bytes really read.
  data.resize(got);
  return data;
}

void WriteFile(const AnsiString& fileName, const std::vector<uint8_t>& data) {
  const std::string path = MapPath(fileName.str());
  std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
  if (!f) throw EFOpenError("Cannot create file \"" + fileName + "\". " + std::strerror(errno));
  const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // Buffered bytes may fail to reach the disk only at fclose, so its result counts too. It stands
  // first in the condition so that the file is closed even after a short write.
  if (std::fclose(f) != 0 || !ok) throw EFOpenError("Cannot write file \"" + fileName + "\"");
}

}  // namespace pictures
}  // namespace platform

namespace {

// Rounds the row up to a multiple of 4: width 5 gives 15 + 3 = 18, masked to 16; width 4 gives 12
// + 3 = 15, masked to 12.
int RowBytesFor(int width) { return (width * 3 + 3) & ~3; }

// 16 bytes at a time (the compiler turns these into vector loads and stores).
using Block = uint8_t __attribute__((vector_size(16)));

// The memcpy calls allow rows that start at any address. For n = 30 one block handles 16 bytes and
// the last loop the other 14.
void OrBytes(uint8_t* d, const uint8_t* s, std::size_t n) {
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    Block a, b;
    std::memcpy(&a, d + i, 16);
    std::memcpy(&b, s + i, 16);
    a |= b;
    std::memcpy(d + i, &a, 16);
  }
  for (; i < n; ++i) d[i] |= s[i];
}

// White source bytes (0xFF) leave the destination as it is and black ones (0) clear it, so a mask
// drawn this way cuts a hole that an OR can then fill.
void AndBytes(uint8_t* d, const uint8_t* s, std::size_t n) {
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    Block a, b;
    std::memcpy(&a, d + i, 16);
    std::memcpy(&b, s + i, 16);
    a &= b;
    std::memcpy(d + i, &a, 16);
  }
  for (; i < n; ++i) d[i] &= s[i];
}

void KeyedCopy(uint8_t* d, const uint8_t* s, std::size_t pixels, TColor key) {
  // Needed because the code after the loop reads a last pixel unconditionally.
  if (pixels == 0) return;
  // All but the last pixel are read 4 bytes at a time (the fourth byte belongs to the next one).
  static_assert(std::endian::native == std::endian::little);
  // Packed in the order a little-endian load sees blue, green and red in memory: pure red becomes
  // 0xFF0000.
  const uint32_t k = uint32_t(GetBValue(key)) | (uint32_t(GetGValue(key)) << 8) | (uint32_t(GetRValue(key)) << 16);
  for (std::size_t i = 0; i + 1 < pixels; ++i, d += 3, s += 3) {
    uint32_t v;
    std::memcpy(&v, s, 4);
    if ((v & 0xFFFFFF) != k) std::memcpy(d, s, 3);
  }
  // The last pixel is compared byte by byte. In a row of 4 pixels it starts at byte 9, so a 4-byte
  // read would touch byte 12, past the row and, in the bottom row, past the buffer.
  if (s[0] != GetBValue(key) || s[1] != GetGValue(key) || s[2] != GetRValue(key)) std::memcpy(d, s, 3);
}

enum class Op { Copy, Or, And, Keyed };

// Combines the w x h block of src at (sx, sy) into dst at (dx, dy), clipped to both pictures.
void Blit(TBitmap& dst, int64_t dx, int64_t dy, const TBitmap& src, int64_t sx, int64_t sy, int64_t w, int64_t h,
          Op op, TColor key) {
  if (w <= 0 || h <= 0) return;
  // Cuts off what lies left of either picture and moves both origins together. With dx = -5, sx =
  // 2 and w = 10 the cut is 5, giving dx = 0, sx = 7 and w = 5. The 64-bit values keep extreme int
  // coordinates from overflowing.
  int64_t cut = std::max<int64_t>({0, -dx, -sx});
  dx += cut, sx += cut, w -= cut;
  cut = std::max<int64_t>({0, -dy, -sy});
  dy += cut, sy += cut, h -= cut;
  w = std::min<int64_t>({w, dst.Width() - dx, src.Width() - sx});
  h = std::min<int64_t>({h, dst.Height() - dy, src.Height() - sy});
  // A block entirely outside one picture has a zero or negative size by now and must not reach the
  // size_t conversions below.
  if (w <= 0 || h <= 0) return;

  // A copy within one picture reads from a snapshot of the source block.
  TBitmap snapshot;
  const TBitmap* from = &src;
  // Without the snapshot, overlapping rows would be overwritten before they are read, and memcpy
  // does not allow overlap within a row.
  if (&dst == &src) {
    snapshot.SetSize(int(w), int(h));
    for (int64_t y = 0; y < h; ++y)
      std::memcpy(snapshot.ScanLine(int(y)), src.ScanLine(int(sy + y)) + sx * 3, std::size_t(w) * 3);
    from = &snapshot;
    sx = sy = 0;
  }
  const std::size_t bytes = std::size_t(w) * 3;
  for (int64_t y = 0; y < h; ++y) {
    // The writable ScanLine marks just the destination rows as changed; the source is read through
    // a const pointer and keeps its generations.
    uint8_t* d = dst.ScanLine(int(dy + y)) + dx * 3;
    const uint8_t* s = from->ScanLine(int(sy + y)) + sx * 3;
    switch (op) {
      case Op::Copy: std::memcpy(d, s, bytes); break;
      case Op::Or: OrBytes(d, s, bytes); break;
      case Op::And: AndBytes(d, s, bytes); break;
      case Op::Keyed: KeyedCopy(d, s, std::size_t(w), key); break;
    }
  }
}

Op OpFor(int copyMode) {
  switch (copyMode) {
    case SRCPAINT: return Op::Or;
    case SRCAND: return Op::And;
    // Any mode other than SRCPAINT and SRCAND is treated as a plain copy.
    default: return Op::Copy;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TBitmap

namespace {
// Starts at 1 so that the initial mirrorOf_ of 0 matches no bitmap. Relaxed order is enough, since
// threads need only distinct numbers.
std::atomic<uint64_t> nextBitmapId{1};
}

TBitmap::TBitmap() : id_(nextBitmapId.fetch_add(1, std::memory_order_relaxed)) {}
TBitmap::~TBitmap() = default;

void TBitmap::Reallocate(int width, int height, bool keep) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Throws before any member is changed, which is what leaves the bitmap as it was.
  platform::CheckPictureSize(width, height);
  if (width == width_ && height == height_) return;
  const int stride = RowBytesFor(width);
  // 0xFF in all three channels makes new area white.
  std::vector<uint8_t> pixels(std::size_t(stride) * std::size_t(height), 0xFF);
  if (width > 0 && stride > width * 3) {
    // Row padding stays zero.
    for (int y = 0; y < height; ++y)
      std::memset(pixels.data() + std::size_t(y) * stride + std::size_t(width) * 3, 0,
                  std::size_t(stride - width * 3));
  }
  // Copies only pixel bytes, never old padding. Going from width 5 to 6 changes the stride from 16
  // to 20: 15 bytes per row are kept, bytes 15 to 17 stay white and 18 to 19 stay zero.
  if (keep && !pixels_.empty() && !pixels.empty()) {
    const int w = std::min(width, width_), h = std::min(height, height_);
    for (int y = 0; y < h; ++y)
      std::memcpy(pixels.data() + std::size_t(y) * stride, pixels_.data() + std::size_t(y) * stride_,
                  std::size_t(w) * 3);
  }
  TakePixels(width, height, std::move(pixels));
}

// The buffer must already hold height rows of RowBytesFor(width) bytes; nothing here checks or
// resizes it.
void TBitmap::TakePixels(int width, int height, std::vector<uint8_t>&& pixels) {
  width_ = width;
  height_ = height;
  stride_ = RowBytesFor(width);
  pixels_ = std::move(pixels);
  if (width_ == 0 || height_ == 0) pixels_.clear();
  // All rows share one new generation, so a reader sees the whole picture as changed. The list has
  // height entries even when the width is 0, which keeps Touch within range for such a bitmap.
  rowGen_.assign(std::size_t(height_), ++gen_);
}

void TBitmap::SetWidth(int Width) { Reallocate(Width, height_, true); }
void TBitmap::SetHeight(int Height) { Reallocate(width_, Height, true); }
void TBitmap::SetSize(int Width, int Height) { Reallocate(Width, Height, true); }

uint8_t* TBitmap::ScanLine(int Row) {
  if (Row < 0 || Row >= height_) throw EInvalidGraphic("Scan line index out of range");
  // Counted when the pointer is handed out, not when it is used. A write through a pointer kept
  // past a later MirrorFrom would go unnoticed and that row would be skipped.
  Touch(Row);
  return pixels_.empty() ? nullptr : pixels_.data() + std::size_t(Row) * stride_;
}

uint8_t* TBitmap::Bits() {
  if (pixels_.empty()) return nullptr;
  rowGen_.assign(rowGen_.size(), ++gen_);
  return pixels_.data();
}

bool TBitmap::MirrorFrom(const TBitmap& src) {
  if (&src == this || src.width_ != width_ || src.height_ != height_ || pixels_.empty()) return false;
  // Rows may be skipped only if the last mirror came from this same source and nothing has written
  // here since.
  const bool known = mirrorOf_ == src.id_ && mirrorOwnGen_ == gen_;
  const std::size_t bytes = std::size_t(width_) * 3;
  for (int y = 0; y < height_; ++y) {
    // If the last mirror saw the source at generation 40 and row 7 was then written as 41, only
    // row 7 gets past this test.
    if (known && src.rowGen_[std::size_t(y)] <= mirrorSrcGen_) continue;
    // A row written with what it already held stays unchanged here.
    const uint8_t* from = src.ScanLine(y);
    // Calling the writable ScanLine only for rows that differ keeps unchanged rows from looking
    // new to whoever reads this bitmap's generations.
    if (std::memcmp(pixels_.data() + std::size_t(y) * stride_, from, bytes) != 0) std::memcpy(ScanLine(y), from, bytes);
  }
  mirrorOf_ = src.id_;
  mirrorSrcGen_ = src.gen_;
  // Must be read after the loop, because each copied row has raised gen_.
  mirrorOwnGen_ = gen_;
  return true;
}

const uint8_t* TBitmap::ScanLine(int Row) const {
  if (Row < 0 || Row >= height_) throw EInvalidGraphic("Scan line index out of range");
  return pixels_.empty() ? nullptr : pixels_.data() + std::size_t(Row) * stride_;
}

void TBitmap::Assign(const TGraphic* Source) {
  if (Source == this) return;
  const TBitmap* src = nullptr;
  if (const auto* b = dynamic_cast<const TBitmap*>(Source)) src = b;
  else if (const auto* j = dynamic_cast<const TJPEGImage*>(Source)) src = &j->Bitmap();
  else if (Source) throw EInvalidGraphic("Cannot assign this picture to a bitmap");
  // A null Source fails both casts without throwing and ends up here.
  if (!src) {
    TakePixels(0, 0, {});
    return;
  }
  // Copied before any member changes, so a failed allocation leaves the old picture whole.
  std::vector<uint8_t> copy = src->pixels_;
  TakePixels(src->width_, src->height_, std::move(copy));
}

void TBitmap::LoadFromFile(const AnsiString& FileName) {
  const std::vector<uint8_t> data = platform::pictures::ReadFile(FileName);
  TBitmap decoded;
  try {
    platform::pictures::DecodeBmp(data.data(), data.size(), decoded);
  } catch (const EInvalidGraphic& e) {
    // The decoder sees only bytes, so the file name is added to its message here.
    throw EInvalidGraphic("\"" + FileName + "\": " + e.Message);
  }
  TakePixels(decoded.width_, decoded.height_, std::move(decoded.pixels_));
}

void TBitmap::LoadFromBmpMemory(const void* Data, std::size_t Size) {
  TBitmap decoded;
  // A null pointer counts as zero bytes, whatever Size says.
  platform::pictures::DecodeBmp(static_cast<const uint8_t*>(Data), Data ? Size : 0, decoded);
  TakePixels(decoded.width_, decoded.height_, std::move(decoded.pixels_));
}

void TBitmap::SaveToFile(const AnsiString& FileName) const {
  platform::pictures::WriteFile(FileName, platform::pictures::EncodeBmp(*this));
}

std::vector<uint8_t> TBitmap::SaveToBmpMemory() const { return platform::pictures::EncodeBmp(*this); }

// ---------------------------------------------------------------------------------------------
// TCanvas

TColor TCanvas::Pixel(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= bitmap_->Width() || Y >= bitmap_->Height()) return clNone;
  // The cast selects the read-only ScanLine. The writable one would mark the row as changed on
  // every read and defeat the row skipping in MirrorFrom.
  const uint8_t* p = static_cast<const TBitmap*>(bitmap_)->ScanLine(Y) + std::size_t(X) * 3;
  return RGB(p[2], p[1], p[0]);
}

void TCanvas::SetPixel(int X, int Y, TColor Color) {
  if (X < 0 || Y < 0 || X >= bitmap_->Width() || Y >= bitmap_->Height()) return;
  uint8_t* p = bitmap_->ScanLine(Y) + std::size_t(X) * 3;
  p[0] = GetBValue(Color);
  p[1] = GetGValue(Color);
  p[2] = GetRValue(Color);
}

void TCanvas::FillRect(const TRect& R) {
  const int l = std::max(R.Left, 0), t = std::max(R.Top, 0);
  const int r = std::min(R.Right, bitmap_->Width()), b = std::min(R.Bottom, bitmap_->Height());
  if (l >= r || t >= b) return;
  const TColor c = Brush->Color;
  // Only the first row is built pixel by pixel; the others are copied from it. The pointer stays
  // valid because ScanLine never reallocates.
  uint8_t* first = bitmap_->ScanLine(t) + std::size_t(l) * 3;
  for (int x = 0; x < r - l; ++x) {
    first[x * 3 + 0] = GetBValue(c);
    first[x * 3 + 1] = GetGValue(c);
    first[x * 3 + 2] = GetRValue(c);
  }
  for (int y = t + 1; y < b; ++y)
    std::memcpy(bitmap_->ScanLine(y) + std::size_t(l) * 3, first, std::size_t(r - l) * 3);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Src, const TRect& Source) {
  if (!Src) return;
  TBitmap& src = *Src->bitmap_;
  // Taken when both rectangles start at the origin and cover the source. MirrorFrom then requires
  // equal sizes and two different bitmaps; when it declines, the general path below does the copy.
  if (CopyMode == SRCCOPY && Dest.Left == 0 && Dest.Top == 0 && Source.Left == 0 && Source.Top == 0 &&
      Dest.Right >= src.Width() && Source.Right >= src.Width() && Dest.Bottom >= src.Height() &&
      Source.Bottom >= src.Height() && bitmap_->MirrorFrom(src))
    return;
  // Widened before subtracting, since the distance between two int edges can exceed int.
  const int64_t w = std::min<int64_t>(int64_t(Dest.Right) - Dest.Left, int64_t(Source.Right) - Source.Left);
  const int64_t h = std::min<int64_t>(int64_t(Dest.Bottom) - Dest.Top, int64_t(Source.Bottom) - Source.Top);
  Blit(*bitmap_, Dest.Left, Dest.Top, *Src->bitmap_, Source.Left, Source.Top, w, h, OpFor(CopyMode), 0);
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
  if (const auto* b = dynamic_cast<const TBitmap*>(Graphic)) {
    // Transparent takes precedence over CopyMode, and only the low three bytes of TransparentColor
    // form the key. A null or other kind of graphic draws nothing.
    Blit(*bitmap_, X, Y, *b, 0, 0, b->Width(), b->Height(), b->Transparent ? Op::Keyed : OpFor(CopyMode),
         b->TransparentColor & 0xFFFFFF);
  } else if (const auto* j = dynamic_cast<const TJPEGImage*>(Graphic)) {
    const TBitmap& p = j->Bitmap();
    Blit(*bitmap_, X, Y, p, 0, 0, p.Width(), p.Height(), Op::Copy, 0);
  }
}

// ---------------------------------------------------------------------------------------------
// TJPEGImage

TJPEGImage::TJPEGImage() : bitmap_(std::make_unique<TBitmap>()) {}
TJPEGImage::~TJPEGImage() = default;
int TJPEGImage::Width() const { return bitmap_->Width(); }
int TJPEGImage::Height() const { return bitmap_->Height(); }

void TJPEGImage::LoadFromFile(const AnsiString& FileName) {
  const std::vector<uint8_t> data = platform::pictures::ReadFile(FileName);
  auto decoded = std::make_unique<TBitmap>();
  try {
    platform::pictures::DecodeJpeg(data.data(), data.size(), *decoded);
  } catch (const EInvalidGraphic& e) {
    throw EInvalidGraphic("\"" + FileName + "\": " + e.Message);
  }
  // Replaces the bitmap object itself, so a reference obtained from Bitmap() before a successful
  // load is no longer valid.
  bitmap_ = std::move(decoded);
}

void TJPEGImage::LoadFromMemory(const void* Data, std::size_t Size) {
  auto decoded = std::make_unique<TBitmap>();
  platform::pictures::DecodeJpeg(static_cast<const uint8_t*>(Data), Data ? Size : 0, *decoded);
  bitmap_ = std::move(decoded);
}

void TJPEGImage::SaveToFile(const AnsiString& FileName) const {
  // Encoding finishes before WriteFile opens the file, so an encoding error leaves an existing
  // file untouched.
  platform::pictures::WriteFile(FileName, SaveToMemory());
}

std::vector<uint8_t> TJPEGImage::SaveToMemory() const {
  return platform::pictures::EncodeJpeg(*bitmap_, CompressionQuality);
}

void TJPEGImage::Assign(const TGraphic* Source) {
  if (Source == this) return;
  // Built separately before the old bitmap is released, so assigning from this picture's own
  // Bitmap() works and an unsupported source changes nothing.
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(Source);
  bitmap_ = std::move(copy);
}
