/*
 * Paints on cairo surfaces, turns them into plain RGB pictures and stores those as BMP or JPEG.
 * Callers draw through a Surface's context; the conversion functions then take a copy of its
 * pixels and build an Image, which an encoder turns into bytes for WriteFile. Text drawing picks
 * its face from globals that InitFonts fills, so InitFonts has to run first; after that the faces
 * are shared and no longer reassigned. RunParallel spreads independent jobs over threads, and each
 * job should draw on surfaces of its own.
 */
#include "canvas.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace gen {

void SetSource(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// Width is widened to size_t before the multiplication, so a large picture does not overflow int.
// A 2 x 2 picture takes 12 bytes.
Image::Image(int width, int height, Rgb fill) : w(width), h(height), px(size_t(width) * height * 3) {
  for (size_t i = 0; i < px.size(); i += 3) {
    px[i] = fill.r;
    px[i + 1] = fill.g;
    px[i + 2] = fill.b;
  }
}

// cairo reports errors through a status instead of throwing. A context created on a failed surface
// carries the error too, so the one check on cr_ covers both calls.
Surface::Surface(int width, int height) : w_(width), h_(height) {
  s_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(s_);
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo surface");
}

Surface::~Surface() {
  cairo_destroy(cr_);
  cairo_surface_destroy(s_);
}

// The flush makes pending drawing reach the pixel memory before it is read. Rows are stride bytes
// apart, which need not equal w * 4. Nothing checks x and y, so they must lie inside the surface.
uint32_t Surface::argb(int x, int y) const {
  cairo_surface_flush(s_);
  const unsigned char* d = cairo_image_surface_get_data(s_);
  int stride = cairo_image_surface_get_stride(s_);
  uint32_t v;
  std::memcpy(&v, d + size_t(y) * stride + size_t(x) * 4, 4);
  return v;
}

// Writes behind cairo's back: the caller flushes before the first write and marks the surface
// dirty after the last one, as Recolour does.
void Surface::set_argb(int x, int y, uint32_t v) {
  unsigned char* d = cairo_image_surface_get_data(s_);
  int stride = cairo_image_surface_get_stride(s_);
  std::memcpy(d + size_t(y) * stride + size_t(x) * 4, &v, 4);
}

namespace {

struct Px {
  double a, r, g, b;  // straight (not premultiplied), 0..1
};

// Divides each colour by alpha to undo the premultiplication; alpha 0 returns early because that
// division would be by zero. For 0x80400000, alpha is 128/255 and red is 64/255 divided by that,
// which gives 0.5.
Px Unpack(uint32_t v) {
  double a = (v >> 24) / 255.0;
  if (a <= 0) return {0, 0, 0, 0};
  return {a, ((v >> 16) & 255) / 255.0 / a, ((v >> 8) & 255) / 255.0 / a, (v & 255) / 255.0 / a};
}

// Rounds to the nearest step, halves upward, so 0.5 becomes 128. Values outside 0..1 are cut to 0
// or 255 instead of wrapping round in the byte.
uint8_t Clamp8(double v) { return uint8_t(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

// Reads the whole surface once; cairo stores native-endian premultiplied ARGB.
std::vector<uint32_t> Pixels(const Surface& s) {
  cairo_surface_flush(s.surface());
  const unsigned char* d = cairo_image_surface_get_data(s.surface());
  int stride = cairo_image_surface_get_stride(s.surface());
  std::vector<uint32_t> out(size_t(s.w()) * s.h());
  // Copied row by row because the surface may pad its rows, while the result is packed and indexed
  // by y * w + x.
  for (int y = 0; y < s.h(); ++y) std::memcpy(&out[size_t(y) * s.w()], d + size_t(y) * stride, size_t(s.w()) * 4);
  return out;
}

}  // namespace

Image Flatten(const Surface& s, Rgb bg) {
  auto p = Pixels(s);
  Image img(s.w(), s.h());
  for (int y = 0; y < s.h(); ++y)
    for (int x = 0; x < s.w(); ++x) {
      uint32_t v = p[size_t(y) * s.w() + x];
      // Transparent pixels come out as bg and opaque ones keep their colour. Black with alpha 128
      // over white gives 127 in each channel.
      double a = (v >> 24) / 255.0;
      // premultiplied: out = c + bg * (1 - a)
      img.set(x, y,
              Rgb{Clamp8(((v >> 16) & 255) / 255.0 + bg.r / 255.0 * (1 - a)),
                  Clamp8(((v >> 8) & 255) / 255.0 + bg.g / 255.0 * (1 - a)),
                  Clamp8((v & 255) / 255.0 + bg.b / 255.0 * (1 - a))});
    }
  return img;
}

Image KeyedPicture(const Surface& s) {
  Image img = Flatten(s, kWhite);
  auto p = Pixels(s);
  for (int y = 0; y < s.h(); ++y)
    for (int x = 0; x < s.w(); ++x) {
      // The cut-off must stay the same as in ShapeMask, or picture and mask would disagree along
      // the edge.
      bool inside = (p[size_t(y) * s.w() + x] >> 24) >= 128;
      if (!inside) {
        // Flatten has left a faint tint where alpha is between 1 and 127; this restores the exact
        // key colour.
        img.set(x, y, kWhite);
      } else {
        Rgb c = img.at(x, y);
        // White is reserved for the outside, so white inside the shape moves down one step, too
        // little to see.
        if (c.r == 255 && c.g == 255 && c.b == 255) img.set(x, y, Rgb{254, 254, 254});
      }
    }
  return img;
}

Image ShapeMask(const Surface& s) {
  Image img(s.w(), s.h(), kBlack);
  auto p = Pixels(s);
  for (int y = 0; y < s.h(); ++y)
    for (int x = 0; x < s.w(); ++x)
      if ((p[size_t(y) * s.w() + x] >> 24) >= 128) img.set(x, y, kWhite);
  return img;
}

Image Contour(const Surface& s, double lineWidth) {
  const int w = s.w(), h = s.h();
  auto p = Pixels(s);
  std::vector<Px> c(p.size());
  for (size_t i = 0; i < p.size(); ++i) c[i] = Unpack(p[i]);
  // Points beyond the picture count as outside, so a shape that touches the border still gets an
  // outline there. On 8-bit alpha, 0.5 is the same cut as 128 in ShapeMask: 127/255 is below it
  // and 128/255 above.
  auto inside = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return false;
    return c[size_t(y) * w + x].a >= 0.5;
  };
  // Group the colours inside the shape into a few regions (k-means on a sample), so that the
  // lines follow the boundaries between differently coloured parts whatever the picture's
  // resolution, and soft shading inside one part draws no line.
  constexpr int K = 8;
  std::vector<size_t> in;
  for (size_t i = 0; i < c.size(); ++i)
    if (c[i].a >= 0.5) in.push_back(i);
  std::vector<int> label(c.size(), -1);
  if (!in.empty()) {
    auto dist = [&](const Px& a, const std::array<double, 3>& m) {
      return (a.r - m[0]) * (a.r - m[0]) + (a.g - m[1]) * (a.g - m[1]) + (a.b - m[2]) * (a.b - m[2]);
    };
    std::vector<size_t> sample;
    // Takes every n-th inside pixel to bound the cost of clustering. With 60000 pixels the step is
    // 10 and 6000 are sampled; below 12000 pixels the step is 1 and all are used.
    for (size_t i = 0; i < in.size(); i += std::max<size_t>(1, in.size() / 6000)) sample.push_back(in[i]);
    std::vector<std::array<double, 3>> centre;
    // Starting from the first sample, not a random one, makes the same picture always give the
    // same lines.
    centre.push_back({c[sample[0]].r, c[sample[0]].g, c[sample[0]].b});
    while (int(centre.size()) < K) {
      // The next centre: the sampled colour farthest from every centre so far.
      double far = -1;
      size_t pick = sample[0];
      for (size_t i : sample) {
        double d = 1e9;
        for (auto& m : centre) d = std::min(d, dist(c[i], m));
        if (d > far) far = d, pick = i;
      }
      // The distance is squared, so this stops once every sample lies within 0.01 of a centre. A
      // shape of one flat colour therefore ends with a single centre, and no two starting centres
      // coincide.
      if (far < 1e-4) break;
      centre.push_back({c[pick].r, c[pick].g, c[pick].b});
    }
    auto nearest = [&](const Px& q) {
      int best = 0;
      double bd = 1e9;
      for (int k = 0; k < int(centre.size()); ++k) {
        double d = dist(q, centre[k]);
        if (d < bd) bd = d, best = k;
      }
      return best;
    };
    // Each round assigns the samples to their nearest centre and then moves each centre to the
    // mean of its samples.
    for (int iter = 0; iter < 8; ++iter) {
      std::vector<std::array<double, 4>> sum(centre.size(), {0, 0, 0, 0});
      for (size_t i : sample) {
        int k = nearest(c[i]);
        sum[k][0] += c[i].r, sum[k][1] += c[i].g, sum[k][2] += c[i].b, sum[k][3] += 1;
      }
      // A centre that attracted no sample stays where it is, which also avoids dividing by zero.
      for (size_t k = 0; k < centre.size(); ++k)
        if (sum[k][3] > 0) centre[k] = {sum[k][0] / sum[k][3], sum[k][1] / sum[k][3], sum[k][2] / sum[k][3]};
    }
    for (size_t i : in) label[i] = nearest(c[i]);
    // Regions whose colours lie close (two shades of one part) count as one.
    std::vector<int> same(centre.size());
    // Each centre joins the first earlier one that is close enough and takes over that one's final
    // label, so chains collapse. With centres differing only in red, at 0.0, 0.2 and 0.4, the
    // second joins the first; the third is too far from the first but joins the second, and all
    // end as label 0.
    for (size_t k = 0; k < centre.size(); ++k) {
      same[k] = int(k);
      for (size_t j = 0; j < k; ++j) {
        double d = std::fabs(centre[k][0] - centre[j][0]) + std::fabs(centre[k][1] - centre[j][1]) +
                   std::fabs(centre[k][2] - centre[j][2]);
        if (d < 0.28) {
          same[k] = same[j];
          break;
        }
      }
    }
    for (size_t i : in) label[i] = same[label[i]];
  }
  // Edge: the outline of the shape, and every boundary between regions inside it.
  std::vector<float> edge(size_t(w) * h, 0.f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!inside(x, y)) continue;
      if (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1)) {
        edge[size_t(y) * w + x] = 1.f;
        continue;
      }
      // The test above has shown that all four neighbours are inside, so the indexes below are in
      // range and the labels are set. Only the right and lower neighbours are compared, which
      // marks a boundary on one side and keeps it one pixel thin.
      int l = label[size_t(y) * w + x];
      if (l != label[size_t(y) * w + x + 1] || l != label[size_t(y + 1) * w + x]) edge[size_t(y) * w + x] = 1.f;
    }
  // Thicken the lines to the requested width with a round brush.
  int r = std::max(0, int(std::lround((lineWidth - 1) / 2)));
  // The brush reads edge and writes to this copy; working in place would thicken freshly painted
  // pixels again.
  std::vector<float> thick(edge);
  if (r > 0) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float e = edge[size_t(y) * w + x];
        if (e <= 0.f) continue;
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            // The added r rounds the brush out. For r = 2 the limit is 6, so offset (2, 1) with 5
            // is painted and the corner (2, 2) with 8 is not.
            if (dx * dx + dy * dy > r * r + r) continue;
            int xx = x + dx, yy = y + dy;
            if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
            float& t = thick[size_t(yy) * w + xx];
            t = std::max(t, e);
          }
      }
  }
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t v = Clamp8(1.0 - thick[size_t(y) * w + x]);
      img.set(x, y, Rgb{v, v, v});
    }
  return img;
}

