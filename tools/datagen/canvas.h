// Drawing helpers of the data generator: cairo surfaces, fonts, colour emoji,
// the colour-key conventions and the BMP/JPEG writers.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace gen {

constexpr double kPi = std::numbers::pi;

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// Colour from 0xRRGGBB.
constexpr Rgb Hex(uint32_t v) { return Rgb{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }
void SetSource(cairo_t* cr, Rgb c, double alpha = 1.0);

// A finished picture: 24-bit RGB rows, top row first, no padding.
struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  Image() = default;
  Image(int width, int height, Rgb fill = kWhite);
  Rgb at(int x, int y) const {
    const uint8_t* p = &px[(size_t(y) * w + x) * 3];
    return Rgb{p[0], p[1], p[2]};
  }
  void set(int x, int y, Rgb c) {
    uint8_t* p = &px[(size_t(y) * w + x) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
};

// A cairo drawing surface with alpha (ARGB32), cleared to transparent.
class Surface {
 public:
  Surface(int width, int height);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return s_; }
  int w() const { return w_; }
  int h() const { return h_; }
  // Premultiplied ARGB of pixel (x, y), as stored by cairo.
  uint32_t argb(int x, int y) const;
  void set_argb(int x, int y, uint32_t v);
  uint8_t alpha(int x, int y) const { return uint8_t(argb(x, y) >> 24); }

 private:
  cairo_surface_t* s_;
  cairo_t* cr_;
  int w_, h_;
};

// The surface composited over a plain colour.
Image Flatten(const Surface& s, Rgb background = kWhite);
// Masked-picture pair: inside is where alpha >= 128. The picture is exact white outside
// and never exact white inside; the mask is exact white inside and exact black outside.
Image KeyedPicture(const Surface& s);
Image ShapeMask(const Surface& s);
// Black-on-white line drawing of the surface's outline and inner colour edges.
Image Contour(const Surface& s, double lineWidth);

// Recolours every saturated pixel of the surface to the given hue (degrees), scaling its
// lightness toward white by `lighten` (0 keeps it).
void Recolour(Surface& s, double hue, double lighten, double minSaturation = 0.25);

// Paths and shapes.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Polygon(cairo_t* cr, std::initializer_list<double> xy);

// Faces of DejaVu Sans.
enum Face { kBook = 0, kBold = 1, kCondensedBold = 2, kMonoBold = 3 };
// Text, the ink box centred on (cx, cy) and scaled to fit maxw × maxh.
void Text(cairo_t* cr, const std::string& utf8, double cx, double cy, double maxw,
          double maxh, Rgb colour, int face = kBold);
// Same, but with a fixed font size (the text is shrunk only when it is wider than maxw).
void TextSized(cairo_t* cr, const std::string& utf8, double cx, double cy, double size,
               double maxw, Rgb colour, int face = kBold);
// The ink box of the text at font size `size`.
struct InkSize {
  double w = 0, h = 0;
};
InkSize TextInk(const std::string& utf8, double size, int face = kBold);
// Text at font size `size`, its ink box centred on (cx, cy).
void TextCentred(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, Rgb colour,
                 int face = kBold);
// A colour pictogram (one or more emoji), ink box centred on (cx, cy), fitting box × box.
void Emoji(cairo_t* cr, const std::string& utf8, double cx, double cy, double box);
// Whether the emoji font has every code point of the text.
bool EmojiAvailable(const std::string& utf8);
// Must be called once before any text is drawn, and before threads start.
void InitFonts();

// Writers. Each writes only when the bytes differ from the file already there, so an
// unchanged picture keeps its time stamp; parent folders are created.
std::vector<uint8_t> EncodeBmp(const Image& img);
std::vector<uint8_t> EncodeJpeg(const Image& img, int quality = 92);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteBmp(const std::string& path, const Image& img);
void WriteJpeg(const std::string& path, const Image& img, int quality = 92);

// Runs the jobs on `threads` threads (0: one per processor); rethrows the first failure.
void RunParallel(const std::vector<std::function<void()>>& jobs, unsigned threads = 0);

// A small deterministic random generator for scattered decorations.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 1) {}
  uint32_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  double uniform(double lo, double hi) { return lo + (hi - lo) * (next() % 100000) / 100000.0; }

 private:
  uint32_t s_;
};

}  // namespace gen
