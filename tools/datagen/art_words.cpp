// The word pictures: a colour pictogram per word, from the emoji font where one fits,
// drawn with cairo where none does. All in a 100 × 100 box.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "art.h"

namespace gen {
namespace {

void Fill(cairo_t* cr, Rgb c) {
  SetSource(cr, c);
  cairo_fill_preserve(cr);
}
void Stroke(cairo_t* cr, Rgb c, double width) {
  SetSource(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}
void FillStroke(cairo_t* cr, Rgb fill, Rgb line, double width) {
  Fill(cr, fill);
  Stroke(cr, line, width);
}
void Circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
}
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Stroke(cr, c, w);
}

// Draws `paint` on a layer of its own (the picture's size and transform), lets `treat` change
// the layer's pixels, and lays the layer over the picture.
void OnLayer(cairo_t* cr, const std::function<void(cairo_t*)>& paint, const std::function<void(Surface&)>& treat) {
  cairo_surface_t* target = cairo_get_target(cr);
  int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  Surface tmp(w, h);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_set_matrix(tmp.cr(), &m);
  cairo_set_line_join(tmp.cr(), CAIRO_LINE_JOIN_ROUND);
  paint(tmp.cr());
  treat(tmp);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, tmp.surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

// An emoji whose saturated colours are moved to another hue.
void EmojiTinted(cairo_t* cr, const std::string& e, double cx, double cy, double box, double hue,
                 double lighten, double minSat = 0.25) {
  OnLayer(cr, [&](cairo_t* layer) { Emoji(layer, e, cx, cy, box); },
          [&](Surface& layer) { Recolour(layer, hue, lighten, minSat); });
}

// Whatever `paint` draws, faded to a pale grey, so that the one part drawn in colour over it
// stands out as the thing named.
void Faded(cairo_t* cr, const std::function<void(cairo_t*)>& paint, double lighten = 0.5) {
  OnLayer(cr, paint, [&](Surface& layer) {
    cairo_surface_flush(layer.surface());
    for (int y = 0; y < layer.h(); ++y)
      for (int x = 0; x < layer.w(); ++x) {
        uint32_t v = layer.argb(x, y);
        uint32_t a = v >> 24;
        if (a == 0) continue;
        // Premultiplied: the grey of the colour, moved toward white by `lighten`.
        double r = ((v >> 16) & 0xFF) / double(a), g = ((v >> 8) & 0xFF) / double(a), b = (v & 0xFF) / double(a);
        double l = 0.3 * r + 0.59 * g + 0.11 * b;
        l = l + (1 - l) * lighten;
        uint32_t c = uint32_t(std::clamp(std::lround(l * a), 0L, long(a)));
        layer.set_argb(x, y, (a << 24) | (c << 16) | (c << 8) | c);
      }
    cairo_surface_mark_dirty(layer.surface());
  });
}

// A rose with its red petals turned yellow; its green leaves and stem stay as they are.
void YellowRose(cairo_t* cr) {
  OnLayer(cr, [](cairo_t* layer) { Emoji(layer, "🌹", 50, 50, 88); },
          [](Surface& layer) {
            cairo_surface_flush(layer.surface());
            for (int y = 0; y < layer.h(); ++y)
              for (int x = 0; x < layer.w(); ++x) {
                uint32_t v = layer.argb(x, y);
                uint32_t a = v >> 24, r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
                if (a == 0 || r * 10 < g * 14 || r * 10 < b * 14) continue;  // not a red
                // Premultiplied: the red's brightness kept, as a warm yellow.
                uint32_t r2 = std::min(a, r + r / 6 + 20 * a / 255);
                uint32_t g2 = std::min(a, r2 * 80 / 100);
                layer.set_argb(x, y, (a << 24) | (r2 << 16) | (g2 << 8) | (b / 3));
              }
            cairo_surface_mark_dirty(layer.surface());
          });
}

// Red: a big red balloon over a row of small red things every child knows.
void RedThings(cairo_t* cr) {
  Emoji(cr, "🎈", 50, 28, 50);
  Emoji(cr, "🍒", 17, 74, 36);
  Emoji(cr, "🐞", 50, 75, 35);
  Emoji(cr, "🚒", 82, 74, 35);
}

// Pink: a tall pink flamingo beside a column of small pink things.
void PinkThings(cairo_t* cr) {
  Emoji(cr, "🦩", 30, 52, 76);
  EmojiTinted(cr, "🎀", 76, 18, 34, 330, 0.35);
  Emoji(cr, "🐷", 76, 51, 30);
  Emoji(cr, "🌸", 76, 83, 30);
}

void FirstAidKit(cairo_t* cr) {
  Emoji(cr, "🧰", 50, 54, 92);
  SetSource(cr, kWhite);
  RoundedRect(cr, 43, 48, 14, 36, 2);
  RoundedRect(cr, 32, 59, 36, 14, 2);
  cairo_fill(cr);
}

void Mop(cairo_t* cr) {
  // A smiling child under a huge tousled shock of hair: locks sticking out every way, bigger
  // than the head, and a thick fringe falling over the eyes.
  const Rgb hair = Hex(0xB8692A), hairLight = Hex(0xDE9A4E), hairDark = Hex(0x5A300E);
  const Rgb skin = Hex(0xF6C89F), skinLine = Hex(0xB9825A);
  // The mass: locks round the crown, each curling down toward its own side, longer and shorter
  // in turn, with a light streak along each.
  const double cx = 50, cy = 44;
  const int locks = 11;
  auto tipOf = [&](int i, double* a, double* r, double* tip) {
    *a = kPi * (1.1 - 1.2 * i / locks);
    *r = (i % 2 ? 42 : 37) + (i % 3) * 1.5;
    *tip = *a + 0.28 * std::cos(*a);
  };
  cairo_move_to(cr, cx - 30, cy + 20);
  for (int i = 0; i <= locks; ++i) {
    double a, r, tip;
    tipOf(i, &a, &r, &tip);
    double tx = cx + r * std::cos(tip), ty = cy - r * std::sin(tip) * 0.9;
    double b0 = a + 0.24, b1 = a - 0.24;
    cairo_line_to(cr, cx + 28 * std::cos(b0), cy - 26 * std::sin(b0));
    cairo_curve_to(cr, cx + (r - 6) * std::cos(a + 0.2), cy - (r - 6) * std::sin(a + 0.2) * 0.9, tx, ty, tx, ty);
    cairo_curve_to(cr, tx, ty, cx + (r - 12) * std::cos(a - 0.12), cy - (r - 12) * std::sin(a - 0.12) * 0.9,
                   cx + 28 * std::cos(b1), cy - 26 * std::sin(b1));
  }
  cairo_line_to(cr, cx + 30, cy + 20);
  cairo_close_path(cr);
  FillStroke(cr, hair, hairDark, 2.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i <= locks; ++i) {
    double a, r, tip;
    tipOf(i, &a, &r, &tip);
    double m = (a + tip) / 2;
    cairo_move_to(cr, cx + 24 * std::cos(a), cy - 22 * std::sin(a));
    cairo_curve_to(cr, cx + (r - 14) * std::cos(a), cy - (r - 14) * std::sin(a) * 0.9, cx + (r - 8) * std::cos(m),
                   cy - (r - 8) * std::sin(m) * 0.9, cx + (r - 6) * std::cos(tip), cy - (r - 6) * std::sin(tip) * 0.9);
    Stroke(cr, hairLight, 2.0);
  }
  // The face under the hair, and the neck below it.
  RoundedRect(cr, 44, 84, 12, 14, 4);
  FillStroke(cr, skin, skinLine, 1.3);
  Ellipse(cr, 50, 70, 17, 18);
  FillStroke(cr, skin, skinLine, 1.5);
  for (double x : {43.0, 57.0}) {
    Circle(cr, x, 69, 2.6);
    SetSource(cr, Hex(0x2B1A10));
    cairo_fill(cr);
  }
  // The fringe: pointed locks hanging over the forehead into the eyes, leaning every way.
  for (int i = 0; i < 8; ++i) {
    double bx = 30 + i * 5.8, tip = 71 + (i % 3) * 2.5, lean = (i % 2 ? 5 : -4);
    cairo_move_to(cr, bx - 5, 48);
    cairo_curve_to(cr, bx - 4, 58, bx + lean, 64, bx + lean + 1, tip);
    cairo_curve_to(cr, bx + 4, 62, bx + 6, 54, bx + 6, 48);
    cairo_close_path(cr);
    FillStroke(cr, i % 2 ? hairLight : hair, hairDark, 1.3);
  }
  Ellipse(cr, 50, 49, 22, 5);
  SetSource(cr, hair);
  cairo_fill(cr);
  for (double x : {38.0, 62.0}) {
    Circle(cr, x, 76, 3.2);
    SetSource(cr, Hex(0xF29A9A));
    cairo_fill(cr);
  }
  cairo_move_to(cr, 43, 77);
  cairo_curve_to(cr, 45, 85, 55, 85, 57, 77);
  cairo_close_path(cr);
  FillStroke(cr, Hex(0xA8322A), Hex(0x6E1E18), 1.5);
}

void Jam(cairo_t* cr) {
  // Jar, jam, gingham lid, label with a strawberry.
  RoundedRect(cr, 22, 24, 56, 70, 10);
  FillStroke(cr, Hex(0xDDEFF7), Hex(0x6F95A8), 2);
  RoundedRect(cr, 25, 36, 50, 55, 8);
  Fill(cr, Hex(0x9B1030));
  cairo_new_path(cr);
  RoundedRect(cr, 20, 12, 60, 14, 3);
  FillStroke(cr, Hex(0xE03040), Hex(0x8A1020), 1.5);
  SetSource(cr, kWhite);
  for (int i = 0; i < 6; ++i) {
    cairo_rectangle(cr, 22 + i * 10, 13 + (i % 2) * 6, 5, 6);
  }
  cairo_fill(cr);
  RoundedRect(cr, 31, 50, 38, 28, 4);
  FillStroke(cr, Hex(0xFFF8E6), Hex(0xB08A5A), 1.5);
  Emoji(cr, "🍓", 50, 64, 22);
  // Highlight on the glass.
  RoundedRect(cr, 27, 38, 4, 40, 2);
  SetSource(cr, kWhite, 0.55);
  cairo_fill(cr);
}

void Comb(cairo_t* cr) {
  // A plain comb: a narrow spine and long, clearly parted teeth.
  cairo_save(cr);
  cairo_translate(cr, 50, 50);
  cairo_rotate(cr, -0.18);
  const Rgb body = Hex(0x3C6FD8), line = Hex(0x1F3F8A);
  for (double x = -43; x < 40; x += 9) {
    RoundedRect(cr, x, -8, 4.5, 34, 1.5);
    FillStroke(cr, body, line, 0.7);
  }
  RoundedRect(cr, -46, -20, 90, 14, 4);
  FillStroke(cr, body, line, 1.5);
  RoundedRect(cr, -42, -17, 82, 3, 1.5);
  SetSource(cr, kWhite, 0.5);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A blackberry on its short stalk, turned by `angle` (0: the stalk up): a thimble of many small
// glossy drupelets packed tight, under a star of green sepals.
void Berry(cairo_t* cr, double cx, double cy, double r, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  const Rgb body = Hex(0x100A16), drupe = Hex(0x2A1E36), shine = Hex(0xB8A8D0);
  Ellipse(cr, 0, 0, r, r * 1.15);
  Fill(cr, body);
  cairo_new_path(cr);
  // The drupelets on a tight grid inside the thimble, the edge ones making its outline bumpy.
  const double d = r * 0.2;
  for (int row = -6; row <= 6; ++row)
    for (int col = -6; col <= 6; ++col) {
      double x = (col + (row % 2 ? 0.5 : 0)) * d * 1.7, y = row * d * 1.5;
      if ((x / r) * (x / r) + (y / (r * 1.15)) * (y / (r * 1.15)) > 0.92) continue;
      Circle(cr, x, y, d);
      FillStroke(cr, drupe, body, 0.6);
      if (x + y < r * 0.4) {
        Circle(cr, x - d * 0.35, y - d * 0.35, d * 0.26);
        SetSource(cr, shine);
        cairo_fill(cr);
      }
    }
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    double a = -kPi / 2 + kPi * i / 5, rr = i % 2 ? 2.2 : 7.0;
    double x = rr * std::cos(a), y = -r * 1.05 + rr * 0.5 * std::sin(a);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  FillStroke(cr, Hex(0x7CB342), Hex(0x33691E), 1);
  cairo_restore(cr);
}

// A bramble leaf of `n` (3 or 5) toothed, pointed leaflets spread from the end of its stalk.
void BrambleLeaf(cairo_t* cr, double x, double y, double size, double angle, int n) {
  const Rgb leaf = Hex(0x43A047), vein = Hex(0x1B5E20);
  for (int k = 0; k < n; ++k) {
    double a = angle + (k - (n - 1) / 2.0) * (n == 3 ? 0.85 : 0.62);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    const double len = size * (k == (n - 1) / 2 ? 1.0 : 0.82 - 0.12 * std::abs(k - (n - 1) / 2.0) + 0.12);
    const double wid = len * 0.36;
    // The outline: an egg pointed at its tip, with sharp teeth along both sides.
    const int teeth = 14;
    cairo_move_to(cr, 0, -len * 0.12);
    for (int side : {1, -1})
      for (int i = side > 0 ? 1 : teeth - 1; side > 0 ? i <= teeth : i >= 0; i += side) {
        double t = double(i) / teeth;
        double along = -len * (0.12 + 0.88 * t);
        double half = wid * std::sin(kPi * std::pow(t, 0.8)) * (1 - 0.15 * t);
        double tooth = (i % 2 ? 1.0 : 0.86);
        cairo_line_to(cr, side * half * tooth, along);
      }
    cairo_close_path(cr);
    FillStroke(cr, leaf, vein, 1.1);
    Line(cr, 0, -len * 0.1, 0, -len * 0.95, vein, 1.1);
    for (double t : {0.35, 0.55, 0.75})
      for (int side : {1, -1}) Line(cr, 0, -len * t, side * wid * 0.6, -len * (t + 0.1), vein, 0.7);
    cairo_restore(cr);
  }
}

void Blackberry(cairo_t* cr) {
  // A thorny bramble cane arching across the picture with two leaves of toothed leaflets, and
  // three big black blackberries on short stalks under it.
  const Rgb cane = Hex(0x7B3F3F), thorn = Hex(0xC0504D), stalk = Hex(0x558B2F);
  const double c[] = {2, 62, 30, 34, 70, 26, 98, 40};
  auto at = [&](double t) {
    double m = 1 - t;
    return std::pair{m * m * m * c[0] + 3 * m * m * t * c[2] + 3 * m * t * t * c[4] + t * t * t * c[6],
                     m * m * m * c[1] + 3 * m * m * t * c[3] + 3 * m * t * t * c[5] + t * t * t * c[7]};
  };
  // The berries' stalks first, so that the cane covers where they start.
  const std::tuple<double, double, double, double> berries[] = {
      {0.16, 16.0, 76.0, 12.0}, {0.48, 50.0, 68.0, 17.0}, {0.8, 82.0, 72.0, 13.0}};
  for (auto [t, bx, by, r] : berries) {
    auto [px, py] = at(t);
    Line(cr, px, py, bx, by - r, stalk, 2.2);
  }
  cairo_move_to(cr, c[0], c[1]);
  cairo_curve_to(cr, c[2], c[3], c[4], c[5], c[6], c[7]);
  Stroke(cr, cane, 4.2);
  // Hooked thorns along the cane, pointing back toward its root.
  int i = 0;
  for (double t : {0.06, 0.2, 0.4, 0.56, 0.76, 0.92}) {
    auto [x, y] = at(t);
    double side = i++ % 2 ? 1 : -1;
    Polygon(cr, {x - 2, y - side * 1.5, x + 5, y - side * 1.5, x - 4, y - side * 8.5});
    FillStroke(cr, thorn, cane, 0.8);
  }
  BrambleLeaf(cr, at(0.3).first, at(0.3).second, 30, -0.55, 3);
  BrambleLeaf(cr, at(0.66).first, at(0.66).second, 26, 0.5, 3);
  for (auto [t, bx, by, r] : berries) {
    auto [px, py] = at(t);
    Berry(cr, bx, by, r, std::atan2(px - bx, by - py) * 0.5);
  }
}

// A falling raindrop, its tip up.
void RainDrop(cairo_t* cr, double x, double y, double r) {
  cairo_move_to(cr, x, y - 2.6 * r);
  cairo_curve_to(cr, x + 0.4 * r, y - 1.4 * r, x + r, y - 0.7 * r, x + r, y);
  cairo_arc(cr, x, y, r, 0, kPi);
  cairo_curve_to(cr, x - r, y - 0.7 * r, x - 0.4 * r, y - 1.4 * r, x, y - 2.6 * r);
  cairo_close_path(cr);
  FillStroke(cr, Hex(0x64B5F6), Hex(0x1E5A99), 1.0);
}

void Puddle(cairo_t* cr) {
  // A wide, flat puddle lying on the ground, seen from a little above: rings spread where
  // raindrops fall into it, the light of the sky lies on the water and a few drops are still
  // falling.
  // Its edge runs flat and long, with a narrow arm of water at each end.
  cairo_save(cr);
  cairo_translate(cr, 0, 72);
  cairo_scale(cr, 1, 1.5);
  cairo_translate(cr, 0, -76);
  cairo_move_to(cr, 1, 80);
  cairo_curve_to(cr, 8, 76, 12, 72, 14, 68);
  cairo_curve_to(cr, 16, 62, 30, 61, 44, 62);
  cairo_curve_to(cr, 50, 62, 54, 59, 60, 59);
  cairo_curve_to(cr, 74, 59, 86, 61, 89, 66);
  cairo_curve_to(cr, 92, 68, 96, 68, 99, 67);
  cairo_curve_to(cr, 97, 72, 94, 74, 92, 76);
  cairo_curve_to(cr, 94, 84, 80, 89, 66, 87);
  cairo_curve_to(cr, 60, 86, 56, 90, 46, 90);
  cairo_curve_to(cr, 30, 91, 14, 89, 12, 84);
  cairo_curve_to(cr, 8, 82, 4, 82, 1, 80);
  cairo_close_path(cr);
  FillStroke(cr, Hex(0x3D8BE0), Hex(0x1E5A99), 1.8);
  // The sky's light lying on the far part of the water.
  cairo_move_to(cr, 20, 68);
  cairo_curve_to(cr, 30, 65, 44, 66, 54, 65);
  cairo_curve_to(cr, 64, 62, 76, 62, 84, 66);
  cairo_curve_to(cr, 72, 67, 62, 68, 54, 70);
  cairo_curve_to(cr, 44, 69, 30, 69, 20, 68);
  cairo_close_path(cr);
  Fill(cr, Hex(0xB3E0FC));
  cairo_new_path(cr);
  // Rings spreading where a drop fell in, flattened by the view, and its splash.
  Ellipse(cr, 50, 79, 22, 5.2);
  Stroke(cr, Hex(0xE3F2FD), 2.0);
  Ellipse(cr, 50, 79, 10, 2.4);
  Stroke(cr, Hex(0xE3F2FD), 1.6);
  for (auto [x, y, r] : {std::tuple{44.0, 73.0, 1.8}, {50.0, 70.0, 2.1}, {56.0, 73.0, 1.8}}) {
    Circle(cr, x, y, r);
    FillStroke(cr, Hex(0xE3F2FD), Hex(0x1E5A99), 0.8);
  }
  cairo_restore(cr);
  // Raindrops still falling.
  for (auto [x, y, r] : {std::tuple{28.0, 20.0, 3.8}, {54.0, 11.0, 3.8}, {76.0, 24.0, 3.6}, {44.0, 32.0, 3.2}})
    RainDrop(cr, x, y, r);
}

void Pocket(cairo_t* cr) {
  // Jeans: waistband with a belt loop, the stitched back pocket and a hand in a red sleeve
  // going into it.
  const Rgb denim = Hex(0x3E64A0), dark = Hex(0x243E6B), thread = Hex(0xF0B545);
  RoundedRect(cr, 4, 6, 92, 92, 6);
  FillStroke(cr, denim, dark, 1.5);
  cairo_rectangle(cr, 4, 6, 92, 12);
  FillStroke(cr, Hex(0x4A74B6), dark, 1.5);
  RoundedRect(cr, 18, 3, 8, 20, 2);
  FillStroke(cr, Hex(0x4A74B6), dark, 1.2);
  double dash[] = {3, 2.5};
  // A hand in a red sleeve going into the pocket: the fingers inside it, the thumb hooked
  // outside over its edge.
  const Rgb skin = Hex(0xF1C27D), skinLine = Hex(0xA0692F);
  Polygon(cr, {46, 0, 80, 0, 78, 30, 50, 30});
  FillStroke(cr, Hex(0xE53935), Hex(0x8E1B1B), 1.5);
  RoundedRect(cr, 48, 26, 32, 8, 3);
  FillStroke(cr, Hex(0xC62828), Hex(0x8E1B1B), 1.2);
  RoundedRect(cr, 51, 33, 26, 34, 9);
  FillStroke(cr, skin, skinLine, 1.5);
  Polygon(cr, {16, 50, 84, 50, 84, 86, 50, 97, 16, 86});
  FillStroke(cr, Hex(0x4F7BC0), dark, 1.8);
  cairo_set_dash(cr, dash, 2, 0);
  Polygon(cr, {20, 54, 80, 54, 80, 83, 50, 92, 20, 83});
  Stroke(cr, thread, 1.5);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_move_to(cr, 54, 40);
  cairo_curve_to(cr, 46, 44, 44, 52, 46, 60);
  cairo_curve_to(cr, 47, 64, 52, 64, 53, 60);
  cairo_curve_to(cr, 52, 54, 54, 50, 58, 48);
  cairo_close_path(cr);
  FillStroke(cr, skin, skinLine, 1.5);
  for (double x : {60.0, 66.0, 72.0}) Line(cr, x, 44, x, 49, skinLine, 1.1);
}

void LampShade(cairo_t* cr) {
  // A hanging lamp: its cord and holder, the lit bulb, and round it the big glass shade, a dome
  // of amber glass open below, through which the bulb shows and under which it hangs out.
  const Rgb glassLine = Hex(0x8A4B00);
  Line(cr, 50, 0, 50, 16, Hex(0x424242), 2.4);
  // The inside of the shade, seen through its opening.
  Ellipse(cr, 50, 70, 44, 9);
  FillStroke(cr, Hex(0xF6C36A), glassLine, 1.6);
  // The bulb: its screw base in the holder, the glass pear below it.
  cairo_rectangle(cr, 44.5, 26, 11, 12);
  FillStroke(cr, Hex(0xBDBDBD), Hex(0x616161), 1.2);
  cairo_move_to(cr, 44, 38);
  cairo_curve_to(cr, 44, 48, 34, 54, 34, 66);
  cairo_curve_to(cr, 34, 76, 42, 84, 50, 84);
  cairo_curve_to(cr, 58, 84, 66, 76, 66, 66);
  cairo_curve_to(cr, 66, 54, 56, 48, 56, 38);
  cairo_close_path(cr);
  FillStroke(cr, Hex(0xFFE36B), Hex(0xC79A00), 1.4);
  Ellipse(cr, 44, 70, 3.5, 6);
  SetSource(cr, kWhite, 0.7);
  cairo_fill(cr);
  // The dome, its front edge on the opening's near side.
  auto dome = [&] {
    cairo_move_to(cr, 40, 20);
    cairo_curve_to(cr, 18, 24, 6, 48, 6, 70);
    cairo_curve_to(cr, 6, 80, 94, 80, 94, 70);
    cairo_curve_to(cr, 94, 48, 82, 24, 60, 20);
    cairo_close_path(cr);
  };
  cairo_save(cr);
  // The bulb shows under the near rim: the dome's glass covers it down to the rim's edge only.
  dome();
  SetSource(cr, Hex(0xF0A030), 0.5);
  cairo_fill_preserve(cr);
  Stroke(cr, glassLine, 2.2);
  cairo_restore(cr);
  cairo_move_to(cr, 6, 70);
  cairo_curve_to(cr, 6, 80, 94, 80, 94, 70);
  Stroke(cr, glassLine, 3.0);
  RoundedRect(cr, 42, 13, 16, 11, 3);
  FillStroke(cr, Hex(0xC9A227), Hex(0x6D5410), 1.4);
  // The light on the glass.
  cairo_move_to(cr, 16, 62);
  cairo_curve_to(cr, 17, 48, 24, 36, 34, 28);
  Stroke(cr, kWhite, 3.8);
  cairo_move_to(cr, 80, 44);
  cairo_curve_to(cr, 84, 50, 86, 56, 87, 62);
  Stroke(cr, kWhite, 2.4);
}

void WasteBin(cairo_t* cr) {
  // A round waste-paper bin of solid plastic, wider at the top, with crumpled paper and a
  // banana skin sticking out of it.
  const Rgb body = Hex(0x43A047), line = Hex(0x1B5E20);
  // What sticks out, behind the front rim.
  const Rgb paper = Hex(0xF5F5F5), paperLine = Hex(0x9E9E9E);
  for (auto [x, y, r] : {std::tuple{36.0, 22.0, 11.0}, {58.0, 18.0, 12.0}}) {
    cairo_new_sub_path(cr);
    for (int i = 0; i <= 14; ++i) {
      double a = 2 * kPi * i / 14, rr = r * (i % 2 ? 0.82 : 1.0);
      if (i == 0) cairo_move_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
      else cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    }
    cairo_close_path(cr);
    FillStroke(cr, paper, paperLine, 1.4);
    Line(cr, x - r * 0.5, y - 2, x + r * 0.3, y + 3, paperLine, 1.1);
    Line(cr, x + r * 0.1, y - r * 0.6, x - r * 0.2, y + r * 0.4, paperLine, 1.1);
  }
  cairo_move_to(cr, 70, 28);
  cairo_curve_to(cr, 72, 16, 78, 8, 86, 6);
  cairo_curve_to(cr, 82, 12, 78, 20, 77, 28);
  cairo_close_path(cr);
  FillStroke(cr, Hex(0xFFD54F), Hex(0x8D6E00), 1.4);
  cairo_move_to(cr, 74, 28);
  cairo_curve_to(cr, 68, 20, 62, 18, 58, 20);
  cairo_curve_to(cr, 64, 24, 68, 27, 70, 30);
  cairo_close_path(cr);
  FillStroke(cr, Hex(0xFFCA28), Hex(0x8D6E00), 1.4);
  // The bin.
  cairo_move_to(cr, 16, 30);
  cairo_line_to(cr, 84, 30);
  cairo_line_to(cr, 76, 94);
  cairo_curve_to(cr, 64, 98, 36, 98, 24, 94);
  cairo_close_path(cr);
  FillStroke(cr, body, line, 1.8);
  for (double t : {0.2, 0.4, 0.6, 0.8}) {
    double xt = 16 + 68 * t, xb = 24 + 52 * t;
    Line(cr, xt, 38, xb, 90, Hex(0x2E7D32), 2.2);
  }
  Ellipse(cr, 50, 30, 35, 6);
  FillStroke(cr, Hex(0x66BB6A), line, 1.8);
  Ellipse(cr, 50, 30, 30, 3.6);
  Fill(cr, Hex(0x1B5E20));
  cairo_new_path(cr);
  RoundedRect(cr, 22, 40, 5, 44, 2.5);
  SetSource(cr, kWhite, 0.35);
  cairo_fill(cr);
}

// A cep: a thick pale stem under a round brown cap; `base` is the foot of the stem.
void Cep(cairo_t* cr, double cx, double base, double s) {
  cairo_move_to(cr, cx - 0.13 * s, base - 0.5 * s);
  cairo_curve_to(cr, cx - 0.3 * s, base - 0.3 * s, cx - 0.3 * s, base, cx - 0.12 * s, base);
  cairo_line_to(cr, cx + 0.12 * s, base);
  cairo_curve_to(cr, cx + 0.3 * s, base, cx + 0.3 * s, base - 0.3 * s, cx + 0.13 * s, base - 0.5 * s);
  cairo_close_path(cr);
  FillStroke(cr, Hex(0xF1E4C3), Hex(0xA08456), 1.2);
  const double top = base - 0.52 * s;
  cairo_move_to(cr, cx - 0.44 * s, top);
  cairo_curve_to(cr, cx - 0.46 * s, top - 0.55 * s, cx + 0.46 * s, top - 0.55 * s, cx + 0.44 * s, top);
  cairo_curve_to(cr, cx + 0.2 * s, top + 0.07 * s, cx - 0.2 * s, top + 0.07 * s, cx - 0.44 * s, top);
  cairo_close_path(cr);
  FillStroke(cr, Hex(0x8B5228), Hex(0x4E2A10), 1.3);
  cairo_new_path(cr);
  Ellipse(cr, cx - 0.17 * s, top - 0.26 * s, 0.11 * s, 0.05 * s);
  SetSource(cr, kWhite, 0.35);
  cairo_fill(cr);
}

void SmallBasket(cairo_t* cr) {
  cairo_arc(cr, 50, 50, 28, kPi, 2 * kPi);
  Stroke(cr, Hex(0x8B5A2B), 5);
  Cep(cr, 38, 51, 27);
  Cep(cr, 61, 50, 30);
  Polygon(cr, {20, 52, 80, 52, 72, 90, 28, 90});
  FillStroke(cr, Hex(0xC68642), Hex(0x7A4A1E), 1.5);
  cairo_save(cr);
  Polygon(cr, {20, 52, 80, 52, 72, 90, 28, 90});
  cairo_clip(cr);
  for (int i = 0; i < 5; ++i) Line(cr, 10, 60 + i * 7.5, 90, 60 + i * 7.5, Hex(0x8B5A2B), 1.2);
  for (int i = 0; i < 9; ++i) Line(cr, 24 + i * 7, 52, 28 + i * 6, 90, Hex(0xA86A32), 1);
  cairo_restore(cr);
  RoundedRect(cr, 16, 47, 68, 8, 3);
  FillStroke(cr, Hex(0xA0522D), Hex(0x6B3410), 1.2);
}

void Deckchair(cairo_t* cr) {
  cairo_rectangle(cr, 0, 86, 100, 14);
  Fill(cr, Hex(0xF2D49B));
  cairo_new_path(cr);
  Emoji(cr, "☀", 84, 14, 22);
  const Rgb wood = Hex(0x8B5A2B);
  // Fabric: a slanted striped sling.
  cairo_save(cr);
  Polygon(cr, {24, 18, 38, 14, 74, 62, 58, 68});
  cairo_clip_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  for (int i = -6; i < 12; i += 2) {
    Polygon(cr, {0.0 + i * 9, 0, 9.0 + i * 9, 0, 9.0 + i * 9 + 40, 100, 0.0 + i * 9 + 40, 100});
  }
  SetSource(cr, Hex(0xE53935));
  cairo_fill(cr);
  cairo_restore(cr);
  Polygon(cr, {24, 18, 38, 14, 74, 62, 58, 68});
  Stroke(cr, Hex(0x8E2A22), 1.2);
  Line(cr, 22, 16, 62, 92, wood, 4);
  Line(cr, 82, 92, 48, 58, wood, 4);
  Line(cr, 40, 66, 84, 62, wood, 3.5);
}

void Stamp(cairo_t* cr) {
  // A sheet of paper with the print, then the stamp above it.
  Polygon(cr, {8, 68, 84, 68, 94, 78, 94, 100, 8, 100});
  FillStroke(cr, Hex(0xFFF8E1), Hex(0xA1887F), 1.2);
  RoundedRect(cr, 22, 74, 56, 22, 3);
  Stroke(cr, Hex(0xD62828), 3);
  Polygon(cr, {50, 77, 53, 83, 60, 84, 55, 88, 56, 94, 50, 91, 44, 94, 45, 88, 40, 84, 47, 83});
  SetSource(cr, Hex(0xD62828));
  cairo_fill(cr);
  Circle(cr, 50, 14, 11);
  cairo_pattern_t* g = cairo_pattern_create_radial(46, 10, 1, 50, 14, 11);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 0.6, 0.4);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.25, 0.1);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Stroke(cr, Hex(0x3E1F0A), 1.2);
  RoundedRect(cr, 44, 23, 12, 22, 3);
  FillStroke(cr, Hex(0xA0522D), Hex(0x3E1F0A), 1.2);
  RoundedRect(cr, 24, 44, 52, 16, 3);
  FillStroke(cr, Hex(0x6D4C41), Hex(0x3E1F0A), 1.2);
  cairo_rectangle(cr, 26, 60, 48, 6);
  FillStroke(cr, Hex(0xC62828), Hex(0x7F1010), 1);
}

void Fire(cairo_t* cr) {
  Emoji(cr, "🏠", 50, 62, 70);
  Emoji(cr, "🔥", 34, 30, 40);
  Emoji(cr, "🔥", 64, 24, 50);
}

void Neck(cairo_t* cr) {
  // A child from the head to the shoulders, faded, with the neck alone in colour.
  const Rgb skin = Hex(0xF1C27D), skinLine = Hex(0xB07A40);
  const double hx = 50, hy = 22, hrx = 17, hry = 20;
  Faded(cr, [&](cairo_t* cr) {
    cairo_move_to(cr, 2, 100);
    cairo_curve_to(cr, 2, 86, 14, 77, 34, 75);
    cairo_line_to(cr, 66, 75);
    cairo_curve_to(cr, 86, 77, 98, 86, 98, 100);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x43A047), Hex(0x1B5E20), 1.5);
    for (double x : {hx - hrx, hx + hrx}) {
      Ellipse(cr, x, hy + 2, 4, 6);
      FillStroke(cr, skin, skinLine, 1.3);
    }
    Ellipse(cr, hx, hy, hrx, hry);
    FillStroke(cr, skin, skinLine, 1.5);
    cairo_move_to(cr, hx - hrx - 1, hy - 2);
    cairo_curve_to(cr, hx - hrx - 2, hy - 26, hx + hrx + 2, hy - 26, hx + hrx + 1, hy - 2);
    cairo_curve_to(cr, hx + 8, hy - 12, hx - 8, hy - 12, hx - hrx - 1, hy - 2);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x6D4C2F), Hex(0x3E2A14), 1.3);
    for (double x : {hx - 7, hx + 7}) {
      Circle(cr, x, hy + 1, 2.2);
      SetSource(cr, Hex(0x2B1A10));
      cairo_fill(cr);
    }
    cairo_move_to(cr, hx - 6, hy + 10);
    cairo_curve_to(cr, hx - 3, hy + 14, hx + 3, hy + 14, hx + 6, hy + 10);
    Stroke(cr, Hex(0x8A3B2A), 1.8);
  });
  // The neck: from under the chin (the head is cut out of it) down into the collar.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 100, 100);
  Ellipse(cr, hx, hy, hrx + 0.6, hry + 0.6);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_move_to(cr, 41, 30);
  cairo_curve_to(cr, 42, 52, 41, 68, 37, 78);
  cairo_curve_to(cr, 44, 84, 56, 84, 63, 78);
  cairo_curve_to(cr, 59, 68, 58, 52, 59, 30);
  cairo_close_path(cr);
  FillStroke(cr, skin, Hex(0x9A5A1E), 2.4);
  // The shadow under the chin and the throat's line.
  Ellipse(cr, hx, hy + hry + 1, 10, 4);
  SetSource(cr, Hex(0xD9A262));
  cairo_fill(cr);
  cairo_move_to(cr, 49, 54);
  cairo_curve_to(cr, 50, 57, 50, 60, 49, 62);
  Stroke(cr, skinLine, 1.4);
  cairo_restore(cr);
}