// Converts each pixel to hue, saturation and lightness, keeps its saturation, replaces the hue and
// writes it back with its alpha unchanged. Pixels below minSaturation, such as greys and black
// outlines, are left as they are when that limit is above 0.
void Recolour(Surface& s, double hue, double lighten, double minSaturation) {
  cairo_surface_flush(s.surface());
  for (int y = 0; y < s.h(); ++y)
    for (int x = 0; x < s.w(); ++x) {
      Px q = Unpack(s.argb(x, y));
      if (q.a <= 0) continue;
      double mx = std::max({q.r, q.g, q.b}), mn = std::min({q.r, q.g, q.b});
      double l = (mx + mn) / 2, d = mx - mn;
      // Equal channels give d == 0; black and white would otherwise divide zero by zero here.
      double sat = d == 0 ? 0 : d / (1 - std::fabs(2 * l - 1));
      if (sat < minSaturation) continue;
      // Moves lightness the given share of the way to white: 0.4 with lighten 0.5 becomes 0.7.
      l = l + (1 - l) * lighten;
      double cc = (1 - std::fabs(2 * l - 1)) * sat;
      // hp is the position on the colour circle in sixths. fmod keeps the sign, so hue must not be
      // negative. Hue 210 gives 3.5: blue gets the full cc and green half of it.
      double hp = std::fmod(hue, 360.0) / 60.0;
      double xx = cc * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
      double r = 0, g = 0, b = 0;
      if (hp < 1) r = cc, g = xx;
      else if (hp < 2) r = xx, g = cc;
      else if (hp < 3) g = cc, b = xx;
      else if (hp < 4) g = xx, b = cc;
      else if (hp < 5) r = xx, b = cc;
      else r = cc, b = xx;
      double m = l - cc / 2;
      r += m, g += m, b += m;
      uint32_t a8 = uint32_t(std::lround(q.a * 255));
      // cairo expects premultiplied colours that never exceed alpha, hence the upper clamp at a8
      // and not 255.
      auto pm = [&](double v) { return uint32_t(std::clamp(std::lround(v * q.a * 255), 0L, long(a8))); };
      s.set_argb(x, y, (a8 << 24) | (pm(r) << 16) | (pm(g) << 8) | pm(b));
    }
  // Tells cairo that the pixels changed outside its own drawing calls, so that it does not use
  // stale copies.
  cairo_surface_mark_dirty(s.surface());
}

