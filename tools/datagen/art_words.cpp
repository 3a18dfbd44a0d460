// The word pictures: a colour pictogram per word, from the emoji font where one fits,
// drawn with cairo where none does. All in a 100 × 100 box.
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>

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

// An emoji whose saturated colours are moved to another hue.
void EmojiTinted(cairo_t* cr, const std::string& e, double cx, double cy, double box, double hue,
                 double lighten, double minSat = 0.25) {
  cairo_surface_t* target = cairo_get_target(cr);
  int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  Surface tmp(w, h);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_set_matrix(tmp.cr(), &m);
  Emoji(tmp.cr(), e, cx, cy, box);
  Recolour(tmp, hue, lighten, minSat);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, tmp.surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

void Crayon(cairo_t* cr, bool pink) {
  Rgb ink = pink ? Hex(0xFF8FC0) : Hex(0xE01B24);
  // A scribble of the colour, then the crayon that drew it.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 12, 86);
  for (int i = 0; i < 5; ++i) {
    cairo_line_to(cr, 18 + i * 11, 58 + (i % 2) * 4);
    cairo_line_to(cr, 14 + i * 11 + 8, 90);
  }
  Stroke(cr, ink, 7);
  if (pink) EmojiTinted(cr, "🖍", 64, 38, 62, 330, 0.45);
  else Emoji(cr, "🖍", 64, 38, 62);
}

void FirstAidKit(cairo_t* cr) {
  Emoji(cr, "🧰", 50, 54, 92);
  SetSource(cr, kWhite);
  RoundedRect(cr, 43, 48, 14, 36, 2);
  RoundedRect(cr, 32, 59, 36, 14, 2);
  cairo_fill(cr);
}

void Mop(cairo_t* cr) {
  const Rgb hair = Hex(0x7A4A1E), hairDark = Hex(0x4E2C0E), skin = Hex(0xF6C89F);
  // Hair behind the face.
  for (int i = 0; i <= 12; ++i) {
    double a = kPi + kPi * i / 12.0;
    Circle(cr, 50 + 27 * std::cos(a), 52 + 26 * std::sin(a), 13);
    FillStroke(cr, hair, hairDark, 1.5);
  }
  Ellipse(cr, 50, 62, 24, 27);
  FillStroke(cr, skin, Hex(0xB9825A), 1.5);
  // Fringe over the forehead.
  for (int i = 0; i < 7; ++i) {
    Circle(cr, 30 + i * 6.7, 40 + (i % 2) * 3, 8);
    FillStroke(cr, hair, hairDark, 1.2);
  }
  // Strands sticking up.
  for (int i = 0; i < 7; ++i) {
    double x = 24 + i * 8.5;
    cairo_move_to(cr, x, 30);
    cairo_curve_to(cr, x - 4, 18, x + 6, 12, x + 2 + (i % 3) * 2, 4 + (i % 2) * 4);
    Stroke(cr, hairDark, 3);
  }
  Circle(cr, 41, 62, 3);
  Circle(cr, 59, 62, 3);
  SetSource(cr, Hex(0x2B1A10));
  cairo_fill(cr);
  cairo_arc(cr, 50, 70, 9, 0.2 * kPi, 0.8 * kPi);
  Stroke(cr, Hex(0x8A3B2A), 2.5);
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
  cairo_save(cr);
  cairo_translate(cr, 50, 52);
  cairo_rotate(cr, -0.3);
  const Rgb body = Hex(0x3C6FD8), line = Hex(0x1F3F8A);
  for (int i = 0; i < 16; ++i) {
    double x = -40 + i * 5.2;
    double len = (i % 2) ? 22 : 26;
    RoundedRect(cr, x, -4, 3.2, len, 1.4);
    FillStroke(cr, body, line, 0.8);
  }
  RoundedRect(cr, -44, -16, 88, 14, 5);
  FillStroke(cr, body, line, 1.5);
  RoundedRect(cr, -40, -13, 80, 3, 1.5);
  SetSource(cr, kWhite, 0.5);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Blackberry(cairo_t* cr) {
  // Leaf and stalk, then the drupelets.
  cairo_move_to(cr, 50, 26);
  cairo_curve_to(cr, 52, 16, 58, 8, 66, 4);
  Stroke(cr, Hex(0x4E7A2A), 3);
  cairo_move_to(cr, 56, 22);
  cairo_curve_to(cr, 70, 8, 90, 12, 94, 26);
  cairo_curve_to(cr, 84, 36, 66, 36, 56, 22);
  FillStroke(cr, Hex(0x4CAF50), Hex(0x2E7D32), 1.5);
  Line(cr, 58, 23, 90, 25, Hex(0x2E7D32), 1.2);
  const double cx = 48, cy = 60;
  for (int row = -3; row <= 3; ++row) {
    int n = 4 - std::abs(row) / 2 + (std::abs(row) < 2 ? 1 : 0);
    for (int k = 0; k < n; ++k) {
      double x = cx + (k - (n - 1) / 2.0) * 11;
      double y = cy + row * 9.5;
      Circle(cr, x, y, 6.6);
      cairo_pattern_t* g = cairo_pattern_create_radial(x - 2, y - 2, 0.5, x, y, 6.6);
      cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.42, 0.75);
      cairo_pattern_add_color_stop_rgb(g, 0.45, 0.22, 0.10, 0.35);
      cairo_pattern_add_color_stop_rgb(g, 1, 0.12, 0.05, 0.20);
      cairo_set_source(cr, g);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(g);
      Stroke(cr, Hex(0x12061E), 0.8);
    }
  }
  // Green sepals on top of the fruit.
  Polygon(cr, {cx - 14, 34, cx - 4, 28, cx, 22, cx + 4, 28, cx + 14, 34, cx, 32});
  FillStroke(cr, Hex(0x66BB44), Hex(0x2E7D32), 1.2);
}

void Puddle(cairo_t* cr) {
  Emoji(cr, "🌧", 50, 26, 50);
  Ellipse(cr, 50, 80, 44, 14);
  FillStroke(cr, Hex(0x4A90D9), Hex(0x2C5F9E), 1.5);
  Ellipse(cr, 42, 80, 16, 5);
  Stroke(cr, Hex(0xBFE0FA), 1.8);
  Ellipse(cr, 64, 78, 9, 3);
  Stroke(cr, Hex(0xBFE0FA), 1.5);
  for (int i = 0; i < 3; ++i) Line(cr, 34 + i * 16, 56 + (i % 2) * 4, 31 + i * 16, 64 + (i % 2) * 4, Hex(0x4A90D9), 2.5);
}

void Pocket(cairo_t* cr) {
  RoundedRect(cr, 6, 10, 88, 86, 8);
  FillStroke(cr, Hex(0x4A6FA5), Hex(0x2C4470), 1.5);
  // A pencil tucked into the pocket, drawn first so the pocket covers its end.
  cairo_save(cr);
  cairo_translate(cr, 60, 30);
  cairo_rotate(cr, 0.35);
  cairo_rectangle(cr, -4, -24, 8, 40);
  FillStroke(cr, Hex(0xF2C12E), Hex(0x9C7A10), 1);
  Polygon(cr, {-4, -24, 0, -33, 4, -24});
  FillStroke(cr, Hex(0xF5D6A8), Hex(0x9C7A10), 1);
  cairo_restore(cr);
  Polygon(cr, {22, 34, 78, 34, 78, 76, 50, 88, 22, 76});
  FillStroke(cr, Hex(0x5B84C4), Hex(0x2C4470), 1.5);
  cairo_move_to(cr, 22, 42);
  cairo_line_to(cr, 78, 42);
  Stroke(cr, Hex(0x2C4470), 1.2);
  // Stitching.
  double dash[] = {3, 2.5};
  cairo_set_dash(cr, dash, 2, 0);
  Polygon(cr, {26, 45, 74, 45, 74, 73, 50, 83, 26, 73});
  Stroke(cr, Hex(0xF0B545), 1.4);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void Lampshade(cairo_t* cr) {
  Line(cr, 50, 0, 50, 20, Hex(0x444444), 2);
  cairo_pattern_t* glow = cairo_pattern_create_radial(50, 66, 2, 50, 70, 34);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.5, 0.95);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.5, 0);
  cairo_set_source(cr, glow);
  Polygon(cr, {18, 58, 82, 58, 98, 100, 2, 100});
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  Circle(cr, 50, 62, 8);
  FillStroke(cr, Hex(0xFFF4A0), Hex(0xC9A227), 1.2);
  Polygon(cr, {32, 18, 68, 18, 88, 60, 12, 60});
  FillStroke(cr, Hex(0xF2C14E), Hex(0xA0601A), 2);
  SetSource(cr, Hex(0xD9822B));
  cairo_rectangle(cr, 12, 53, 76, 7);
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) Line(cr, 38 + i * 8, 20, 26 + i * 16, 53, Hex(0xE0A23A), 1.5);
}