void Ink(cairo_t* cr) {
  // Ink bottle and pen; no spilt blot, which would read as a puddle beside kałuża.
  RoundedRect(cr, 18, 42, 50, 52, 8);
  FillStroke(cr, Hex(0x1B2A6B), Hex(0x0B1233), 1.5);
  RoundedRect(cr, 32, 30, 22, 14, 2);
  FillStroke(cr, Hex(0x2A3F8F), Hex(0x0B1233), 1.5);
  RoundedRect(cr, 29, 18, 28, 14, 3);
  FillStroke(cr, Hex(0x222222), Hex(0x000000), 1.5);
  RoundedRect(cr, 25, 56, 36, 24, 3);
  FillStroke(cr, Hex(0xFFF8E6), Hex(0xB08A5A), 1.2);
  cairo_move_to(cr, 43, 60);
  cairo_curve_to(cr, 38, 68, 37, 76, 43, 77);
  cairo_curve_to(cr, 49, 76, 48, 68, 43, 60);
  SetSource(cr, Hex(0x1B2A6B));
  cairo_fill(cr);
  RoundedRect(cr, 21, 46, 4, 40, 2);
  SetSource(cr, kWhite, 0.35);
  cairo_fill(cr);
  Emoji(cr, "🖋", 78, 42, 40);
}

