/*
 * Builds small BMP and WAV files byte by byte in memory, writes each out in one go, and provides a
 * temporary working directory for tests that use relative paths. Both formats are little-endian,
 * so the headers and the samples go through the same two helpers, whatever the byte order of the
 * machine. The writers create missing parent folders and throw when the stream reports failure.
 */
#include "fixtures.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace fixtures {

namespace {
// Low byte first: 0x1234 is stored as 34 12. Bits above the sixteenth are dropped.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
}  // namespace

void WriteBmp(const std::filesystem::path& file, int w, int h, const std::function<Colour(int, int)>& pixel) {
  // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  const uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
  const uint32_t dataSize = stride * static_cast<uint32_t>(h);
  std::vector<uint8_t> b;
  b.push_back('B');
  b.push_back('M');
  // The pixels start after 54 bytes of headers, 14 for the file and 40 for the image.
  Put32(b, 54 + dataSize);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(w));
  Put32(b, static_cast<uint32_t>(h));
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);
  Put32(b, dataSize);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  for (int y = h - 1; y >= 0; --y) {  // bottom-up rows
    uint32_t written = 0;
    for (int x = 0; x < w; ++x, written += 3) {
      Colour c = pixel(x, y);
      b.push_back(c & 0xFF);
      b.push_back((c >> 8) & 0xFF);
      b.push_back((c >> 16) & 0xFF);
    }
    for (; written < stride; ++written) b.push_back(0);
  }
  // A bare file name has an empty parent, which create_directories cannot take, so "." stands in.
  std::filesystem::create_directories(file.parent_path().empty() ? "." : file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteWav(const std::filesystem::path& file, int ms) {
  const uint32_t rate = 22050;
  // Fractions of a sample are cut off: 100 ms gives 2205. The product is 32-bit, so ms must stay
  // below 194784.
  const uint32_t samples = rate * static_cast<uint32_t>(ms) / 1000;
  std::vector<uint8_t> b;
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44 header bytes plus two bytes
  // per sample.
  Put32(b, 36 + samples * 2);
  tag("WAVE");
  tag("fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, rate);
  Put32(b, rate * 2);
  Put16(b, 2);
  Put16(b, 16);
  tag("data");
  Put32(b, samples * 2);
  // The sign flips every 25 samples, so a full wave takes 50 and the tone is 22050 / 50 = 441 Hz.
  for (uint32_t i = 0; i < samples; ++i) Put16(b, static_cast<uint16_t>((i / 25) % 2 ? 2000 : -2000));
  std::filesystem::create_directories(file.parent_path().empty() ? "." : file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

ScratchDir::ScratchDir() : previous(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "brisko-widgets-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir = pattern;
  std::filesystem::create_directories(dir / "Data");
  std::filesystem::current_path(dir);
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // Leaves the folder before deleting it. The error_code forms keep the destructor from throwing.
  std::filesystem::current_path(previous, ec);
  std::filesystem::remove_all(dir, ec);
}

}  // namespace fixtures
