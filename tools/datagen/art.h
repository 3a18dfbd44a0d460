// The pictures of the data set, each drawn by one function.
#pragma once

#include <algorithm>
#include <string>

#include "canvas.h"
#include "names.h"

namespace gen {

// The pictogram of a word, drawn into the square (0, 0)–(100, 100) of the current user space.
void DrawWordArt(cairo_t* cr, const std::string& stem);

// Cards: the coloured picture with the word beneath (Nor), or its outline alone (Kon).
Image WordCard(const Word& word, int size, bool contour);

// The width of a tile's border and the margin that its text keeps inside it, in pixels.
inline double TileBorder(int size) { return std::max(2.0, size / 24.0); }
inline double TileMargin(int size) { return std::max(2.0, size * 0.07); }
// The same for a card.
inline double CardBorder(int size) { return std::max(1.5, size / 60.0); }
inline double CardMargin(int size) { return std::max(2.0, size * 0.025); }

// Tiles and frames of the picture libraries.
Image TilePicture(const Tile& tile, int size);
Image FramePicture(const std::string& name, int size, int ring);

// Masked pictures: picture and mask of the same size.
struct Keyed {
  Image picture, mask;
};
Keyed TaskSymbol(bool listening, Size size, double scale);
Keyed RoadEnd(bool right, Size size, double scale);
Image RoadMiddle(Size size, double scale);
// The vehicle facing direction i (0 up, counter-clockwise in steps of 45 degrees).
Keyed Vehicle(int direction, Size size);
Image ScoreDigit(int digit, Size size);

// Screens, each for the layout size (1024×768 scaled by `scale`).
Image Board(int variant, Size size, double scale);
Image MenuScreen(Size size, double scale);
Image HelpScreen(Size size, double scale);
Image ResultsScreen(Size size, double scale);
Image MessageScreen(Size size, double scale);
Image SplashScreen(Size size);

// The panel colour of the disabled score button, on which the score digits stand.
constexpr Rgb kScorePanel{255, 240, 179};

// Draws a small car seen from above, facing up, centred on (0, 0), `length` long.
void DrawCar(cairo_t* cr, double length, Rgb body);

}  // namespace gen
