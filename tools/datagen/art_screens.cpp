// Full-screen and form pictures: boards, menu, help, results, message and splash.
#include <cmath>

#include "art.h"

namespace gen {
namespace {

// Blends straight down from `top` at y = 0 to `bottom` at y = h, in whatever user space is
// current, so a scale set earlier applies to it too.
void Gradient(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  // The context keeps its own reference to the pattern, so only the creator's reference is given
  // up here.
  cairo_pattern_destroy(g);
}

// Ten corners 36 degrees apart, starting straight up: even ones are the tips at r, odd ones the
// notches at 0.45 r. With r = 20 the notches lie 9 from the centre. The fill takes the whole
// current path, so callers must leave none pending.
void Star(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha = 1) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    double a = -kPi / 2 + i * kPi / 5;
    double rr = i % 2 ? r * 0.45 : r;
    if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
  SetSource(cr, c, alpha);
  cairo_fill(cr);
}

// The panel behind the game screen's buttons (76 wide at x 940, from y 71 to 476), inside
// the screen.
void ButtonColumn(cairo_t* cr, Rgb c) {
  // Ten units of margin round the buttons: x runs from 930 to 1018 and y from 61 to 486, which
  // leaves 6 units to the right edge of the 1024-wide layout.
  RoundedRect(cr, 930, 61, 88, 425, 16);
  SetSource(cr, c, 0.85);
  cairo_fill(cr);
}

void Meadow(cairo_t* cr) {
  Gradient(cr, 1024, 768, Hex(0xC9EDB0), Hex(0x92D07A));
  // Grass and flowers draw from one seeded sequence, so changing the number of tufts also moves
  // the flowers.
  Rng rng(11);
  for (int i = 0; i < 420; ++i) {
    double x = rng.uniform(0, 1024), y = rng.uniform(0, 768);
    // The blades gather in one path that is stroked once below; stroked singly, the translucent
    // colour would darken wherever they cross.
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - 3, y - 9);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 3, y - 8);
  }
  SetSource(cr, Hex(0x6FB35A), 0.7);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  for (int i = 0; i < 60; ++i) {
    // A flower reaches 4 + 3 = 7 units from its centre, so the inset of 10 keeps it whole inside
    // the picture.
    double x = rng.uniform(10, 1014), y = rng.uniform(10, 758);
    Rgb petal = i % 3 == 0 ? Hex(0xFFFFFF) : i % 3 == 1 ? Hex(0xFFE45C) : Hex(0xF48FB1);
    for (int p = 0; p < 5; ++p) {
      double a = p * 2 * kPi / 5;
      cairo_new_sub_path(cr);
      cairo_arc(cr, x + 4 * std::cos(a), y + 4 * std::sin(a), 3, 0, 2 * kPi);
    }
    SetSource(cr, petal, 0.9);
    cairo_fill(cr);
    cairo_arc(cr, x, y, 2.2, 0, 2 * kPi);
    SetSource(cr, Hex(0xF5A623));
    cairo_fill(cr);
  }
  ButtonColumn(cr, Hex(0xB98A4E));
}

void Beach(cairo_t* cr) {
  Gradient(cr, 1024, 768, Hex(0xFBEBC3), Hex(0xF0D49A));
  // Sea along the top with waves.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 1024, 0);
  cairo_line_to(cr, 1024, 26);
  // The waves run from right to left, 32 units apiece. The last starts at x = 0 and ends at -32,
  // so the line that closes the shape falls outside the picture.
  for (int x = 1024; x >= 0; x -= 32) cairo_curve_to(cr, x - 8, 34, x - 24, 18, x - 32, 26);
  cairo_close_path(cr);
  SetSource(cr, Hex(0x5DADE2));
  cairo_fill(cr);
  Rng rng(23);
  for (int i = 0; i < 140; ++i) {
    // With y at least 40 and r at most 6, no pebble rises above y = 34, which is below the waves.
    double x = rng.uniform(0, 1024), y = rng.uniform(40, 768), r = rng.uniform(2, 6);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.4, 1);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    // Restoring drops the stretch but keeps the path, which is not part of the saved state; the
    // ellipse is still there to be filled.
    cairo_restore(cr);
    SetSource(cr, i % 2 ? Hex(0xD9B77A) : Hex(0xC9A46A), 0.8);
    cairo_fill(cr);
  }
  for (int i = 0; i < 14; ++i) {
    // A starfish of radius 9 ends at x = 909 at most, short of the button panel at 930.
    double x = rng.uniform(40, 900), y = rng.uniform(80, 720);
    Star(cr, x, y, 9, Hex(0xF08A5D), 0.7);
  }
  ButtonColumn(cr, Hex(0x5DADE2));
}

