// Screenshots of the X server's root window (ImageMagick's import) for the tests that run a
// program in a real window under Xvfb.
#pragma once
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace xscreen {

struct Shot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  // The test server's screen is 1024x768; anything smaller is a failed screenshot.
  bool ok() const { return w >= 1024 && h >= 768; }
  unsigned At(int x, int y) const {  // 0xRRGGBB
    size_t i = (size_t(y) * w + x) * 3;
    return (unsigned(rgb[i]) << 16) | (unsigned(rgb[i + 1]) << 8) | rgb[i + 2];
  }
  int R(int x, int y) const { return int(At(x, y) >> 16); }
  int G(int x, int y) const { return int((At(x, y) >> 8) & 0xFF); }
  int B(int x, int y) const { return int(At(x, y) & 0xFF); }
};

inline Shot Screenshot() {
  Shot s;
  FILE* p = popen("/usr/bin/import -window root -depth 8 ppm:- 2>/dev/null", "r");
  if (!p) return s;
  std::vector<unsigned char> data;
  unsigned char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) data.insert(data.end(), buf, buf + n);
  pclose(p);
  // P6 <w> <h> <max> followed by one whitespace byte and the pixels.
  size_t pos = 0;
  auto token = [&]() {
    while (pos < data.size() && isspace(data[pos])) ++pos;
    std::string t;
    while (pos < data.size() && !isspace(data[pos])) t += char(data[pos++]);
    return t;
  };
  if (token() != "P6") return s;
  int w = std::atoi(token().c_str()), h = std::atoi(token().c_str());
  token();
  ++pos;
  if (w <= 0 || h <= 0 || data.size() < pos + size_t(w) * h * 3) return s;
  s.w = w;
  s.h = h;
  s.rgb.assign(data.begin() + long(pos), data.begin() + long(pos + size_t(w) * h * 3));
  return s;
}

// Polls the screen until pred holds (at most seconds); *last is the last screenshot taken.
template <class Pred>
bool WaitFor(Pred pred, Shot* last, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    *last = Screenshot();
    if (last->ok() && pred(*last)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  return false;
}

}  // namespace xscreen