void Chandelier(cairo_t* cr) {
  const Rgb gold = Hex(0xD4A017), goldDark = Hex(0x8A6508);
  Line(cr, 50, 0, 50, 24, goldDark, 2.5);
  const double xs[] = {12, 31, 50, 69, 88};
  for (double x : xs) {
    if (x != 50) {
      cairo_move_to(cr, 50, 50);
      cairo_curve_to(cr, 50, 70, x, 72, x, 52);
      Stroke(cr, gold, 3);
    }
    // Crystal drops under the arms.
    cairo_move_to(cr, x, 62);
    cairo_curve_to(cr, x - 3, 68, x - 2, 72, x, 73);
    cairo_curve_to(cr, x + 2, 72, x + 3, 68, x, 62);
    FillStroke(cr, Hex(0xBFE6FF), Hex(0x5B9BD5), 0.8);
    cairo_rectangle(cr, x - 4, 47, 8, 6);
    FillStroke(cr, gold, goldDark, 1);
    // A lit bulb in its holder: the glow, the glass, the screw base.
    cairo_pattern_t* glow = cairo_pattern_create_radial(x, 36, 2, x, 36, 12);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.93, 0.45, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.93, 0.45, 0.0);
    cairo_set_source(cr, glow);
    Circle(cr, x, 36, 12);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_move_to(cr, x - 2.6, 43);
    cairo_curve_to(cr, x - 8, 38, x - 6, 29, x, 29);
    cairo_curve_to(cr, x + 6, 29, x + 8, 38, x + 2.6, 43);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xFFF59D), Hex(0xC9A227), 0.9);
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 2.6, 43, 5.2, 4);
    FillStroke(cr, Hex(0xCFD8DC), Hex(0x78909C), 0.8);
    cairo_new_path(cr);
  }
  Ellipse(cr, 50, 44, 8, 14);
  FillStroke(cr, gold, goldDark, 1.5);
  Circle(cr, 50, 62, 5);
  FillStroke(cr, gold, goldDark, 1.2);
  cairo_move_to(cr, 50, 67);
  cairo_curve_to(cr, 45, 76, 46, 84, 50, 86);
  cairo_curve_to(cr, 54, 84, 55, 76, 50, 67);
  FillStroke(cr, Hex(0xBFE6FF), Hex(0x5B9BD5), 1);
}