void SmallBasket(cairo_t* cr) {
  cairo_arc(cr, 50, 50, 28, kPi, 2 * kPi);
  Stroke(cr, Hex(0x8B5A2B), 5);
  Emoji(cr, "🍄", 38, 42, 24);
  Emoji(cr, "🍄", 60, 40, 26);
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
  // The print, then the stamp above it.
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
  const Rgb skin = Hex(0xF1C27D), skinLine = Hex(0xB07A40);
  cairo_move_to(cr, 6, 100);
  cairo_curve_to(cr, 8, 84, 22, 78, 36, 76);
  cairo_line_to(cr, 64, 76);
  cairo_curve_to(cr, 78, 78, 92, 84, 94, 100);
  cairo_close_path(cr);
  FillStroke(cr, Hex(0x3A7BD5), Hex(0x1F4F9A), 1.5);
  RoundedRect(cr, 37, 50, 26, 34, 6);
  FillStroke(cr, skin, skinLine, 1.5);
  Polygon(cr, {36, 76, 50, 92, 64, 76, 60, 74, 50, 84, 40, 74});
  FillStroke(cr, kWhite, Hex(0x9AA5B1), 1);
  Ellipse(cr, 50, 35, 20, 22);
  FillStroke(cr, skin, skinLine, 1.5);
  cairo_arc(cr, 50, 33, 21, kPi * 1.02, kPi * 1.98);
  cairo_close_path(cr);
  FillStroke(cr, Hex(0x6D4C41), Hex(0x3E2723), 1.2);
  Circle(cr, 43, 37, 2.4);
  Circle(cr, 57, 37, 2.4);
  SetSource(cr, Hex(0x2B1A10));
  cairo_fill(cr);
  cairo_arc(cr, 50, 43, 6, 0.2 * kPi, 0.8 * kPi);
  Stroke(cr, Hex(0x8A3B2A), 1.8);
  // An arrow points at the neck.
  Line(cr, 94, 58, 72, 66, Hex(0xE53935), 4);
  Polygon(cr, {65, 68, 75, 59, 77, 71});
  SetSource(cr, Hex(0xE53935));
  cairo_fill(cr);
}