void NightSky(cairo_t* cr) {
  Gradient(cr, 1024, 768, Hex(0x1F2A5C), Hex(0x3A4C8C));
  Rng rng(37);
  for (int i = 0; i < 200; ++i) {
    double x = rng.uniform(0, 1024), y = rng.uniform(0, 768);
    cairo_arc(cr, x, y, rng.uniform(0.6, 1.8), 0, 2 * kPi);
    SetSource(cr, kWhite, rng.uniform(0.4, 0.9));
    cairo_fill(cr);
  }
  for (int i = 0; i < 18; ++i) Star(cr, rng.uniform(20, 900), rng.uniform(20, 640), rng.uniform(5, 10), Hex(0xFFE680), 0.8);
  // A crescent moon: the bright disc less the bite of a second one, so that the sky shows there.
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_arc(cr, 860, 90, 42, 0, 2 * kPi);
  cairo_clip(cr);
  cairo_new_path(cr);
  // Under the even-odd rule the second disc is a hole in this rectangle, and the clip trims the
  // rest to the moon. The rectangle must enclose both discs: any part of the bite outside it would
  // be painted instead of left open.
  cairo_rectangle(cr, 800, 30, 120, 120);
  // Without a new subpath the arc would be joined to the rectangle's corner by a line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 878, 78, 38, 0, 2 * kPi);
  SetSource(cr, Hex(0xFFF3B0));
  cairo_fill(cr);
  cairo_restore(cr);
  ButtonColumn(cr, Hex(0x7986CB));
}

// A border of colour c filling everything outside the rounded rectangle (x, y, w, h, r), so
// that no light pixel stands between the picture's edge (or the rounded region its window is
// cut to) and the border that is seen.
void OuterBorder(cairo_t* cr, double W, double H, double x, double y, double w, double h, double r,
                 Rgb c) {
  // Points inside both outlines count twice under the even-odd rule and stay unpainted. The path
  // must be empty on entry, and the inner rectangle must lie within W × H.
  cairo_save(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, 0, 0, W, H);
  RoundedRect(cr, x, y, w, h, r);
  SetSource(cr, c);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Title(cairo_t* cr, double cx, double cy, double size, Rgb c) {
  // The black shadow goes first, 4% of the size to the right and down (4.4 units at size 110), so
  // that the coloured text covers most of it.
  TextSized(cr, "Zelmira", cx + size * 0.04, cy + size * 0.04, size, 2000, Hex(0x000000));
  TextSized(cr, "Zelmira", cx, cy, size, 2000, c);
}

void Hills(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, 0, h * 0.72);
  cairo_curve_to(cr, w * 0.25, h * 0.60, w * 0.45, h * 0.78, w * 0.7, h * 0.68);
  // This curve leaves the joint at the slope the first one arrives with, -0.10 / 0.25 = -0.06 /
  // 0.15, so the ridge shows no kink there.
  cairo_curve_to(cr, w * 0.85, h * 0.62, w * 0.95, h * 0.66, w, h * 0.64);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  SetSource(cr, Hex(0x8BCB6A));
  cairo_fill(cr);
}

void Panel(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x, y, w, h, 16);
  SetSource(cr, kWhite, 0.72);
  cairo_fill_preserve(cr);
  SetSource(cr, Hex(0x4A6FA5), 0.6);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

}  // namespace

// The scenes are drawn in 1024 × 768 units and `k` turns these into pixels, so `size` has to
// match: k = 0.5 goes with 512 × 384.
Image Board(int variant, Size size, double k) {
  Surface s(size.w, size.h);
  cairo_scale(s.cr(), k, k);
  if (variant == 1) Meadow(s.cr());
  else if (variant == 2) Beach(s.cr());
  else NightSky(s.cr());
  return Flatten(s);
}