// One walnut shell: pointed at the top, with the raised seam down its middle, a lumpy edge and
// its surface wrinkled by short twisting grooves.
void WalnutShell(cairo_t* cr, double cx, double cy, double rx, double ry) {
  const int n = 72;
  for (int i = 0; i <= n; ++i) {
    double a = 2 * kPi * i / n;
    double bump = 1 + 0.035 * std::sin(9 * a) + 0.025 * std::sin(14 * a + 1.3);
    double x = cx + rx * bump * std::sin(a);
    double y = cy - ry * bump * std::cos(a) - 6 * std::pow(std::max(0.0, std::cos(a)), 8);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - rx * 0.4, cy - ry * 0.4, 2, cx, cy, rx * 1.3);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.90, 0.74, 0.52);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.43, 0.22);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Stroke(cr, Hex(0x5A3A18), 2);
  cairo_move_to(cr, cx, cy - ry - 5);
  cairo_curve_to(cr, cx - 2.5, cy - ry * 0.3, cx + 2.5, cy + ry * 0.3, cx, cy + ry);
  Stroke(cr, Hex(0x5A3A18), 3);
  Rng rng(uint32_t(cx * 131 + cy));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 16; ++i) {
    double side = i % 2 ? 1 : -1;
    double x = cx + side * rng.uniform(0.18, 0.72) * rx, y = cy + rng.uniform(-0.75, 0.75) * ry;
    double len = rng.uniform(5, 9), a = rng.uniform(0, kPi);
    cairo_move_to(cr, x - len * std::cos(a), y - len * std::sin(a));
    cairo_curve_to(cr, x + rng.uniform(-4, 4), y + rng.uniform(-4, 4), x + rng.uniform(-4, 4),
                   y + rng.uniform(-4, 4), x + len * std::cos(a), y + len * std::sin(a));
    Stroke(cr, Hex(0x6B4420), 1.6);
  }
}