void Ink(cairo_t* cr) {
  // Ink blot, bottle, pen.
  Ellipse(cr, 78, 90, 16, 6);
  Fill(cr, Hex(0x1B2A6B));
  cairo_new_path(cr);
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
    cairo_rectangle(cr, x - 2.5, 36, 5, 11);
    FillStroke(cr, Hex(0xFFF8E1), Hex(0xBCA77A), 0.8);
    cairo_move_to(cr, x, 24);
    cairo_curve_to(cr, x - 4, 30, x - 3, 35, x, 35);
    cairo_curve_to(cr, x + 3, 35, x + 4, 30, x, 24);
    FillStroke(cr, Hex(0xFFB300), Hex(0xE65100), 0.8);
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

void Walnut(cairo_t* cr) {
  Ellipse(cr, 50, 54, 38, 34);
  cairo_pattern_t* g = cairo_pattern_create_radial(40, 42, 4, 50, 54, 40);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.86, 0.68, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.58, 0.40, 0.20);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Stroke(cr, Hex(0x5A3A18), 2);
  Line(cr, 50, 21, 50, 88, Hex(0x5A3A18), 2.5);
  // Wrinkles of the shell.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double wr[][8] = {{24, 40, 32, 34, 38, 46, 44, 38}, {20, 58, 28, 52, 34, 64, 42, 56},
                          {26, 74, 34, 68, 38, 80, 44, 74}, {56, 38, 62, 46, 68, 34, 76, 40},
                          {58, 56, 66, 64, 72, 52, 80, 58}, {56, 74, 62, 80, 66, 68, 74, 74}};
  for (auto& w : wr) {
    cairo_move_to(cr, w[0], w[1]);
    cairo_curve_to(cr, w[2], w[3], w[4], w[5], w[6], w[7]);
    Stroke(cr, Hex(0x6E4A22), 1.6);
  }
}

