// Pictures: 24-bit bitmaps with row access, their canvas (copies under the raster copy modes,
// colour-keyed draws, pixels, fills) and JPEG pictures decoded with libjpeg.
//
// Pixels are stored top-down, 3 bytes per pixel in the order blue, green, red, each row padded
// with zero bytes to a multiple of 4 bytes (SDL_PIXELFORMAT_BGR24 with pitch RowBytes()).
// No object here shares state with another: a bitmap may be made, used and freed on any thread,
// as long as one bitmap is used by one thread at a time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/vcl/types.h"

// Raster copy modes of TCanvas::CopyMode.
constexpr int SRCCOPY = 0x00CC0020;   // dest = src
constexpr int SRCPAINT = 0x00EE0086;  // dest = dest OR src, per byte
constexpr int SRCAND = 0x008800C6;    // dest = dest AND src, per byte

enum TPixelFormat { pfDevice, pf24bit };

class TBitmap;
class TCanvas;

namespace platform {
// Largest picture the layer makes or decodes; anything bigger is refused before allocation.
constexpr int kMaxPictureSide = 32768;
constexpr int64_t kMaxPicturePixels = int64_t(64) * 1024 * 1024;
// Throws EInvalidGraphic unless 0 <= width, height <= kMaxPictureSide and the pixel count is
// at most kMaxPicturePixels.
void CheckPictureSize(int64_t width, int64_t height);
}  // namespace platform

class TGraphic : public TObject {
public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  bool Empty() const { return Width() == 0 || Height() == 0; }
  virtual void LoadFromFile(const AnsiString& FileName) = 0;
  virtual void SaveToFile(const AnsiString& FileName) const = 0;
};

struct TBrush {
  TColor Color = clWhite;
};

// The drawing surface of one bitmap (the bitmap owns it; Bitmap() leads back to it).
class TCanvas {
public:
  explicit TCanvas(TBitmap* owner) : bitmap_(owner) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The mode of CopyRect and of Draw with a non-transparent bitmap. Stays until changed.
  int CopyMode = SRCCOPY;
  TBrush* const Brush = &brush_;

  // Copies Source of Src into Dest of this canvas under CopyMode, without stretching: both
  // rectangles should have the same size (where they differ the smaller width and height are
  // copied). Both rectangles may reach past their bitmaps: only the part that lies inside both
  // is copied. Src may be this canvas.
  void CopyRect(const TRect& Dest, TCanvas* Src, const TRect& Source);

  // Draws Graphic with its top-left corner at (X, Y), clipped to this canvas.
  // A bitmap with Transparent set: every pixel except those exactly equal to its
  // TransparentColor is copied, the others leave this canvas unchanged (CopyMode is not used).
  // Any other bitmap is combined under CopyMode. A JPEG picture is copied.
  void Draw(int X, int Y, TGraphic* Graphic);

  // Fills Rect (clipped) with Brush->Color.
  void FillRect(const TRect& Rect);

  // The colour at (X, Y); clNone outside the picture.
  TColor Pixel(int X, int Y) const;
  // Sets the colour at (X, Y); ignored outside the picture.
  void SetPixel(int X, int Y, TColor Color);

  // Pixels[X][Y], read and written.
  class PixelRef {
  public:
    PixelRef(TCanvas* c, int x, int y) : c_(c), x_(x), y_(y) {}
    operator TColor() const { return c_->Pixel(x_, y_); }
    PixelRef& operator=(TColor color) {
      c_->SetPixel(x_, y_, color);
      return *this;
    }
    PixelRef& operator=(const PixelRef& other) { return *this = TColor(other); }

  private:
    TCanvas* c_;
    int x_, y_;
  };
  class PixelColumn {
  public:
    PixelColumn(TCanvas* c, int x) : c_(c), x_(x) {}
    PixelRef operator[](int y) const { return PixelRef(c_, x_, y); }

  private:
    TCanvas* c_;
    int x_;
  };
  class PixelAccess {
  public:
    explicit PixelAccess(TCanvas* c) : c_(c) {}
    PixelColumn operator[](int x) const { return PixelColumn(c_, x); }

  private:
    TCanvas* c_;
  };
  const PixelAccess Pixels{this};

  TBitmap* Bitmap() const { return bitmap_; }

private:
  TBitmap* bitmap_;
  TBrush brush_;
};

class TBitmap : public TGraphic {
public:
  TBitmap();
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // Resizing keeps the overlapping part of the picture; new area is white. Negative sizes count
  // as 0; a size over the layer's limits throws EInvalidGraphic and leaves the bitmap as it was.
  void SetWidth(int Width);
  void SetHeight(int Height);
  void SetSize(int Width, int Height);

  // Always 24 bits per pixel inside; setting it changes nothing.
  TPixelFormat PixelFormat = pf24bit;

