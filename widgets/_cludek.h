// The vehicle the child steers: eight direction frames with masks and an area map of its solid
// pixels. It draws only into the game screen's display surface and answers whether it touches
// or nearly touches an object's rectangle.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/vcl/graphics.h"
#include "platform/vcl/types.h"

class TForm;

class CLudek {
public:
  // Directions, counter-clockwise from up.
  enum : int8_t { Up = 0, UpLeft, Left, DownLeft, Down, DownRight, Right, UpRight };

  // Loads "Data//" + name + size suffix + "_obszar.xbi" (area map) and, for i = 0 to 7, the mask
  // "Data//m" + name + suffix + "_" + i + ".xbi" and the frame "Data//" + name + suffix + "_" + i
  // + ".xbi". A missing or unreadable file lets the loader's error pass on, nothing kept.
  CLudek(TForm* form, int x, int y, TCanvas* display, TCanvas* background, TCanvas* scene,
         const AnsiString& name);
  ~CLudek();
  CLudek(const CLudek&) = delete;
  CLudek& operator=(const CLudek&) = delete;

  void Erase();  // the scene under the figure back into the display
  void Draw();   // the current frame, masked, into the display
  void Offset(int dx, int dy);
  void MoveBy(int dx, int dy);

  // Turns the shorter way to `target` (0 to 7), showing each frame on the way `ms` apart;
  // false when the figure already faces it, or when there is no such direction.
  bool TurnTo(int8_t target, int16_t ms);
  // A full turn through all eight frames, `count` times.
  void Nod(int count);

  // Whether a solid pixel of the figure lies on the border of `rect` (right and bottom included),
  // or on the border of `rect` grown by 5 pixels on every side.
  bool HitsRect(const TRect& rect) const;
  bool NearRect(const TRect& rect) const;

  int8_t Direction() const { return direction; }
  int Width() const { return width; }
  int Height() const { return height; }
  const AnsiString& Name() const { return name; }

  // On the board; the game screen writes it directly when it places the figure.
  TRect position;

private:
  void ShowFrame(int i);
  bool TouchesBorder(int left, int top, int right, int bottom, bool topBottomFirst) const;

  std::unique_ptr<TBitmap> current;
  std::unique_ptr<TBitmap> currentMask;
  std::array<std::unique_ptr<TBitmap>, 8> pictures;
  std::array<std::unique_ptr<TBitmap>, 8> masks;
  std::unique_ptr<TBitmap> area;
  TCanvas* display;
  TCanvas* background;
  TCanvas* scene;
  AnsiString name;
  int width = 0;
  int height = 0;
  TRect source;
  int8_t direction = Down;

  // The area map's solid pixels, row by row; pixels outside the map count as empty.
  std::vector<uint8_t> solid;
  int areaWidth = 0;
  int areaHeight = 0;
};