using Painter = std::function<void(cairo_t*)>;

const std::map<std::string, Painter>& Painters() {
  static const std::map<std::string, Painter> p = {
      {"apteczka", FirstAidKit},
      {"czerwony", [](cairo_t* cr) { Crayon(cr, false); }},
      {"czupryna", Mop},
      {"dzem", Jam},
      {"filizanka", [](cairo_t* cr) { Emoji(cr, "☕", 50, 50, 86); }},
      {"gruszka", [](cairo_t* cr) { Emoji(cr, "🍐", 50, 50, 86); }},
      {"grzebien", Comb},
      {"jabluszko", [](cairo_t* cr) { Emoji(cr, "🍎", 50, 52, 80); }},
      {"jezyna", Blackberry},
      {"kalosz", [](cairo_t* cr) { EmojiTinted(cr, "👢", 50, 50, 84, 125, 0.05, 0.2); }},
      {"kalosze",
       [](cairo_t* cr) {
         EmojiTinted(cr, "👢", 31, 52, 60, 125, 0.05, 0.2);
         EmojiTinted(cr, "👢", 69, 52, 60, 125, 0.05, 0.2);
       }},
      {"kaluza", Puddle},
      {"kapelusz", [](cairo_t* cr) { Emoji(cr, "👒", 50, 50, 90); }},
      {"kieliszek", [](cairo_t* cr) { Emoji(cr, "🍷", 50, 50, 86); }},
      {"kieszen", Pocket},
      {"klosz", Lampshade},
      {"kosz", [](cairo_t* cr) { Emoji(cr, "🧺", 50, 54, 92); }},
      {"koszula", [](cairo_t* cr) { Emoji(cr, "👔", 50, 50, 88); }},
      {"koszyk", SmallBasket},
      {"lezak", Deckchair},
      {"maszt", [](cairo_t* cr) { Emoji(cr, "⛵", 50, 50, 88); }},
      {"muszelka", [](cairo_t* cr) { Emoji(cr, "🐚", 50, 50, 84); }},
      {"naszyjnik", [](cairo_t* cr) { Emoji(cr, "📿", 50, 50, 86); }},
      {"orzech", Walnut},
      {"pieczatka", Stamp},
      {"pozar", Fire},
      {"roza", [](cairo_t* cr) { Emoji(cr, "🌹", 50, 50, 88); }},
      {"rozowy", [](cairo_t* cr) { Crayon(cr, true); }},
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
      {"zonkil", [](cairo_t* cr) { Emoji(cr, "🌼", 50, 50, 84); }},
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
  // outside the card on a board), the white panel, the picture and the word inside it.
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
  TextSized(cr, word.spelling, n / 2, textMid, n * 0.145, n - 2 * (bw + pad) - n * 0.04,
            contour ? kBlack : Hex(0x1F2A44));
  return Flatten(c, border);
}

}  // namespace gen