void Walnut(cairo_t* cr) {
  // A whole walnut and, beside it, half a cracked shell showing its kernel.
  WalnutShell(cr, 36, 50, 26, 30);
  cairo_save(cr);
  cairo_translate(cr, 76, 72);
  cairo_rotate(cr, 0.3);
  cairo_arc(cr, 0, 0, 21, 0, kPi);
  cairo_close_path(cr);
  FillStroke(cr, Hex(0x9C6B3A), Hex(0x5A3A18), 2);
  Ellipse(cr, 0, 0, 21, 6);
  FillStroke(cr, Hex(0xB8874F), Hex(0x5A3A18), 1.5);
  Ellipse(cr, 0, -1, 16, 4.5);
  FillStroke(cr, Hex(0xF3DDB3), Hex(0xA07A45), 1.2);
  Line(cr, -8, -2, -3, 0, Hex(0xA07A45), 1);
  Line(cr, 3, 0, 9, -2, Hex(0xA07A45), 1);
  cairo_restore(cr);
}

void Daffodil(cairo_t* cr) {
  // Long strap leaves and a stem, six broad pale petals and the deep yellow trumpet with its
  // ruffled rim, turned a little to the side.
  const Rgb leaf = Hex(0x43A047), leafLine = Hex(0x1B5E20);
  for (auto [x0, x1, bend] : {std::tuple{36.0, 14.0, -10.0}, {62.0, 86.0, 10.0}}) {
    cairo_move_to(cr, 48, 100);
    cairo_curve_to(cr, x0, 80, x1 + bend, 66, x1, 48);
    cairo_curve_to(cr, x1 + bend * 0.2, 66, x0 + 6, 82, 54, 100);
    cairo_close_path(cr);
    FillStroke(cr, leaf, leafLine, 1.2);
  }
  cairo_move_to(cr, 50, 100);
  cairo_curve_to(cr, 50, 80, 48, 62, 44, 48);
  Stroke(cr, Hex(0x558B2F), 3.5);
  const double cx = 44, cy = 34;
  for (int i = 0; i < 6; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, i * kPi / 3 + 0.2);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 11, -6, 16, -18, 0, -31);
    cairo_curve_to(cr, -16, -18, -11, -6, 0, 0);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xFFF59D), Hex(0xC0A000), 1.2);
    cairo_restore(cr);
  }
  // The trumpet: from the centre toward the viewer and right, ending in a ruffled mouth.
  cairo_move_to(cr, cx - 7, cy - 6);
  cairo_line_to(cr, cx + 12, cy - 12);
  cairo_line_to(cr, cx + 18, cy + 12);
  cairo_line_to(cr, cx - 1, cy + 8);
  cairo_close_path(cr);
  FillStroke(cr, Hex(0xFFB300), Hex(0xB26A00), 1.2);
  cairo_new_sub_path(cr);
  for (int i = 0; i <= 20; ++i) {
    double a = 2 * kPi * i / 20, r = i % 2 ? 11 : 13;
    double x = cx + 15 + r * 0.55 * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  FillStroke(cr, Hex(0xFF8F00), Hex(0xB26A00), 1.2);
  Ellipse(cr, cx + 15, cy, 4, 7);
  Fill(cr, Hex(0xE65100));
  cairo_new_path(cr);
}