// Only adds the outline to the current path; filling or stroking is up to the caller. The radius
// is limited to half the shorter side, so an oversized one gives rounded ends instead of crossing
// arcs. The new sub-path prevents a line from the previous point to the first arc, and cairo joins
// the four arcs with the straight sides.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// Takes x and y alternately, so the list must hold an even number of values. The shape is added to
// the path but not painted.
void Polygon(cairo_t* cr, std::initializer_list<double> xy) {
  auto it = xy.begin();
  cairo_new_sub_path(cr);
  bool first = true;
  while (it != xy.end()) {
    double x = *it++;
    double y = *it++;
    if (first) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_close_path(cr);
}

namespace {

cairo_font_face_t* g_sans = nullptr;
cairo_font_face_t* g_sansBold = nullptr;
cairo_font_face_t* g_sansCondensedBold = nullptr;
cairo_font_face_t* g_monoBold = nullptr;
cairo_font_face_t* g_emoji = nullptr;
FcCharSet* g_emojiChars = nullptr;

// The face of an installed font file; fails when fontconfig would substitute another font,
// so that the pictures never change with what happens to be installed.
cairo_font_face_t* FaceFor(const char* pattern, const char* file, const char* package,
                           FcCharSet** chars = nullptr) {
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult res;
  FcPattern* m = FcFontMatch(nullptr, p, &res);
  FcPatternDestroy(p);
  // found points into memory owned by m, so it has to be compared before m is destroyed.
  FcChar8* found = nullptr;
  if (!m || FcPatternGetString(m, FC_FILE, 0, &found) != FcResultMatch ||
      !std::strstr(reinterpret_cast<const char*>(found), file)) {
    if (m) FcPatternDestroy(m);
    throw std::runtime_error(std::string("font ") + file + " not found; install the Debian package " + package);
  }
  if (chars) {
    // The set belongs to the pattern, so FcCharSetCopy takes a reference that outlives m.
    FcCharSet* cs = nullptr;
    if (FcPatternGetCharSet(m, FC_CHARSET, 0, &cs) == FcResultMatch) *chars = FcCharSetCopy(cs);
  }
  cairo_font_face_t* f = cairo_ft_font_face_create_for_pattern(m);
  FcPatternDestroy(m);
  return f;
}

// Decodes UTF-8: the lead byte gives the length and its own bits, and each following byte adds
// six. The bytes C3 A9 give 3, then 3 * 64 + 0x29 = 0xE9. The input is expected to be valid; a
// sequence cut off at the end stops at the last byte.
std::vector<uint32_t> CodePoints(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    uint32_t cp;
    int n;
    if (c < 0x80) cp = c, n = 1;
    else if ((c >> 5) == 6) cp = c & 0x1F, n = 2;
    else if ((c >> 4) == 14) cp = c & 0x0F, n = 3;
    else cp = c & 0x07, n = 4;
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Measures the text at size 100 in the face already set on the context, then scales the drawing by
// k. Ink of 250 x 80 in a box of 100 x 40 gives min(0.4, 0.5) = 0.4. A positive fixedSize sets the
// scale instead, and then only maxw can reduce it; maxh is ignored.
void FitText(cairo_t* cr, const std::string& utf8, double cx, double cy, double maxw, double maxh,
             double fixedSize) {
  cairo_save(cr);
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  // Empty text or blanks have no ink: nothing is drawn, and the divisions below stay defined.
  if (e.width <= 0 || e.height <= 0) {
    cairo_restore(cr);
    return;
  }
  double k;
  if (fixedSize > 0) {
    k = fixedSize / 100;
    if (e.width * k > maxw) k = maxw / e.width;
  } else {
    k = std::min(maxw / e.width, maxh / e.height);
  }
  // The bearings are the offset from the text origin to the ink box, so subtracting them centres
  // the visible ink and not the advance box.
  cairo_translate(cr, cx - (e.x_bearing + e.width / 2) * k, cy - (e.y_bearing + e.height / 2) * k);
  cairo_scale(cr, k, k);
  cairo_move_to(cr, 0, 0);
  cairo_show_text(cr, utf8.c_str());
  cairo_restore(cr);
}

}  // namespace

void InitFonts() {
  // g_sans also serves as the mark that loading was done, which makes a repeated call return at
  // once.
  if (g_sans) return;
  FcInit();
  g_sans = FaceFor("DejaVu Sans:style=Book", "/DejaVuSans.ttf", "fonts-dejavu-core");
  g_sansBold = FaceFor("DejaVu Sans:style=Bold", "/DejaVuSans-Bold.ttf", "fonts-dejavu-core");
  g_sansCondensedBold =
      FaceFor("DejaVu Sans Condensed:style=Condensed Bold", "/DejaVuSansCondensed-Bold.ttf", "fonts-dejavu-extra");
  g_monoBold = FaceFor("DejaVu Sans Mono:style=Bold", "/DejaVuSansMono-Bold.ttf", "fonts-dejavu-core");
  g_emoji = FaceFor("Noto Color Emoji", "/NotoColorEmoji.ttf", "fonts-noto-color-emoji", &g_emojiChars);
}

// Returns false until InitFonts has loaded the character set. U+FE0F is skipped because it only
// selects the emoji style of the character before it and needs no picture of its own.
bool EmojiAvailable(const std::string& utf8) {
  if (!g_emojiChars) return false;
  for (uint32_t cp : CodePoints(utf8))
    if (cp != 0xFE0F && !FcCharSetHasChar(g_emojiChars, cp)) return false;
  return true;
}

// kBook and any unlisted value fall through to the regular face.
cairo_font_face_t* FaceOf(int face) {
  switch (face) {
    case kCondensedBold: return g_sansCondensedBold;
    case kBold: return g_sansBold;
    case kMonoBold: return g_monoBold;
  }
  return g_sans;
}

InkSize TextInk(const std::string& utf8, double size, int face) {
  // Measuring text needs a context, so a one-pixel surface serves as scratch; nothing is drawn on
  // it.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  cairo_set_font_face(cr, FaceOf(face));
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return {e.width, e.height};
}

void TextCentred(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, Rgb colour,
                 int face) {
  cairo_save(cr);
  cairo_set_font_face(cr, FaceOf(face));
  SetSource(cr, colour);
  // The huge limits keep the text from being shrunk. size must be positive, since FitText takes 0
  // as a request to fill the box.
  FitText(cr, utf8, cx, cy, 1e9, 1e9, size);
  cairo_restore(cr);
}

void Text(cairo_t* cr, const std::string& utf8, double cx, double cy, double maxw, double maxh,
          Rgb colour, int face) {
  cairo_save(cr);
  cairo_set_font_face(cr, FaceOf(face));
  SetSource(cr, colour);
  // The final 0 selects fitting to the box, which enlarges short text as well as shrinking long
  // text.
  FitText(cr, utf8, cx, cy, maxw, maxh, 0);
  cairo_restore(cr);
}

void TextSized(cairo_t* cr, const std::string& utf8, double cx, double cy, double size,
               double maxw, Rgb colour, int face) {
  cairo_save(cr);
  cairo_set_font_face(cr, FaceOf(face));
  SetSource(cr, colour);
  // Centre on the font's x-height band so that words of one size share a baseline.
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  double k = e.width > maxw ? maxw / e.width : 1.0;
  // The baseline depends on size and not on the ink of this word: at size 50 it lies 18 below cy,
  // with or without descenders. A word shrunk by k gets a proportionally smaller offset.
  cairo_translate(cr, cx - (e.x_bearing + e.width / 2) * k, cy + size * 0.36 * k);
  cairo_scale(cr, k, k);
  cairo_move_to(cr, 0, 0);
  cairo_show_text(cr, utf8.c_str());
  cairo_restore(cr);
}

void Emoji(cairo_t* cr, const std::string& utf8, double cx, double cy, double box) {
  if (!EmojiAvailable(utf8)) throw std::runtime_error("emoji font lacks " + utf8);
  cairo_save(cr);
  cairo_set_font_face(cr, g_emoji);
  cairo_set_source_rgb(cr, 0, 0, 0);
  FitText(cr, utf8, cx, cy, box, box, 0);
  cairo_restore(cr);
}

std::vector<uint8_t> EncodeBmp(const Image& img) {
  // BMP rows are padded to a multiple of four bytes: width 5 needs 15 and gets 16. The buffer
  // starts zeroed, so the padding needs no writing.
  const int rowBytes = (img.w * 3 + 3) & ~3;
  const uint32_t dataSize = uint32_t(rowBytes) * img.h;
  const uint32_t fileSize = 54 + dataSize;
  std::vector<uint8_t> out(fileSize, 0);
  // The fields are written byte by byte, lowest first, which gives the little-endian order of the
  // format on any machine.
  auto put16 = [&](size_t at, uint16_t v) { out[at] = uint8_t(v), out[at + 1] = uint8_t(v >> 8); };
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, fileSize);
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(img.w));
  put32(22, uint32_t(img.h));  // positive: bottom-up rows
  put16(26, 1);
  put16(28, 24);
  put32(30, 0);  // BI_RGB
  put32(34, dataSize);
  put32(38, 2835);
  put32(42, 2835);
  for (int y = 0; y < img.h; ++y) {
    // Rows are stored from the bottom up, so the top row of a picture 10 high goes to slot 9. Each
    // pixel is stored blue first.
    uint8_t* row = &out[54 + size_t(img.h - 1 - y) * rowBytes];
    for (int x = 0; x < img.w; ++x) {
      Rgb c = img.at(x, y);
      row[x * 3] = c.b;
      row[x * 3 + 1] = c.g;
      row[x * 3 + 2] = c.r;
    }
  }
  return out;
}

