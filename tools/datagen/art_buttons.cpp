// The 156 bitmaps of the button library: push-button faces and shape masks, check-button
// faces, the large page toggle with its mask, and the menu captions.
#include "art_buttons.h"

#include <cmath>
#include <stdexcept>

namespace gen {
namespace {

// Draws the button bitmaps with cairo at run time. ButtonBitmaps pairs each name with a function
// that draws the picture when it is called. Each drawing function works in the coordinates of the
// big size and scales them to the pixels asked for, so both sizes share one set of numbers. Push
// buttons and the page toggle are flattened and then cut by a mask built from the same outline,
// which keeps face and mask in step; check buttons and captions fill their whole rectangle and
// need no mask.
Rgb Mix(Rgb a, Rgb b, double t) {
  auto m = [&](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
  return Rgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}
// Takes the weighted brightness and moves it halfway to 0xC8. The STOP red (211, 47, 47) has
// brightness 96, and halfway from there to 200 is 148 in all three channels.
Rgb Grey(Rgb c) {
  uint8_t l = uint8_t(std::lround(0.3 * c.r + 0.59 * c.g + 0.11 * c.b));
  return Mix(Rgb{l, l, l}, Hex(0xC8C8C8), 0.5);
}

// Keeps the face only inside the mask: exact white outside, never exact white inside.
Image ApplyMask(const Image& face, const Image& mask) {
  // Face and mask must have the same size, because one pair of coordinates reads both. A mask
  // pixel counts as inside only at exactly 255.
  Image out(face.w, face.h, kWhite);
  for (int y = 0; y < face.h; ++y)
    for (int x = 0; x < face.w; ++x)
      if (mask.at(x, y).r == 255) {
        Rgb c = face.at(x, y);
        if (c.r == 255 && c.g == 255 && c.b == 255) c = Rgb{254, 254, 254};
        out.set(x, y, c);
      }
  return out;
}

void ShapePath(cairo_t* cr, bool octagon) {
  if (octagon) {
    // Cutting c off both ends of a 74-unit side leaves 74 - 2c, and the diagonal is c × √2. They
    // are equal at c = 74 / (2 + √2), about 21.67, so all eight sides are about 30.65 long.
    const double a = 1, b = 75, c = 74 / (2 + std::sqrt(2.0));
    Polygon(cr, {a + c, a, b - c, a, b, a + c, b, b - c, b - c, b, a + c, b, a, b - c, a, a + c});
  } else {
    RoundedRect(cr, 1, 1, 74, 74, 13);
  }
}

Image ShapeMaskImage(bool octagon, int px) {
  Surface s(px, px);
  cairo_scale(s.cr(), px / 76.0, px / 76.0);
  ShapePath(s.cr(), octagon);
  cairo_set_source_rgb(s.cr(), 0, 0, 0);
  cairo_fill(s.cr());
  return ShapeMask(s);
}

Rgb WordColour(const std::string& w) {
  if (w == "START") return Hex(0x2E9D43);
  if (w == "STOP") return Hex(0xD32F2F);
  if (w == "INFO") return Hex(0x1E88E5);
  if (w == "DALEJ") return Hex(0x00897B);
  if (w == "WSTECZ") return Hex(0xEF6C00);
  if (w == "POMOC") return Hex(0x8E24AA);
  // Any word not listed above also ends up with this colour.
  return Hex(0xE0A000);  // WYNIK
}

void Symbol(cairo_t* cr, const std::string& w, Rgb ink) {
  SetSource(cr, ink);
  if (w == "START") {
    Polygon(cr, {29, 20, 29, 56, 58, 38});
    cairo_fill(cr);
  } else if (w == "STOP") {
    Text(cr, "STOP", 38, 38, 56, 22, ink);
  } else if (w == "INFO") {
    Text(cr, "i", 38, 38, 40, 46, ink);
  } else if (w == "POMOC") {
    Text(cr, "?", 38, 38, 40, 46, ink);
  } else if (w == "DALEJ" || w == "WSTECZ") {
    cairo_save(cr);
    if (w == "WSTECZ") {
      // Mirrors the arrow by sending x to 76 - x, so its tip moves from 61 to 15. The restore
      // below keeps the mirroring away from later drawing.
      cairo_translate(cr, 76, 0);
      cairo_scale(cr, -1, 1);
    }
    Polygon(cr, {16, 32, 40, 32, 40, 20, 61, 38, 40, 56, 40, 44, 16, 44});
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// One push-button face. face: A (pointer over it), C (pressed), D (normal), NA (disabled).
Image PushFace(const std::string& word, const std::string& face, int px) {
  const bool octagon = word == "STOP";
  Surface s(px, px);
  cairo_t* cr = s.cr();
  cairo_scale(cr, px / 76.0, px / 76.0);
  Rgb base = WordColour(word);
  if (face == "A") base = Mix(base, kWhite, 0.25);
  if (face == "C") base = Mix(base, kBlack, 0.25);
  if (face == "NA") base = Grey(base);
  // Taken from the base after the face has adjusted it, so the outline lightens, darkens or greys
  // along with the fill.
  const Rgb line = Mix(base, kBlack, 0.45);
  ShapePath(cr, octagon);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 76);
  // The normal face is lighter at the top; the pressed one is lighter at the bottom, which makes
  // it look sunken.
  Rgb top = face == "C" ? base : Mix(base, kWhite, 0.3);
  Rgb bottom = face == "C" ? Mix(base, kWhite, 0.2) : base;
  cairo_pattern_add_color_stop_rgb(g, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0);
  cairo_set_source(cr, g);
  // Keeps the path, since the stroke below draws the outline along it.
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so this one can be released here.
  cairo_pattern_destroy(g);
  SetSource(cr, line);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  if (face == "A") {
    // A glowing ring while the pointer is over the button.
    cairo_save(cr);
    // Shrinks the outline about the centre (38, 38): the top edge at 1 moves to about 6.2. The
    // path keeps its transformed points after the restore, so the ring is stroked with the full
    // line width of 3.
    cairo_translate(cr, 38, 38);
    cairo_scale(cr, 0.86, 0.86);
    cairo_translate(cr, -38, -38);
    ShapePath(cr, octagon);
    cairo_restore(cr);
    SetSource(cr, Hex(0xFFE066));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  cairo_save(cr);
  if (face == "C") cairo_translate(cr, 2, 2);
  if (word == "WYNIK") {
    RoundedRect(cr, 6, 10, 64, 56, 7);
    SetSource(cr, kScorePanel);
    cairo_fill_preserve(cr);
    SetSource(cr, line);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  } else {
    // Neither ink is exact white, the value that ApplyMask reserves for the outside.
    Rgb ink = face == "NA" ? Hex(0xEDEDED) : Hex(0xFEFEFE);
    Symbol(cr, word, ink);
  }
  cairo_restore(cr);
  // The score panel must keep its exact colour under the digits: draw the face with the
  // score panel once more without anti-aliasing inside its edge.
  Image img = Flatten(s);
  if (word == "WYNIK") {
    const double k = px / 76.0, dx = face == "C" ? 2 : 0;
    for (int y = 0; y < px; ++y)
      for (int x = 0; x < px; ++x) {
        // Turns the pixel's centre back into drawing units and undoes the pressed shift, which is
        // the same on both axes. The limits are the panel's rectangle, 6 to 70 by 10 to 66, drawn
        // in by 1.5 to spare its outline. At 59 pixels, column 5 maps to 7.08 and is left alone,
        // while column 6 maps to 8.37 and is painted.
        double ux = (x + 0.5) / k - dx, uy = (y + 0.5) / k - dx;
        if (ux > 7.5 && ux < 68.5 && uy > 11.5 && uy < 64.5) img.set(x, y, kScorePanel);
      }
  }
  return ApplyMask(img, ShapeMaskImage(octagon, px));
}

std::string CheckLabel(const std::string& w) {
  if (w == "M") return "5";
  if (w == "S") return "10";
  if (w == "D") return "15";
  if (w == "PI") return "I";
  if (w == "PII") return "II";
  if (w == "PIII") return "III";
  if (w == "PIV") return "IV";
  if (w == "SZZZCZDZZ") return "sz ż cz dż";
  if (w == "SZCDZ") return "s z c dz";
  if (w == "SSZZZCCDZZZ") return "ś ź ć dź";
  // An unknown word stops the drawing, so no button comes out with a wrong or empty label.
  throw std::runtime_error("unknown check word " + w);
}

// A check-button face, 155 × 33 in the big set.
Image CheckFace(const std::string& word, bool big, bool enabled, bool checked) {
  const int w = big ? 155 : 121, h = big ? 33 : 26;
  Surface s(w, h);
  cairo_t* cr = s.cr();
  cairo_scale(cr, w / 155.0, h / 33.0);
  Rgb back = checked ? Hex(0xD6F5D6) : Hex(0xF7F9FC);
  Rgb line = checked ? Hex(0x2E7D32) : Hex(0x7A8699);
  Rgb ink = Hex(0x1B2A4A);
  // The background is greyed from the colour already chosen, so a disabled button still shows by
  // its shade whether it is checked.
  if (!enabled) back = Grey(back), line = Hex(0xA0A0A0), ink = Hex(0x9A9A9A);
  SetSource(cr, back);
  cairo_paint(cr);
  cairo_rectangle(cr, 1, 1, 153, 31);
  SetSource(cr, line);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  RoundedRect(cr, 6, 6, 21, 21, 4);
  SetSource(cr, kWhite);
  cairo_fill_preserve(cr);
  SetSource(cr, line);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  if (checked) {
    cairo_move_to(cr, 10, 16);
    cairo_line_to(cr, 15, 22);
    cairo_line_to(cr, 24, 9);
    SetSource(cr, enabled ? Hex(0x2E7D32) : Hex(0x8A8A8A));
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
  TextSized(cr, CheckLabel(word), 92, 16, 21, 112, ink);
  return Flatten(s, back);
}

Image Caption(const std::string& word, bool big) {
  const int w = big ? 155 : 121, h = big ? 33 : 26;
  Surface s(w, h);
  cairo_t* cr = s.cr();
  cairo_scale(cr, w / 155.0, h / 33.0);
  const Rgb back = Hex(0xFFF3C4);
  SetSource(cr, back);
  cairo_paint(cr);
  cairo_rectangle(cr, 1, 1, 153, 31);
  SetSource(cr, Hex(0xC9A227));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Any word other than the first two gets the caption "Poziom".
  std::string t = word == "GLOSKI" ? "Głoski" : word == "ILOSC" ? "Ilość" : "Poziom";
  TextSized(cr, t, 77.5, 16, 22, 140, Hex(0x1F2A80));
  return Flatten(s, back);
}

// The caller fills all three shapes as one path. The tabs reach down to 92 and the panel starts at
// 72, so they overlap by 20 units; the gap between the tabs, from 272 to 279, stays outside the
// shape.
void TogglePath(cairo_t* cr) {
  // Two tabs along the top (the clickable band), the page panel beneath.
  RoundedRect(cr, 2, 2, 270, 90, 18);
  RoundedRect(cr, 279, 2, 270, 90, 18);
  RoundedRect(cr, 2, 72, 547, 475, 20);
}

Image ToggleMask(bool big) {
  const int w = big ? 551 : 430, h = big ? 549 : 429;
  Surface s(w, h);
  cairo_scale(s.cr(), w / 551.0, h / 549.0);
  // With the winding rule the overlap of tabs and panel stays filled; the even-odd rule would cut
  // holes there.
  cairo_set_fill_rule(s.cr(), CAIRO_FILL_RULE_WINDING);
  TogglePath(s.cr());
  cairo_set_source_rgb(s.cr(), 0, 0, 0);
  cairo_fill(s.cr());
  return ShapeMask(s);
}

// The page toggle: C shows the credits tab in front, NC the help tab.
Image ToggleFace(const std::string& word, bool big, bool checked) {
  const int w = big ? 551 : 430, h = big ? 549 : 429;
  Surface s(w, h);
  cairo_t* cr = s.cr();
  cairo_scale(cr, w / 551.0, h / 549.0);
  const Rgb panel = Hex(0x22306B), idle = Hex(0x9FB0D3), line = Hex(0x101A40);
  const std::string right = word == "AUTORZY" ? "Autorzy" : "Opis";
  auto tab = [&](double x, bool front, const std::string& text) {
    RoundedRect(cr, x, 2, 270, 90, 18);
    SetSource(cr, front ? panel : idle);
    cairo_fill_preserve(cr);
    SetSource(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    TextSized(cr, text, x + 135, 40, 34, 240, front ? Hex(0xFEFEFE) : Hex(0x1B2A4A));
  };
  tab(2, !checked, "Pomoc");
  tab(279, checked, right);
  // Drawn after the tabs, so the panel covers their lower ends.
  RoundedRect(cr, 2, 72, 547, 475, 20);
  SetSource(cr, panel);
  cairo_fill_preserve(cr);
  SetSource(cr, line);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Join the front tab to the panel.
  SetSource(cr, panel);
  // Covers the panel's top line at 72 under the front tab only. The strip is 266 wide and starts 2
  // units inside the 270-wide tab, so the tab's side lines remain.
  cairo_rectangle(cr, checked ? 281 : 4, 66, 266, 12);
  cairo_fill(cr);
  return ApplyMask(Flatten(s), ToggleMask(big));
}

}  // namespace

// The groups add up to 56 push faces, 4 shape masks, 80 check faces, 8 toggle faces, 6 captions
// and 2 toggle masks, 156 in all.
std::vector<ButtonBitmap> ButtonBitmaps() {
  std::vector<ButtonBitmap> out;
  const char* pushWords[] = {"DALEJ", "INFO", "POMOC", "START", "STOP", "WSTECZ", "WYNIK"};
  const char* faces[] = {"A", "C", "D", "NA"};
  for (const char* word : pushWords)
    for (const char* face : faces)
      for (bool big : {true, false}) {
        std::string w = word, f = face;
        // The function runs after these loops have ended, so it captures copies; references to w,
        // f or big would dangle by then.
        out.push_back({w + "_" + f + (big ? "_B" : "_S"), [=] { return PushFace(w, f, big ? 76 : 59); }});
      }
  for (bool octagon : {false, true})
    for (bool big : {true, false})
      out.push_back({std::string(octagon ? "OSMIOKAT" : "KWADRAT") + (big ? "_B" : "_S"),
                     [=] { return ShapeMaskImage(octagon, big ? 76 : 59); }});
  const char* checkWords[] = {"D", "M", "S", "PI", "PII", "PIII", "PIV", "SSZZZCCDZZZ", "SZCDZ", "SZZZCZDZZ"};
  for (const char* word : checkWords)
    for (bool big : {true, false})
      for (bool enabled : {true, false})
        for (bool checked : {true, false}) {
          std::string w = word;
          out.push_back({w + (big ? "_MAXI" : "_MINI") + (enabled ? "_A" : "_NA") + (checked ? "_C" : "_NC"),
                         [=] { return CheckFace(w, big, enabled, checked); }});
        }
  for (const char* word : {"AUTORZY", "OPIS"})
    for (bool big : {true, false})
      for (bool checked : {true, false}) {
        std::string w = word;
        // The toggle has no disabled faces, so the name's "_A" is fixed.
        out.push_back({w + (big ? "_MAXI" : "_MINI") + "_A" + (checked ? "_C" : "_NC"),
                       [=] { return ToggleFace(w, big, checked); }});
      }
  for (const char* word : {"GLOSKI", "ILOSC", "POZIOM"})
    for (bool big : {true, false}) {
      std::string w = word;
      out.push_back({w + (big ? "_MAXI" : "_MINI"), [=] { return Caption(w, big); }});
    }
  // One mask for each size serves both toggles, since ToggleFace cuts either word with this same
  // shape.
  for (bool big : {true, false})
    out.push_back({std::string("AMATRYCA") + (big ? "_MAXI" : "_MINI"), [=] { return ToggleMask(big); }});
  return out;
}

}  // namespace gen