void Mast(cairo_t* cr) {
  // A sailing boat at sea, faded, with its mast alone in colour: a tall wooden pole from the
  // deck to its top.
  const Rgb wood = Hex(0xA0522D), woodLine = Hex(0x4E2C0E);
  Faded(cr, [](cairo_t* cr) {
    cairo_move_to(cr, 0, 100);
    cairo_line_to(cr, 0, 88);
    for (int i = 0; i < 5; ++i) cairo_curve_to(cr, i * 20 + 5, 82, i * 20 + 15, 82, i * 20 + 20, 88);
    cairo_line_to(cr, 100, 100);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x4A90D9), Hex(0x1E5A99), 1.5);
    Polygon(cr, {10, 76, 90, 76, 78, 92, 22, 92});
    FillStroke(cr, Hex(0xC0392B), Hex(0x7B1F16), 1.5);
    Polygon(cr, {55, 14, 55, 70, 88, 70});
    FillStroke(cr, Hex(0xF5F0E1), Hex(0x9E9E9E), 1.3);
    Polygon(cr, {45, 22, 45, 70, 16, 70});
    FillStroke(cr, Hex(0xF5F0E1), Hex(0x9E9E9E), 1.3);
    cairo_move_to(cr, 52, 3);
    cairo_line_to(cr, 68, 7);
    cairo_line_to(cr, 52, 11);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xE53935), Hex(0x8E1B1B), 1.0);
  });
  // The mast.
  Polygon(cr, {45.5, 78, 54.5, 78, 52.6, 6, 47.4, 6});
  FillStroke(cr, wood, woodLine, 2.2);
  Circle(cr, 50, 5, 3.6);
  FillStroke(cr, Hex(0xE6B422), woodLine, 1.4);
  RoundedRect(cr, 43, 72, 14, 6, 2);
  FillStroke(cr, wood, woodLine, 1.6);
  for (double y : {24.0, 46.0}) {
    RoundedRect(cr, 44.5, y, 11, 4, 1.5);
    FillStroke(cr, Hex(0x7B3F1F), woodLine, 1.2);
  }
}

