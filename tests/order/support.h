// What the order, word and missing-sound tests share: the exercise board with the game
// screen's set-up, the vehicle put against an object, a data set with a narrow road, and
// whole-picture comparison.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "../level1a/support.h"
#include "platform/vcl/graphics.h"

namespace ordertest {

using level1a::ExerciseBoard;

// Every sound-group mask a game can have: group III is always chosen.
inline constexpr int kGameMasks[] = {4, 5, 6, 7};

// A working directory with the pictures of the data set (no sounds) whose middle road piece is
// only `width` pixels wide, so that tiles on the road stand partly on the bare board.
class NarrowRoad {
public:
  explicit NarrowRoad(int width) {
    namespace fs = std::filesystem;
    previous = fs::current_path();
    char name[] = "/tmp/brisko-order-XXXXXX";
    dir = mkdtemp(name);
    const fs::path from = fs::path(BRISKO_DATA_DIR) / "Res", to = dir / "Data" / "Res";
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
      if (entry.path().filename() != "Snd")
        fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive);
    for (const char* suffix : {"_b", "_s"}) {
      const std::string file = (to / (std::string("srodek") + suffix + ".xbi")).string();
      TBitmap piece, narrow;
      piece.LoadFromFile(file.c_str());
      narrow.PixelFormat = pf24bit;
      narrow.SetSize(width, piece.Height());
      narrow.Canvas()->CopyRect(Rect(0, 0, width, piece.Height()), piece.Canvas(),
                                Rect(0, 0, width, piece.Height()));
      narrow.SaveToFile(file.c_str());
    }
    fs::current_path(dir);
  }
  ~NarrowRoad() {
    std::error_code ec;
    std::filesystem::current_path(previous, ec);
    std::filesystem::remove_all(dir, ec);
  }
  NarrowRoad(const NarrowRoad&) = delete;
  NarrowRoad& operator=(const NarrowRoad&) = delete;

private:
  std::filesystem::path previous, dir;
};

// The first pixel where two pictures of one size differ, as "x,y"; empty when they are equal.
inline std::string FirstDifference(TBitmap& a, TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "size";
  for (int y = 0; y < a.Height(); ++y) {
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), std::size_t(a.RowBytes())) == 0) continue;
    for (int x = 0; x < a.Width(); ++x)
      if (a.Canvas()->Pixel(x, y) != b.Canvas()->Pixel(x, y))
        return std::to_string(x) + "," + std::to_string(y);
  }
  return "";
}

inline void CopyPicture(TBitmap& to, TBitmap& from) {
  to.PixelFormat = pf24bit;
  to.SetSize(from.Width(), from.Height());
  to.Canvas()->CopyRect(Rect(0, 0, from.Width(), from.Height()), from.Canvas(),
                        Rect(0, 0, from.Width(), from.Height()));
}

// Whether two rectangles share a pixel.
inline bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

inline bool Inside(const TRect& inner, const TRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

}  // namespace ordertest
