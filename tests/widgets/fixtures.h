// Small picture files written by the tests themselves, in a scratch working directory.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace fixtures {

// 0xRRGGBB
using Colour = uint32_t;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;

// Writes a 24-bit uncompressed BMP of w x h pixels whose colour at (x, y) is pixel(x, y).
void WriteBmp(const std::filesystem::path& file, int w, int h, const std::function<Colour(int x, int y)>& pixel);

// Writes a mono 16-bit PCM WAV file of a quiet tone lasting ms milliseconds.
void WriteWav(const std::filesystem::path& file, int ms);

// Makes a fresh scratch folder the working directory for its lifetime, with a Data folder in it.
class ScratchDir {
public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& Path() const { return dir; }

private:
  std::filesystem::path previous;
  std::filesystem::path dir;
};

}  // namespace fixtures