void Necklace(cairo_t* cr) {
  // A gold chain hanging in a loop, with a heart stone in a gold setting.
  const Rgb gold = Hex(0xE6B422), goldLine = Hex(0x8A6508);
  const int links = 30;
  for (int i = 0; i <= links; ++i) {
    double t = double(i) / links, a = kPi * (0.08 + 0.84 * t);
    double x = 50 - 38 * std::cos(a), y = 10 + 56 * std::sin(a);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a + kPi / 2 + (i % 2 ? 0 : kPi / 2));
    Ellipse(cr, 0, 0, 3.2, 1.9);
    cairo_restore(cr);
    FillStroke(cr, gold, goldLine, 0.9);
    cairo_new_path(cr);
  }
  // The heart below the lowest link.
  cairo_move_to(cr, 50, 94);
  cairo_curve_to(cr, 30, 82, 34, 66, 42, 66);
  cairo_curve_to(cr, 46, 66, 49, 69, 50, 72);
  cairo_curve_to(cr, 51, 69, 54, 66, 58, 66);
  cairo_curve_to(cr, 66, 66, 70, 82, 50, 94);
  cairo_close_path(cr);
  FillStroke(cr, Hex(0xD81B60), goldLine, 2.5);
  cairo_move_to(cr, 42, 71);
  cairo_curve_to(cr, 39, 74, 40, 78, 43, 80);
  Stroke(cr, Hex(0xF8BBD0), 2.2);
  // Sparkles.
  for (auto [x, y, r] : {std::tuple{70.0, 70.0, 6.0}, {28.0, 86.0, 4.5}}) {
    Polygon(cr, {x, y - r, x + r * 0.25, y - r * 0.25, x + r, y, x + r * 0.25, y + r * 0.25, x, y + r,
                 x - r * 0.25, y + r * 0.25, x - r, y, x - r * 0.25, y - r * 0.25});
    Fill(cr, Hex(0xFFD54F));
    cairo_new_path(cr);
  }
}

// A rubber wellington boot seen from the side, toe to the right: a tall straight shaft with a
// rim and a pull tab, a round toe, no heel, and a thick treaded sole.
void Welly(cairo_t* cr, double x, double y, double k) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, k, k);
  const Rgb rubber = Hex(0xFDD835), line = Hex(0x8D6E00), sole = Hex(0x4E342E);
  // The sole, flat from heel to toe.
  cairo_move_to(cr, 20, 84);
  cairo_line_to(cr, 20, 94);
  cairo_line_to(cr, 86, 94);
  cairo_curve_to(cr, 92, 94, 94, 90, 93, 84);
  cairo_close_path(cr);
  FillStroke(cr, sole, Hex(0x21130D), 1.5);
  for (double tx = 26; tx < 88; tx += 8) Line(cr, tx, 94, tx + 3, 90, Hex(0x21130D), 1.4);
  // Shaft and foot in one piece.
  cairo_move_to(cr, 22, 8);
  cairo_line_to(cr, 56, 8);
  cairo_line_to(cr, 55, 56);
  cairo_curve_to(cr, 62, 60, 80, 62, 88, 68);
  cairo_curve_to(cr, 95, 73, 94, 84, 88, 85);
  cairo_line_to(cr, 21, 85);
  cairo_close_path(cr);
  FillStroke(cr, rubber, line, 1.8);
  // The rim round the top, the pull tab and the shine on the rubber.
  RoundedRect(cr, 19, 5, 40, 9, 3);
  FillStroke(cr, Hex(0xF9A825), line, 1.5);
  cairo_move_to(cr, 20, 10);
  cairo_curve_to(cr, 10, 8, 10, 22, 21, 20);
  Stroke(cr, line, 2.4);
  RoundedRect(cr, 27, 18, 5, 56, 2.5);
  SetSource(cr, kWhite, 0.45);
  cairo_fill(cr);
  cairo_move_to(cr, 64, 66);
  cairo_curve_to(cr, 72, 66, 80, 68, 84, 72);
  Stroke(cr, Hex(0xFFF59D), 2.2);
  cairo_restore(cr);
}

void Shirt(cairo_t* cr) {
  // A button-up shirt, front view: pointed collar, a row of buttons, a breast pocket, long
  // sleeves with cuffs. No tie.
  const Rgb cloth = Hex(0x90CAF9), line = Hex(0x1E5A99), dark = Hex(0x64B5F6);
  for (double side : {-1.0, 1.0}) {
    // Sleeve, hanging down and out from the shoulder.
    cairo_move_to(cr, 50 + side * 26, 14);
    cairo_line_to(cr, 50 + side * 44, 70);
    cairo_line_to(cr, 50 + side * 32, 74);
    cairo_line_to(cr, 50 + side * 26, 40);
    cairo_close_path(cr);
    FillStroke(cr, cloth, line, 1.6);
    Polygon(cr, {50 + side * 44, 70, 50 + side * 32, 74, 50 + side * 31, 82, 50 + side * 45, 78});
    FillStroke(cr, dark, line, 1.4);
  }
  // The body.
  cairo_move_to(cr, 24, 14);
  cairo_line_to(cr, 76, 14);
  cairo_line_to(cr, 76, 92);
  cairo_curve_to(cr, 64, 96, 36, 96, 24, 92);
  cairo_close_path(cr);
  FillStroke(cr, cloth, line, 1.8);
  // The placket and its buttons.
  cairo_rectangle(cr, 47, 20, 6, 74);
  FillStroke(cr, dark, line, 1.2);
  for (double y = 30; y < 92; y += 12) {
    Circle(cr, 50, y, 2.2);
    FillStroke(cr, kWhite, line, 1.0);
  }
  // The breast pocket.
  Polygon(cr, {30, 34, 42, 34, 42, 47, 36, 50, 30, 47});
  FillStroke(cr, cloth, line, 1.3);
  Line(cr, 30, 38, 42, 38, line, 1.0);
  // The collar: two points folded down, the neck band between them.
  cairo_move_to(cr, 38, 10);
  cairo_curve_to(cr, 44, 16, 56, 16, 62, 10);
  Stroke(cr, line, 1.6);
  for (double side : {-1.0, 1.0}) {
    Polygon(cr, {50, 20, 50 + side * 13, 8, 50 + side * 17, 12, 50 + side * 11, 30});
    FillStroke(cr, kWhite, line, 1.6);
  }
}