Image MenuScreen(Size size, double k) {
  Surface s(size.w, size.h);
  cairo_t* cr = s.cr();
  cairo_scale(cr, k, k);
  Gradient(cr, 1024, 768, Hex(0x8FD3FF), Hex(0xE3F6FF));
  Hills(cr, 1024, 768);
  for (int i = 0; i < 3; ++i) {
    double x = 640 + i * 120, y = 70 + (i % 2) * 40;
    for (int c = 0; c < 4; ++c) {
      // Overlapping puffs share one path and one fill, so the translucent white stays even across
      // a cloud.
      cairo_new_sub_path(cr);
      cairo_arc(cr, x + c * 22, y + (c % 2 ? -8 : 0), 22, 0, 2 * kPi);
    }
    SetSource(cr, kWhite, 0.9);
    cairo_fill(cr);
  }
  Title(cr, 330, 105, 110, Hex(0xE53935));
  // Panels behind the three groups of settings.
  Panel(cr, 84, 186, 362, 140);
  Panel(cr, 184, 336, 386, 180);
  Panel(cr, 264, 524, 386, 140);
  // A road with the car beside the settings.
  cairo_save(cr);
  cairo_translate(cr, 780, 380);
  RoundedRect(cr, -40, -190, 80, 380, 30);
  SetSource(cr, Hex(0x6B7075));
  cairo_fill(cr);
  SetSource(cr, Hex(0xF5D142));
  // Seven dashes, 52 apart, run from -170 to 142 + 28 = 170, and so end 20 units short of the road
  // at both ends.
  for (int i = 0; i < 7; ++i) cairo_rectangle(cr, -3, -170 + i * 52, 6, 28);
  cairo_fill(cr);
  // This adds to the earlier shift, which puts the car's centre at (780, 420), over the dashes
  // already drawn.
  cairo_translate(cr, 0, 40);
  DrawCar(cr, 110, Hex(0xE53935));
  cairo_restore(cr);
  // Behind the start, info and stop buttons (76 wide at x 940, y 383 to 626).
  RoundedRect(cr, 930, 373, 88, 263, 16);
  SetSource(cr, Hex(0x4A6FA5), 0.55);
  cairo_fill(cr);
  return Flatten(s);
}

Image HelpScreen(Size size, double k) {
  Surface s(size.w, size.h);
  cairo_t* cr = s.cr();
  cairo_scale(cr, k, k);
  Gradient(cr, 1024, 768, Hex(0xFFE9B8), Hex(0xFFC98A));
  Rng rng(5);
  for (int i = 0; i < 40; ++i) {
    double x = rng.uniform(0, 1024), y = rng.uniform(0, 768);
    // Keeps star centres out of this area, though a star beside it may reach in by up to 14 units.
    // A skipped star draws no radius from the sequence, so changing these bounds moves the later
    // stars as well.
    if (x > 330 && x < 910 && y > 140) continue;
    Star(cr, x, y, rng.uniform(6, 14), kWhite, 0.6);
  }
  Title(cr, 620, 85, 90, Hex(0xE53935));
  cairo_save(cr);
  cairo_translate(cr, 170, 450);
  // A positive angle turns clockwise on the screen, so the car, which faces up, leans about 20
  // degrees to the right.
  cairo_rotate(cr, 0.35);
  DrawCar(cr, 170, Hex(0xE53935));
  cairo_restore(cr);
  // Behind the start or stop button (76 wide at 942, 608).
  RoundedRect(cr, 932, 598, 86, 96, 16);
  SetSource(cr, Hex(0x4A6FA5), 0.5);
  cairo_fill(cr);
  return Flatten(s);
}

