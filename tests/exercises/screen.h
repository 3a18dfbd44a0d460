// The screen globals as the start-up sets them, for 1024x768 and 800x600, and back.
#pragma once
#include "platform/vcl/graphics.h"
#include "widgets/_ekran.h"

namespace exercisetest {

inline void SetScreen(int width, int height) {
  ScreenMode = width == 800 ? 1 : 2;
  ScreenWidth = width;
  ScreenHeight = height;
  ScreenScale = float(width) / 1024.0f;
  if (ScreenScale > 1.0f) ScreenScale = 1.0f;
  ScaledStep = int(3 * ScreenScale);
  ScreenRect = Rect(0, 0, width, height);
}

// How many pixels two pictures of one size differ in, and where the first of them is.
struct PixelDifference {
  int count = 0;
  int x = -1, y = -1;
};
inline PixelDifference ComparePixels(TBitmap& a, TBitmap& b) {
  PixelDifference d;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Canvas()->Pixel(x, y) != b.Canvas()->Pixel(x, y) && d.count++ == 0) {
        d.x = x;
        d.y = y;
      }
  return d;
}

struct ScreenSize {
  int width, height;
};

// Sets a screen size for the lifetime of a test and the big one afterwards.
class ScopedScreen {
public:
  ScopedScreen(int width, int height) { SetScreen(width, height); }
  ~ScopedScreen() { SetScreen(1024, 768); }
};

}  // namespace exercisetest

#include <filesystem>
#include <initializer_list>
#include <string>
#include <unistd.h>

namespace exercisetest {

// A scratch working directory with a Data/Res folder holding copies of the named files of the
// generated data set, for tests that take a file away. Back to the old directory afterwards.
class PartialData {
public:
  explicit PartialData(std::initializer_list<const char*> resFiles) {
    namespace fs = std::filesystem;
    previous = fs::current_path();
    char name[] = "/tmp/brisko-exer-XXXXXX";
    dir = mkdtemp(name);
    fs::create_directories(dir / "Data" / "Res");
    for (const char* f : resFiles)
      fs::copy_file(fs::path(BRISKO_DATA_DIR) / "Res" / f, dir / "Data" / "Res" / f);
    fs::current_path(dir);
  }
  ~PartialData() {
    std::error_code ec;
    std::filesystem::current_path(previous, ec);
    std::filesystem::remove_all(dir, ec);
  }
  PartialData(const PartialData&) = delete;
  PartialData& operator=(const PartialData&) = delete;

private:
  std::filesystem::path previous, dir;
};

}  // namespace exercisetest
