// Tiles, frames, task symbols, road pieces, the vehicle and the score digits.
#include <algorithm>
#include <cmath>

#include "art.h"

namespace gen {
namespace {

Keyed KeyedFrom(const Surface& s) { return Keyed{KeyedPicture(s), ShapeMask(s)}; }

struct TileStyle {
  Rgb back, border, ink;
};

TileStyle StyleOf(TileKind kind) {
  switch (kind) {
    case TileKind::Digit: return {Hex(0xDCEBFF), Hex(0x3B6FB6), Hex(0x15306B)};
    case TileKind::NumberWord: return {Hex(0xDFF5E1), Hex(0x3C8D4F), Hex(0x174A24)};
    case TileKind::Sign: return {Hex(0xFFE8CC), Hex(0xD9822B), Hex(0x6B3300)};
    case TileKind::Letter: break;
  }
  return {Hex(0xFFF6D5), Hex(0xC9A227), Hex(0x1B1F3B)};
}

}  // namespace

namespace {

int FaceOf(const Tile& t) { return t.kind == TileKind::NumberWord ? kCondensedBold : kBold; }

// The letter l of the face at font size `size`, standing on the baseline `base` and centred on
// cx, with a tail to the right at its foot, so that it is not taken for I or 1.
void TailedL(cairo_t* cr, double cx, double base, double size, Rgb colour) {
  const InkSize stem = TextInk("l", size, kBold);
  const double w = stem.w, r = w * 1.1, reach = r + w * 0.5;
  const double x = cx - (w / 2 + reach) / 2 + w / 2;  // the stem's centre line
  cairo_save(cr);
  SetSource(cr, colour);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr, x, base - stem.h);
  cairo_line_to(cr, x, base - w / 2 - r);
  cairo_arc_negative(cr, x + r, base - w / 2 - r, r, kPi, kPi / 2);
  cairo_line_to(cr, x + reach, base - w * 0.95);  // the end turns up
  cairo_stroke(cr);
  cairo_restore(cr);
}

// One font size for every tile of a kind: the largest at which the text of each of them fits
// `w` × `h`, and no more than `most`.
double KindTextSize(TileKind kind, double w, double h, double most) {
  double size = most;
  for (const Tile& t : kTiles) {
    if (t.kind != kind) continue;
    InkSize ink = TextInk(t.text, 100, FaceOf(t));
    if (ink.w > 0) size = std::min(size, 100 * w / ink.w);
    if (ink.h > 0) size = std::min(size, 100 * h / ink.h);
  }
  return size;
}

}  // namespace

Image TilePicture(const Tile& tile, int size) {
  const double n = size;
  Surface s(size, size);
  cairo_t* cr = s.cr();
  TileStyle st = StyleOf(tile.kind);
  // The border fills the square to its corners, so that nothing of another colour stands
  // outside the tile on the board; the inner panel is rounded.
  const double bw = TileBorder(size);
  SetSource(cr, st.border);
  cairo_paint(cr);
  RoundedRect(cr, bw, bw, n - 2 * bw, n - 2 * bw, n * 0.08);
  SetSource(cr, st.back);
  cairo_fill(cr);
  Rgb ink = tile.red ? Rgb{224, 0, 0} : st.ink;
  const std::string text = tile.text;
  const int face = FaceOf(tile);
  // The text keeps clear of the border by a margin of its own.
  const double room = n - 2 * (bw + TileMargin(size));
  switch (tile.kind) {
    case TileKind::NumberWord:
      TextSized(cr, text, n / 2, n * 0.47, KindTextSize(tile.kind, room, room, n * 0.28), room, ink, face);
      break;
    case TileKind::Sign:
    case TileKind::Digit:
      TextCentred(cr, text, n / 2, n / 2, KindTextSize(tile.kind, room, n * 0.62, n), ink, face);
      break;
    case TileKind::Letter:
    {
      // Words share the letter height and the baseline of the single letters.
      const double ts = KindTextSize(tile.kind, room, room * 0.8, n * 0.62);
      if (text == "l") TailedL(cr, n / 2, n * 0.44 + ts * 0.36, ts, ink);
      else TextSized(cr, text, n / 2, n * 0.44, ts, room, ink, face);
      break;
    }
  }
  return Flatten(s, st.border);
}

