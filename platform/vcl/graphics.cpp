#include "platform/vcl/graphics.h"

#include <algorithm>
#include <cstring>

namespace platform {

void CheckPictureSize(int64_t width, int64_t height) {
  if (width < 0 || height < 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      width * height > kMaxPicturePixels) {
    throw EInvalidGraphic("Picture too large: " + std::to_string(width) + " x " + std::to_string(height));
  }
}

}  // namespace platform

namespace {

int RowBytesFor(int width) { return (width * 3 + 3) & ~3; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// TBitmap

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

void TBitmap::Reallocate(int width, int height, bool keep) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  platform::CheckPictureSize(width, height);
  if (width == width_ && height == height_) return;
  const int stride = RowBytesFor(width);
  std::vector<uint8_t> pixels(std::size_t(stride) * std::size_t(height), 0xFF);
  if (width > 0) {
    // Row padding stays zero.
    for (int y = 0; y < height; ++y)
      std::memset(pixels.data() + std::size_t(y) * stride + std::size_t(width) * 3, 0, std::size_t(stride - width * 3));
  }
  if (keep) {
    const int w = std::min(width, width_), h = std::min(height, height_);
    for (int y = 0; y < h; ++y)
      std::memcpy(pixels.data() + std::size_t(y) * stride, pixels_.data() + std::size_t(y) * stride_, std::size_t(w) * 3);
  }
  TakePixels(width, height, std::move(pixels));
}

void TBitmap::TakePixels(int width, int height, std::vector<uint8_t>&& pixels) {
  width_ = width;
  height_ = height;
  stride_ = RowBytesFor(width);
  pixels_ = std::move(pixels);
  if (width_ == 0 || height_ == 0) pixels_.clear();
}

void TBitmap::SetWidth(int Width) { Reallocate(Width, height_, true); }
void TBitmap::SetHeight(int Height) { Reallocate(width_, Height, true); }
void TBitmap::SetSize(int Width, int Height) { Reallocate(Width, Height, true); }

uint8_t* TBitmap::ScanLine(int Row) {
  if (Row < 0 || Row >= height_ || width_ == 0) throw EInvalidGraphic("Scan line index out of range");
  return pixels_.data() + std::size_t(Row) * stride_;
}

const uint8_t* TBitmap::ScanLine(int Row) const { return const_cast<TBitmap*>(this)->ScanLine(Row); }

void TBitmap::Assign(const TGraphic* Source) {
  if (Source == this) return;
  const TBitmap* src = nullptr;
  if (const auto* b = dynamic_cast<const TBitmap*>(Source)) src = b;
  else if (const auto* j = dynamic_cast<const TJPEGImage*>(Source)) src = &j->Bitmap();
  else if (Source) throw EInvalidGraphic("Cannot assign this picture to a bitmap");
  if (!src) {
    TakePixels(0, 0, {});
    return;
  }
  std::vector<uint8_t> copy = src->pixels_;
  TakePixels(src->width_, src->height_, std::move(copy));
}

void TBitmap::LoadFromFile(const AnsiString& FileName) {
  throw EFOpenError("Cannot open file \"" + FileName + "\"");
}

void TBitmap::LoadFromBmpMemory(const void*, std::size_t) { throw EInvalidGraphic("Bitmap image is not valid"); }

void TBitmap::SaveToFile(const AnsiString& FileName) const {
  throw EFOpenError("Cannot create file \"" + FileName + "\"");
}

std::vector<uint8_t> TBitmap::SaveToBmpMemory() const { return {}; }

// ---------------------------------------------------------------------------------------------
// TCanvas

TColor TCanvas::Pixel(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= bitmap_->Width() || Y >= bitmap_->Height()) return clNone;
  const uint8_t* p = bitmap_->ScanLine(Y) + std::size_t(X) * 3;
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
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x) SetPixel(x, y, Brush->Color);
}

void TCanvas::CopyRect(const TRect&, TCanvas*, const TRect&) {}

void TCanvas::Draw(int, int, TGraphic*) {}

// ---------------------------------------------------------------------------------------------
// TJPEGImage

TJPEGImage::TJPEGImage() : bitmap_(std::make_unique<TBitmap>()) {}
TJPEGImage::~TJPEGImage() = default;
int TJPEGImage::Width() const { return bitmap_->Width(); }
int TJPEGImage::Height() const { return bitmap_->Height(); }
void TJPEGImage::LoadFromFile(const AnsiString& FileName) {
  throw EFOpenError("Cannot open file \"" + FileName + "\"");
}
void TJPEGImage::LoadFromMemory(const void*, std::size_t) { throw EInvalidGraphic("JPEG error"); }
void TJPEGImage::SaveToFile(const AnsiString& FileName) const {
  throw EFOpenError("Cannot create file \"" + FileName + "\"");
}
std::vector<uint8_t> TJPEGImage::SaveToMemory() const { return {}; }
void TJPEGImage::Assign(const TGraphic* Source) { bitmap_->Assign(Source); }
