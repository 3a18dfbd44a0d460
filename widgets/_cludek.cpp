/*
 * The constructor loads the frames and boils the area bitmap down to one byte per pixel, which the
 * touch tests read. Moving and turning share one cycle: copy the scene back over the old place,
 * change the position or the current frame, then draw through the mask. Both the drawing and the
 * touch tests depend on position, so the figure must be erased before position changes, or its old
 * image stays on the display.
 */
#include "_cludek.h"

#include <algorithm>

#include "Csynchloop.h"
#include "_ekran.h"
#include "_rysowanie.h"

namespace {
constexpr int kFrames = 8;
constexpr int kNear = 5;

int NextUp(int i) { return i == kFrames - 1 ? 0 : i + 1; }
int NextDown(int i) { return i == 0 ? kFrames - 1 : i - 1; }
}  // namespace

CLudek::CLudek(TForm* /*form*/, int x, int y, TCanvas* display, TCanvas* background, TCanvas* scene,
               const AnsiString& name)
    : display(display), background(background), scene(scene), name(name) {
  AnsiString sized = name + SizeSuffix();

  current = std::make_unique<TBitmap>();
  currentMask = std::make_unique<TBitmap>();
  area = std::make_unique<TBitmap>();
  area->LoadFromFile(AnsiString("Data//") + sized + "_obszar.xbi");

  for (int i = 0; i < kFrames; ++i) {
    pictures[i] = std::make_unique<TBitmap>();
    masks[i] = std::make_unique<TBitmap>();
    masks[i]->LoadFromFile(AnsiString("Data//m") + sized + "_" + IntToStr(i) + ".xbi");
    pictures[i]->LoadFromFile(AnsiString("Data//") + sized + "_" + IntToStr(i) + ".xbi");
  }

  // Frame 1 sets the size for all eight, since each is later copied through the same source
  // rectangle.
  width = pictures[1]->Width();
  height = pictures[1]->Height();
  source = Rect(0, 0, width, height);
  position = Rect(x, y, x + width, y + height);

  current->SetWidth(width);
  current->SetHeight(height);
  currentMask->SetWidth(width);
  currentMask->SetHeight(height);
  current->Canvas()->CopyRect(source, pictures[Down]->Canvas(), source);
  currentMask->Canvas()->CopyRect(source, masks[Down]->Canvas(), source);
  direction = Down;

  areaWidth = area->Width();
  areaHeight = area->Height();
  solid.assign(static_cast<size_t>(areaWidth) * areaHeight, 0);
  for (int row = 0; row < areaHeight; ++row) {
    // The walk takes three bytes per pixel, so the map has to be a 24-bit bitmap. Only pure white
    // counts as empty; FF FF FE is already solid.
    const uint8_t* p = area->ScanLine(row);
    for (int col = 0; col < areaWidth; ++col, p += 3)
      solid[static_cast<size_t>(row) * areaWidth + col] = !(p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF);
  }
}

CLudek::~CLudek() = default;

void CLudek::Erase() {
  if (display && scene) display->CopyRect(position, scene, position);
}

void CLudek::Draw() { MaskedDraw(display, position.Left, position.Top, currentMask.get(), current.get()); }

void CLudek::Offset(int dx, int dy) {
  position.Left += dx;
  position.Right += dx;
  position.Top += dy;
  position.Bottom += dy;
}

void CLudek::MoveBy(int dx, int dy) {
  // Nothing here repaints the game screen, unlike ShowFrame; that is left to the caller.
  Erase();
  Offset(dx, dy);
  Draw();
}

void CLudek::ShowFrame(int i) {
  Erase();
  current->Canvas()->CopyRect(source, pictures[i]->Canvas(), source);
  currentMask->Canvas()->CopyRect(source, masks[i]->Canvas(), source);
  Draw();
  RepaintGameScreen();
}

bool CLudek::TurnTo(int8_t target, int16_t ms) {
  // There are eight directions: any other target would never be reached.
  if (target < 0 || target >= kFrames) return false;
  // A zero or negative ms gives a period of 0, so the frames follow one another without a pause.
  CSynchLoop loop(ms > 0 ? static_cast<unsigned>(ms) : 0u);
  if (direction == target) return false;

  // Counted from the opposite direction, the current one is always at 4, so b above 4 means that
  // going up is shorter. From 6 to 1: opposite is 2, b is 7, and the way is 7, 0, 1. An exactly
  // opposite target gives b = 0 and goes down.
  int opposite = direction + kFrames / 2;
  if (opposite > kFrames - 1) opposite -= kFrames;
  int a = direction - opposite;
  int b = target - opposite;
  if (a < 0) a += kFrames;
  if (b < 0) b += kFrames;

  if (b > a) {
    for (int i = NextUp(direction); i != target; i = NextUp(i)) {
      ShowFrame(i);
      loop.Wait();
    }
  } else {
    for (int i = NextDown(direction); i != target; i = NextDown(i)) {
      ShowFrame(i);
      loop.Wait();
    }
  }
  direction = target;
  ShowFrame(target);
  return true;
}

void CLudek::Nod(int count) {
  for (int k = 0; k < count; ++k) {
    // Both half turns are ties and go down: from Down 3, 2, 1, 0, then 7, 6, 5, 4, which together
    // make one full circle.
    TurnTo(Up, 30);
    TurnTo(Down, 30);
  }
}

bool CLudek::TouchesBorder(int left, int top, int right, int bottom, bool topBottomFirst) const {
  // Only the points over the figure (and its area map) can touch; the others are skipped.
  const int w = std::min(width, areaWidth);
  const int h = std::min(height, areaHeight);
  auto column = [&](int x) {
    int lx = x - position.Left;
    if (lx < 0 || lx >= w) return false;
    // Clips the edge to the figure's rows. A rectangle wholly below or above it leaves from
    // greater than to, and the loop does not run.
    int from = std::max(top - position.Top, 0), to = std::min(bottom - position.Top, h - 1);
    for (int ly = from; ly <= to; ++ly)
      if (solid[static_cast<size_t>(ly) * areaWidth + lx]) return true;
    return false;
  };
  auto row = [&](int y) {
    int ly = y - position.Top;
    if (ly < 0 || ly >= h) return false;
    int from = std::max(left - position.Left, 0), to = std::min(right - position.Left, w - 1);
    const uint8_t* line = solid.data() + static_cast<size_t>(ly) * areaWidth;
    for (int lx = from; lx <= to; ++lx)
      if (line[lx]) return true;
    return false;
  };
  // The order decides only which edge is tried first, not the answer. A figure lying wholly inside
  // the rectangle touches no edge and gives false.
  if (topBottomFirst) return row(top) || row(bottom) || column(left) || column(right);
  return column(left) || column(right) || row(top) || row(bottom);
}

bool CLudek::HitsRect(const TRect& r) const { return TouchesBorder(r.Left, r.Top, r.Right, r.Bottom, false); }

bool CLudek::NearRect(const TRect& r) const {
  return TouchesBorder(r.Left - kNear, r.Top - kNear, r.Right + kNear, r.Bottom + kNear, true);
}