Image FramePicture(const std::string& name, int size, int ring) {
  Rgb c = name == "ramka_red"     ? Rgb{224, 32, 32}
          : name == "ramka_green" ? Rgb{32, 176, 64}
          : name == "ramka_yellow" ? Rgb{245, 196, 0}
                                   : Rgb{32, 96, 224};
  Image img(size, size, kWhite);
  // A solid ring at the outer edge; every pixel inside it stays exact white.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (x < ring || y < ring || x >= size - ring || y >= size - ring) img.set(x, y, c);
  return img;
}

Keyed TaskSymbol(bool listening, Size size, double k) {
  Surface s(size.w, size.h);
  cairo_t* cr = s.cr();
  cairo_scale(cr, k, k);
  const Rgb back = listening ? Hex(0xFFEFD9) : Hex(0xEDE7FF);
  const Rgb line = listening ? Hex(0xD9822B) : Hex(0x6A4FB3);
  // A panel that the model card or tile covers, and a sign of its own beneath, kept clear of
  // the picture's bottom edge (the symbol stands on the bottom of the screen).
  RoundedRect(cr, 2.5, 2.5, 115, 106, 16);
  SetSource(cr, back);
  cairo_fill_preserve(cr);
  SetSource(cr, line);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  if (listening) {
    Emoji(cr, "👂", 60, 57, 74);
    // Sound waves beneath, whole: three arcs to each side of a dot, clear of the panel above
    // and of the picture's bottom edge.
    cairo_arc(cr, 60, 119.5, 2.2, 0, 2 * kPi);
    SetSource(cr, line);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i)
      for (double a : {0.0, kPi}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 60, 119.5, 4.6 + i * 2.9, a - 0.19 * kPi, a + 0.19 * kPi);
      }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  } else {
    Emoji(cr, "🤔", 60, 57, 74);
    // Two small bubbles beneath, apart from the panel and from the picture's bottom edge.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 26, 119.5, 5, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 13, 121.5, 2.8, 0, 2 * kPi);
    SetSource(cr, back);
    cairo_fill_preserve(cr);
    SetSource(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  return KeyedFrom(s);
}

namespace {

// Asphalt with kerbs at top and bottom, across the whole width of the current clip.
void Asphalt(cairo_t* cr, double w) {
  SetSource(cr, Hex(0x6B7075));
  cairo_paint(cr);
  for (int i = 0; i * 10 < w + 10; ++i) {
    SetSource(cr, i % 2 ? Hex(0xD32F2F) : Hex(0xF2F2F2));
    cairo_rectangle(cr, i * 10, 0, 10, 7);
    cairo_rectangle(cr, i * 10, 123, 10, 7);
    cairo_fill(cr);
  }
  SetSource(cr, Hex(0xF5D142));
  for (int i = 0; i * 24 < w; ++i) {
    cairo_rectangle(cr, i * 24 + 4, 62, 14, 5);
  }
  cairo_fill(cr);
}

}  // namespace

Image RoadMiddle(Size size, double k) {
  Surface s(size.w, size.h);
  cairo_t* cr = s.cr();
  cairo_scale(cr, k, k);
  Asphalt(cr, size.w / k);
  return Flatten(s);
}

Keyed RoadEnd(bool right, Size size, double k) {
  Surface s(size.w, size.h);
  cairo_t* cr = s.cr();
  cairo_scale(cr, k, k);
  if (right) {
    cairo_translate(cr, 40, 0);
    cairo_scale(cr, -1, 1);
  }
  // A rounded end, with a chequered line where the road begins or ends.
  RoundedRect(cr, 0.5, 0.5, 70, 129, 22);
  cairo_clip(cr);
  Asphalt(cr, 40);
  SetSource(cr, Hex(0xF2F2F2));
  cairo_set_line_width(cr, 0);
  for (int row = 0; row < 11; ++row)
    for (int col = 0; col < 2; ++col) {
      SetSource(cr, (row + col) % 2 ? Hex(0x202020) : Hex(0xF2F2F2));
      cairo_rectangle(cr, 28 + col * 6, 8 + row * 10.4, 6, 10.4);
      cairo_fill(cr);
    }
  cairo_reset_clip(cr);
  return KeyedFrom(s);
}

void DrawCar(cairo_t* cr, double len, Rgb body) {
  const double k = len / 48.0;
  cairo_save(cr);
  cairo_scale(cr, k, k);
  // Wheels, body, windows, lights; the car faces up (-y).
  SetSource(cr, Hex(0x202020));
  for (double sx : {-13.0, 9.0})
    for (double sy : {-16.0, 8.0}) {
      RoundedRect(cr, sx, sy, 4, 9, 1.5);
    }
  cairo_fill(cr);
  RoundedRect(cr, -11, -24, 22, 48, 7);
  SetSource(cr, body);
  cairo_fill_preserve(cr);
  SetSource(cr, Hex(0x5A0E0E));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  SetSource(cr, Hex(0x9FD3F2));
  Polygon(cr, {-8.5, -9, 8.5, -9, 7, -15, -7, -15});
  cairo_fill(cr);
  Polygon(cr, {-8, 13, 8, 13, 7, 17, -7, 17});
  cairo_fill(cr);
  RoundedRect(cr, -7.5, -8, 15, 20, 3);
  SetSource(cr, Hex(0xF4F4F4));
  cairo_fill(cr);
  RoundedRect(cr, -6, -6, 12, 16, 2.5);
  SetSource(cr, body);
  cairo_fill(cr);
  SetSource(cr, Hex(0xFFE066));
  cairo_arc(cr, -6.5, -21.5, 2.2, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_arc(cr, 6.5, -21.5, 2.2, 0, 2 * kPi);
  cairo_fill(cr);
  SetSource(cr, Hex(0x8B0000));
  cairo_rectangle(cr, -9, 21.5, 4, 1.8);
  cairo_rectangle(cr, 5, 21.5, 4, 1.8);
  cairo_fill(cr);
  cairo_restore(cr);
}

Keyed Vehicle(int direction, Size size) {
  Surface s(size.w, size.h);
  cairo_t* cr = s.cr();
  cairo_translate(cr, size.w / 2.0, size.h / 2.0);
  // Direction i turns the car counter-clockwise by i × 45 degrees from facing up.
  cairo_rotate(cr, -direction * kPi / 4);
  DrawCar(cr, size.h * 0.84, Hex(0xE53935));
  return KeyedFrom(s);
}

Image ScoreDigit(int digit, Size size) {
  Surface s(size.w, size.h);
  cairo_t* cr = s.cr();
  SetSource(cr, kScorePanel);
  cairo_paint(cr);
  // One size for all ten, narrow enough that two digits side by side (the tens over the units'
  // first columns) stand apart and keep clear of the panel's rim.
  double font = size.h;
  for (char c = '0'; c <= '9'; ++c) {
    InkSize ink = TextInk(std::string(1, c), 100, kCondensedBold);
    font = std::min({font, 100 * size.w * 0.62 / ink.w, 100 * size.h * 0.72 / ink.h});
  }
  TextCentred(cr, std::string(1, char('0' + digit)), size.w / 2.0, size.h / 2.0, font, Hex(0x7A3E00),
              kCondensedBold);
  return Flatten(s, kScorePanel);
}

}  // namespace gen