  // Kept by every load and Assign.
  bool Transparent = false;
  TColor TransparentColor = clWhite;

  TCanvas* Canvas() { return &canvas_; }

  // The first byte of row Row (0 = top). Throws EInvalidGraphic for a row out of range.
  // The writable form counts the row as changed (write through the pointer at once).
  uint8_t* ScanLine(int Row);
  const uint8_t* ScanLine(int Row) const;
  // Bytes from one row to the next (3 * Width rounded up to a multiple of 4).
  int RowBytes() const { return stride_; }
  // All rows, RowBytes() * Height() bytes (null when empty). The writable form counts every
  // row as changed.
  uint8_t* Bits();
  const uint8_t* Bits() const { return pixels_.empty() ? nullptr : pixels_.data(); }

  // Change tracking: every write (canvas operations, writable ScanLine and Bits, resizing,
  // loading) raises Generation() and sets the written rows' RowGeneration() to it, so a reader
  // that remembers Generation() can later find the rows written since (0 <= Row < Height()).
  // Identity() is unique to this bitmap for the life of the program. A whole-picture SRCCOPY
  // CopyRect between two bitmaps of one size uses this to copy only what changed.
  uint64_t Identity() const { return id_; }
  uint64_t Generation() const { return gen_; }
  uint64_t RowGeneration(int Row) const { return rowGen_[std::size_t(Row)]; }

  // Loads a BMP file (any extension; the path is mapped, see platform/win/paths.h).
  // Throws EFOpenError when the file is missing or unreadable, EInvalidGraphic when its content
  // is no BMP picture this layer decodes or is too large. On failure the bitmap is unchanged.
  void LoadFromFile(const AnsiString& FileName) override;
  // Loads a BMP from memory: a whole file (with its "BM" header) or a bare device-independent
  // bitmap (info header, palette, pixels). Same errors as LoadFromFile (EInvalidGraphic).
  void LoadFromBmpMemory(const void* Data, std::size_t Size);
  // Writes an uncompressed 24-bit BMP file. Throws EFOpenError when it cannot be written.
  void SaveToFile(const AnsiString& FileName) const override;
  // The same as a BMP file in memory.
  std::vector<uint8_t> SaveToBmpMemory() const;

  // Copies the picture of a TBitmap or a TJPEGImage (null: becomes empty). Transparent and
  // TransparentColor of this bitmap are kept.
  void Assign(const TGraphic* Source);

private:
  friend class TCanvas;
  void Reallocate(int width, int height, bool keep);
  void TakePixels(int width, int height, std::vector<uint8_t>&& pixels);
  void Touch(int Row) { rowGen_[std::size_t(Row)] = ++gen_; }
  // A whole copy of Source (same size, SRCCOPY) that copies only the rows written since the
  // last such copy, when this bitmap has not been written in between. False: not applicable.
  bool MirrorFrom(const TBitmap& Source);

  uint64_t id_;
  uint64_t gen_ = 0;
  std::vector<uint64_t> rowGen_;
  // What the last MirrorFrom left: this bitmap equals Source as of its generation mirrorSrcGen_,
  // as long as this bitmap is still at generation mirrorOwnGen_.
  uint64_t mirrorOf_ = 0, mirrorSrcGen_ = 0, mirrorOwnGen_ = 0;

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<uint8_t> pixels_;
  TCanvas canvas_{this};
};

// A JPEG picture, decoded at load time into a 24-bit bitmap.
class TJPEGImage : public TGraphic {
public:
  TJPEGImage();
  ~TJPEGImage() override;
  TJPEGImage(const TJPEGImage&) = delete;
  TJPEGImage& operator=(const TJPEGImage&) = delete;

  int Width() const override;
  int Height() const override;

  // Decodes a JPEG file (the path is mapped). Grey and CMYK pictures become RGB.
  // Throws EFOpenError when the file is missing or unreadable, EInvalidGraphic on any decoding
  // error or warning (a truncated file included) or a picture that is too large.
  // On failure the picture is unchanged.
  void LoadFromFile(const AnsiString& FileName) override;
  void LoadFromMemory(const void* Data, std::size_t Size);

  // Compression quality (1..100) used by SaveToFile.
  int CompressionQuality = 90;
  // Encodes the picture as a baseline colour JPEG file. Throws EFOpenError when it cannot be
  // written, EInvalidGraphic when the picture is empty.
  void SaveToFile(const AnsiString& FileName) const override;
  std::vector<uint8_t> SaveToMemory() const;

  // Takes the picture of a TBitmap or another TJPEGImage (null: becomes empty).
  void Assign(const TGraphic* Source);

  // The decoded picture.
  const TBitmap& Bitmap() const { return *bitmap_; }

private:
  std::unique_ptr<TBitmap> bitmap_;
};