Image ResultsScreen(Size size, double k) {
  Surface s(size.w, size.h);
  cairo_t* cr = s.cr();
  cairo_scale(cr, k, k);
  Gradient(cr, 640, 440, Hex(0xFFFBEA), Hex(0xFFF0C2));
  // The window is cut to a rounded region from (2, 2); the border reaches past its edge.
  OuterBorder(cr, 640, 440, 8, 8, 626, 426, 12, Hex(0xE0A800));
  TextSized(cr, "Wyniki", 320, 52, 44, 600, Hex(0x1F2A80));
  // A garland of even, like beads along the bottom (left of the stop button), so that nothing
  // reads as a grade.
  const Rgb beads[] = {Hex(0xE53935), Hex(0xFFC107), Hex(0x43A047), Hex(0x1E88E5)};
  cairo_move_to(cr, 40, 388);
  cairo_curve_to(cr, 160, 408, 320, 408, 440, 388);
  SetSource(cr, Hex(0xB08400));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {
    // Each bead sits on the string by the cubic Bézier formula, with the same four control points
    // as the curve above; change both together. Taking t at the middle of each twelfth keeps beads
    // off the ends: the first, t = 1/24, lands near (55, 390).
    double t = (i + 0.5) / 12, u = 1 - t;
    double x = u * u * u * 40 + 3 * u * u * t * 160 + 3 * u * t * t * 320 + t * t * t * 440;
    double y = u * u * u * 388 + 3 * u * u * t * 408 + 3 * u * t * t * 408 + t * t * t * 388;
    cairo_arc(cr, x, y, 9, 0, 2 * kPi);
    SetSource(cr, beads[i % 4]);
    cairo_fill(cr);
  }
  Star(cr, 70, 52, 22, Hex(0xFFC107));
  Star(cr, 570, 52, 22, Hex(0xFFC107));
  return Flatten(s);
}

Image MessageScreen(Size size, double k) {
  Surface s(size.w, size.h);
  cairo_t* cr = s.cr();
  cairo_scale(cr, k, k);
  Gradient(cr, 696, 260, Hex(0xFFFDF2), Hex(0xFFF1C9));
  OuterBorder(cr, 696, 260, 6, 6, 684, 248, 10, Hex(0x4A6FA5));
  cairo_save(cr);
  cairo_translate(cr, 90, 200);
  // A quarter turn clockwise makes the car face right, so its length of 70 spans x from 55 to 125.
  cairo_rotate(cr, kPi / 2);
  DrawCar(cr, 70, Hex(0xE53935));
  cairo_restore(cr);
  Star(cr, 600, 195, 26, Hex(0xFFC107));
  Star(cr, 550, 215, 14, Hex(0xFFD54F));
  return Flatten(s);
}

Image SplashScreen(Size size) {
  Surface s(size.w, size.h);
  cairo_t* cr = s.cr();
  // No scale is set here: positions follow the picture's own pixels as fractions of w and h, while
  // the dashes and the border keep fixed pixel sizes.
  double w = size.w, h = size.h;
  Gradient(cr, w, h, Hex(0x6EC6FF), Hex(0xD8F1FF));
  Hills(cr, w, h);
  cairo_rectangle(cr, 0, h * 0.80, w, h * 0.12);
  SetSource(cr, Hex(0x6B7075));
  cairo_fill(cr);
  SetSource(cr, Hex(0xF5D142));
  for (int i = 0; i * 60 < w; ++i) cairo_rectangle(cr, i * 60 + 10, h * 0.855, 34, 6);
  cairo_fill(cr);
  cairo_save(cr);
  // The road spans 0.80 h to 0.92 h, so 0.86 h is its middle. Across its wheels the car measures
  // 26/48 of its length, about 0.108 h, and fits the 0.12 h of asphalt.
  cairo_translate(cr, w * 0.62, h * 0.86);
  cairo_rotate(cr, kPi / 2);
  DrawCar(cr, h * 0.2, Hex(0xE53935));
  cairo_restore(cr);
  Title(cr, w / 2, h * 0.33, h * 0.27, Hex(0xE53935));
  TextSized(cr, "Cz. I  Demo", w / 2, h * 0.55, h * 0.09, w * 0.8, Hex(0x1F2A80));
  // Drawn last, so that it covers the ends of the hills and the road at the picture's edges.
  OuterBorder(cr, w, h, 4, 4, w - 8, h - 8, 10, Hex(0x1F2A80));
  return Flatten(s);
}

}  // namespace gen
