// Picture files written by the tests themselves: BMP by hand, JPEG with libjpeg's compressor.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fixtures {

struct Rgb {
  uint8_t r, g, b;
};

// An uncompressed BMP file. bpp 24 or 32 take the pixels as they are; bpp 1, 4, 8 store
// indices into palette (pixels then give palette indices in .r). Rows top first in `pixels`.
std::vector<uint8_t> Bmp(int width, int height, int bpp, const std::vector<Rgb>& pixels, bool topDown = false,
                         const std::vector<Rgb>& palette = {});

// JPEG files without chroma subsampling: colour, grey (one byte per pixel) and CMYK with an
// Adobe marker (four bytes per pixel, stored inverted as Adobe writes them).
std::vector<uint8_t> Jpeg(int width, int height, const std::vector<Rgb>& pixels, int quality = 100);
std::vector<uint8_t> GreyJpeg(int width, int height, const std::vector<uint8_t>& grey, int quality = 100);
std::vector<uint8_t> CmykJpeg(int width, int height, const std::vector<uint8_t>& cmyk, int quality = 100);
// A progressive 64 x 64 colour JPEG whose AC coefficients come in `bands` bands per
// component, each refined `refinements` times: 1 + 3 * bands * (1 + refinements) scans.
std::vector<uint8_t> ManyScanJpeg(int bands, int refinements);

void Write(const std::filesystem::path& path, const std::vector<uint8_t>& data);
void WriteText(const std::filesystem::path& path, const std::string& text);

// A fresh, empty folder for one test; removed with the object.
class TempDir {
public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

}  // namespace fixtures