std::vector<uint8_t> EncodeJpeg(const Image& img, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  // With buf null, the library allocates the output and enlarges it as needed; it is released with
  // free below.
  jpeg_mem_dest(&cinfo, &buf, &size);
  cinfo.image_width = JDIMENSION(img.w);
  cinfo.image_height = JDIMENSION(img.h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Needs in_color_space to be set already, and resets quality and sampling, so both are set after
  // it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // Full-resolution colour keeps thin coloured lines and small letters sharp.
  cinfo.comp_info[0].h_samp_factor = 1;
  cinfo.comp_info[0].v_samp_factor = 1;
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&img.px[size_t(cinfo.next_scanline) * img.w * 3]);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // buf and size are final only after jpeg_finish_compress, so the copy cannot be made earlier.
  std::vector<uint8_t> out(buf, buf + size);
  free(buf);
  return out;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  namespace fs = std::filesystem;
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::error_code ec;
  // Comparing sizes first avoids reading a file that must differ anyway.
  if (fs::exists(p, ec) && fs::file_size(p, ec) == bytes.size()) {
    std::ifstream in(p, std::ios::binary);
    std::vector<uint8_t> old(bytes.size());
    if (in.read(reinterpret_cast<char*>(old.data()), std::streamsize(old.size())) && old == bytes) return;
  }
  fs::path tmp = p;
  // Writing beside the target and renaming keeps a half-written file from appearing under the
  // final name. The temporary name derives from the path alone, so jobs running in parallel must
  // write to different paths.
  tmp += ".tmp";
  {
    // The block closes the stream before the rename below.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  fs::rename(tmp, p);
}

void WriteBmp(const std::string& path, const Image& img) { WriteFile(path, EncodeBmp(img)); }
void WriteJpeg(const std::string& path, const Image& img, int quality) {
  WriteFile(path, EncodeJpeg(img, quality));
}

void RunParallel(const std::vector<std::function<void()>>& jobs, unsigned threads) {
  std::atomic<size_t> next{0};
  std::exception_ptr failure;
  std::mutex m;
  // hardware_concurrency may return 0, which becomes one thread; 64 processors are capped at 16.
  // An explicit count is used uncapped.
  unsigned n = threads ? threads : std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < n; ++t)
    pool.emplace_back([&] {
      // The atomic increment hands each index to exactly one thread, and a thread ends when the
      // indexes run out.
      for (size_t i; (i = next++) < jobs.size();) {
        // An exception leaving a thread function would end the program, so it is caught here. The
        // remaining jobs still run.
        try {
          jobs[i]();
        } catch (...) {
          std::lock_guard<std::mutex> lock(m);
          if (!failure) failure = std::current_exception();
        }
      }
    });
  // After all threads have joined, failure can be read without the lock.
  for (auto& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace gen