void Teacup(cairo_t* cr) {
  // An empty porcelain teacup on its saucer: a gold rim, flowers painted round it, a curled
  // handle.
  const Rgb china = Hex(0xFFFFFF), line = Hex(0x5C6BC0), gold = Hex(0xE0B23A);
  // The saucer.
  Ellipse(cr, 50, 80, 46, 12);
  FillStroke(cr, china, line, 1.6);
  Ellipse(cr, 50, 78, 26, 6);
  Stroke(cr, Hex(0xC5CAE9), 1.4);
  Ellipse(cr, 50, 80, 43, 10);
  Stroke(cr, gold, 1.4);
  // The handle.
  cairo_move_to(cr, 78, 38);
  cairo_curve_to(cr, 98, 34, 98, 62, 74, 64);
  cairo_curve_to(cr, 90, 58, 90, 42, 77, 45);
  cairo_close_path(cr);
  FillStroke(cr, china, line, 1.6);
  // The bowl.
  cairo_move_to(cr, 14, 32);
  cairo_curve_to(cr, 14, 62, 30, 80, 50, 80);
  cairo_curve_to(cr, 70, 80, 86, 62, 86, 32);
  cairo_close_path(cr);
  FillStroke(cr, china, line, 1.8);
  // Painted flowers round the bowl.
  for (auto [x, y] : {std::pair{30.0, 52.0}, {50.0, 60.0}, {70.0, 52.0}}) {
    for (int i = 0; i < 5; ++i) {
      double a = 2 * kPi * i / 5;
      Circle(cr, x + 4.2 * std::cos(a), y + 4.2 * std::sin(a), 3.2);
      SetSource(cr, Hex(0xEC407A));
      cairo_fill(cr);
    }
    Circle(cr, x, y, 2.2);
    SetSource(cr, Hex(0xFFD54F));
    cairo_fill(cr);
  }
  for (double x : {40.0, 60.0}) {
    Ellipse(cr, x, 58, 3.5, 1.8);
    SetSource(cr, Hex(0x66BB6A));
    cairo_fill(cr);
  }
  // The opening: the gold rim and the empty inside, shaded toward the far side.
  Ellipse(cr, 50, 32, 36, 9);
  FillStroke(cr, china, gold, 2.6);
  Ellipse(cr, 50, 33.5, 31, 6.5);
  Fill(cr, Hex(0xE8EAF6));
  cairo_new_path(cr);
  Ellipse(cr, 50, 30.5, 28, 3.6);
  SetSource(cr, Hex(0xC5CAE9));
  cairo_fill(cr);
}

using Painter = std::function<void(cairo_t*)>;

const std::map<std::string, Painter>& Painters() {
  static const std::map<std::string, Painter> p = {
      {"apteczka", FirstAidKit},
      {"czerwony", RedThings},
      {"czupryna", Mop},
      {"dzem", Jam},
      {"filizanka", Teacup},
      {"gruszka", [](cairo_t* cr) { Emoji(cr, "🍐", 50, 50, 86); }},
      {"grzebien", Comb},
      // Green, as its pear is; a red one would go with the red things.
      {"jabluszko", [](cairo_t* cr) { Emoji(cr, "🍏", 50, 52, 80); }},
      {"jezyna", Blackberry},
      {"kalosz", [](cairo_t* cr) { Welly(cr, 0, 0, 1.0); }},
      {"kalosze",
       [](cairo_t* cr) {
         Welly(cr, 30, 4, 0.7);
         Welly(cr, -4, 26, 0.74);
       }},
      {"kaluza", Puddle},
      {"kapelusz", [](cairo_t* cr) { Emoji(cr, "👒", 50, 50, 90); }},
      {"kieliszek", [](cairo_t* cr) { Emoji(cr, "🍷", 50, 50, 86); }},
      {"kieszen", Pocket},
      {"klosz", LampShade},
      {"kosz", WasteBin},
      {"koszula", Shirt},
      {"koszyk", SmallBasket},
      {"lezak", Deckchair},
      {"maszt", Mast},
      {"muszelka", [](cairo_t* cr) { Emoji(cr, "🐚", 50, 50, 84); }},
      {"naszyjnik", Necklace},
      {"orzech", Walnut},
      {"pieczatka", Stamp},
      {"pozar", Fire},
      // Yellow, as its daffodil is; a red one would go with the red things.
      {"roza", YellowRose},
      {"rozowy", PinkThings},
      {"szampan", [](cairo_t* cr) { Emoji(cr, "🍾", 50, 50, 88); }},
      {"szpital", [](cairo_t* cr) { Emoji(cr, "🏥", 50, 50, 88); }},
      {"szyja", Neck},
      {"tusz", Ink},
      {"warzywa",
       [](cairo_t* cr) {
         Emoji(cr, "🥦", 30, 30, 44);
         Emoji(cr, "🥕", 72, 30, 42);
         Emoji(cr, "🍅", 30, 72, 40);
         Emoji(cr, "🌽", 72, 72, 42);
       }},
      {"zarowka", [](cairo_t* cr) { Emoji(cr, "💡", 50, 50, 86); }},
      {"zonkil", Daffodil},
      {"zyrandol", Chandelier},
  };
  return p;
}

}  // namespace

void DrawWordArt(cairo_t* cr, const std::string& stem) {
  auto it = Painters().find(stem);
  if (it == Painters().end()) throw std::runtime_error("no picture for " + stem);
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  it->second(cr);
  cairo_restore(cr);
}

Image WordCard(const Word& word, int size, bool contour) {
  const double n = size;
  const double bw = CardBorder(size), pad = CardMargin(size);
  const double art = n * 0.70, artTop = bw + pad, textMid = n * 0.855;
  // The pictogram, supersampled for the outline so that its lines stay smooth.
  const int k = contour ? 3 : 1;
  const int artPx = int(std::lround(art * k));
  Surface s(artPx, artPx);
  cairo_scale(s.cr(), artPx / 100.0, artPx / 100.0);
  DrawWordArt(s.cr(), word.stem);
  Image pic = contour ? Contour(s, std::max(2.0, k * n / 70.0)) : Flatten(s);
  // Compose the card: a border that fills the square to its corners (nothing light stands
  // outside the card on a board), the white panel, the picture and (on a picture card) the word
  // inside it.
  Surface c(size, size);
  cairo_t* cr = c.cr();
  const Rgb border = contour ? Hex(0x606060) : Hex(0x8A96A8);
  SetSource(cr, border);
  cairo_paint(cr);
  RoundedRect(cr, bw, bw, n - 2 * bw, n - 2 * bw, n * 0.07);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  {
    // Paint the pictogram (downsampled when supersampled) into place.
    cairo_surface_t* ps = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pic.w, pic.h);
    unsigned char* d = cairo_image_surface_get_data(ps);
    int stride = cairo_image_surface_get_stride(ps);
    for (int y = 0; y < pic.h; ++y)
      for (int x = 0; x < pic.w; ++x) {
        Rgb v = pic.at(x, y);
        uint32_t px = 0xFF000000u | (uint32_t(v.r) << 16) | (uint32_t(v.g) << 8) | v.b;
        std::memcpy(d + size_t(y) * stride + size_t(x) * 4, &px, 4);
      }
    cairo_surface_mark_dirty(ps);
    cairo_save(cr);
    cairo_translate(cr, (n - art) / 2, artTop);
    cairo_scale(cr, art / pic.w, art / pic.h);
    cairo_set_source_surface(cr, ps, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(ps);
  }
  // The contour shows the outline alone: matched by its shape, not by a word one can read.
  if (!contour)
    TextSized(cr, word.spelling, n / 2, textMid, n * 0.145, n - 2 * (bw + pad) - n * 0.04, Hex(0x1F2A44));
  return Flatten(c, border);
}

}  // namespace gen
