// Damaged and hostile picture files, made here: each load raises an exception of the class
// library's kinds and leaves the picture as it was.
#include <gtest/gtest.h>

#include <random>

#include "fixtures.h"
#include "platform/vcl/graphics.h"

namespace {

using fixtures::Rgb;

// Takes the file by value, so the good original stays intact and calls can be nested to patch
// several fields. The low byte goes first: 100000 is written as A0 86 01 00.
std::vector<uint8_t> Le32(std::vector<uint8_t> v, std::size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
  return v;
}

struct Damaged {
  std::string name;
  std::vector<uint8_t> bytes;
};

// Starts from a valid BMP and a valid JPEG of the same picture and damages mostly one property at
// a time, so that a loader gets past the sound fields and reaches the bad one. The BMP offsets
// patched below are 10 for the start of the pixels, 14 for the header size, 18 and 22 for width
// and height, 28 for the bit depth and 30 for the compression. The cut at 54 keeps both headers
// and no pixels.
std::vector<Damaged> Corpus() {
  std::vector<Rgb> p(40 * 30, {10, 200, 30});
  for (int i = 0; i < 40 * 30; i += 7) p[std::size_t(i)] = {250, 5, 99};
  const auto bmp = fixtures::Bmp(40, 30, 24, p);
  const auto jpg = fixtures::Jpeg(40, 30, p, 90);
  std::vector<Damaged> c;
  c.push_back({"empty", {}});
  c.push_back({"one byte", {'B'}});
  c.push_back({"text", [] {
                 const std::string t = "Brak Zasob\xC3\xB3w\nto nie jest obrazek\n";
                 return std::vector<uint8_t>(t.begin(), t.end());
               }()});
  // The fixed seed gives the same bytes on every run, so a failure can be repeated. The lengths
  // are 64, 564, 1064 and 1564.
  std::mt19937 rng(12345);
  for (int i = 0; i < 4; ++i) {
    std::vector<uint8_t> r(std::size_t(64 + 500 * i));
    for (auto& b : r) b = uint8_t(rng());
    c.push_back({"random " + std::to_string(i), r});
  }
  // BMP
  for (std::size_t cut : {std::size_t(10), std::size_t(30), std::size_t(54), bmp.size() / 2, bmp.size() - 1})
    c.push_back({"bmp truncated at " + std::to_string(cut), std::vector<uint8_t>(bmp.begin(), bmp.begin() + long(cut))});
  c.push_back({"bmp 100000 x 100000", Le32(Le32(bmp, 18, 100000), 22, 100000)});
  c.push_back({"bmp 20000 x 20000", Le32(Le32(bmp, 18, 20000), 22, 20000)});
  // A negative height has a meaning in BMP, rows stored from the top, but a negative width has
  // none.
  c.push_back({"bmp negative width", Le32(bmp, 18, uint32_t(-40))});
  c.push_back({"bmp zero height", Le32(bmp, 22, 0)});
  // This is the smallest 32-bit integer. Negating it to get the row count overflows, so it needs a
  // check before the sign is removed.
  c.push_back({"bmp most negative height", Le32(bmp, 22, 0x80000000u)});
  c.push_back({"bmp unknown header size", Le32(bmp, 14, 77)});
  c.push_back({"bmp huge header size", Le32(bmp, 14, 0xFFFFFFF0u)});
  c.push_back({"bmp pixel offset past the end", Le32(bmp, 10, 0x7FFFFFFF)});
  c.push_back({"bmp bit depth 7", [&] { auto v = bmp; v[28] = 7; return v; }()});
  c.push_back({"bmp compression 9", Le32(bmp, 30, 9)});
  {
    // 8-bit run-length picture claiming 30000 x 2000 with a few bytes of data.
    auto v = fixtures::Bmp(4, 4, 8, std::vector<Rgb>(16, {0, 0, 0}), false, {{0, 0, 0}, {1, 1, 1}});
    // The innermost call sets the width, the next the height and the outer one compression 1,
    // which is 8-bit run-length. The claim is 60 million pixels against 16 bytes of data.
    v = Le32(Le32(Le32(v, 18, 30000), 22, 2000), 30, 1);
    c.push_back({"bmp run-length with no data", v});
  }
  {
    // A paletted picture whose pixels point past its two colours.
    auto v = fixtures::Bmp(4, 2, 8, std::vector<Rgb>(8, {200, 0, 0}), false, {{0, 0, 0}, {1, 1, 1}});
    // In a paletted fixture the red value is the index, so each pixel asks for entry 200 of a
    // palette with two.
    c.push_back({"bmp index past the palette", v});
  }
  c.push_back({"bmp signature only", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}});
  // JPEG
  for (std::size_t cut : {std::size_t(2), std::size_t(20), std::size_t(200), jpg.size() / 2, jpg.size() - 2})
    c.push_back({"jpeg truncated at " + std::to_string(cut), std::vector<uint8_t>(jpg.begin(), jpg.begin() + long(cut))});
  {
    // Entropy-coded data overwritten in the middle: corrupt data is a warning for libjpeg.
    auto v = jpg;
    // Since libjpeg goes on after a warning, the loader has to turn it into an exception itself
    // for this case to be refused.
    for (std::size_t i = v.size() / 2; i < v.size() / 2 + 40; ++i) v[i] = 0xFF;
    c.push_back({"jpeg corrupt scan", v});
  }
  {
    // Frame header claiming 65535 x 65535.
    auto v = jpg;
    // Looks for the baseline frame marker FF C0. After it come two bytes of length and one of
    // precision, so height and width are the four bytes from i + 5. The loop bound keeps i + 8
    // inside the file.
    for (std::size_t i = 0; i + 8 < v.size(); ++i)
      if (v[i] == 0xFF && v[i + 1] == 0xC0) {
        v[i + 5] = v[i + 6] = v[i + 7] = v[i + 8] = 0xFF;
        break;
      }
    c.push_back({"jpeg 65535 x 65535", v});
  }
  // A start marker followed directly by the end marker: a correct signature with no picture
  // between.
  c.push_back({"jpeg markers only", {0xFF, 0xD8, 0xFF, 0xD9}});
  // Each scan makes the decoder pass over the whole picture again: far more scans than any
  // real picture has are refused (757 here).
  c.push_back({"jpeg with too many scans", fixtures::ManyScanJpeg(63, 3)});
  return c;
}

// Every damaged file goes to both decoders, from disk and from memory, so damaged BMPs also test
// the JPEG loader and the reverse.
TEST(DamagedFiles, EveryLoaderRaisesAndKeepsThePicture) {
  fixtures::TempDir dir;
  for (const Damaged& d : Corpus()) {
    SCOPED_TRACE(d.name);
    const std::string path = dir / "damaged.xbi";
    fixtures::Write(path, d.bytes);

    // The target holds a small known picture, so a loader that resizes or writes before it has
    // checked its input is noticed.
    TBitmap b;
    b.SetSize(3, 2);
    b.Canvas()->Pixels[1][1] = clRed;
    EXPECT_THROW(b.LoadFromFile(path.c_str()), EInvalidGraphic);
    EXPECT_THROW(b.LoadFromBmpMemory(d.bytes.data(), d.bytes.size()), EInvalidGraphic);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 2);
    EXPECT_EQ(b.Canvas()->Pixel(1, 1), clRed);

    TJPEGImage j;
    EXPECT_THROW(j.LoadFromFile(path.c_str()), EInvalidGraphic);
    EXPECT_THROW(j.LoadFromMemory(d.bytes.data(), d.bytes.size()), EInvalidGraphic);
    // This object started empty, so staying as it was means that it is still empty.
    EXPECT_TRUE(j.Empty());
  }
}

TEST(DamagedFiles, EachDecoderRefusesTheOthersFormat) {
  // Both files are valid, so the format is the sole reason for the refusals.
  const auto bmp = fixtures::Bmp(2, 2, 24, std::vector<Rgb>(4, {1, 2, 3}));
  const auto jpg = fixtures::Jpeg(8, 8, std::vector<Rgb>(64, {1, 2, 3}));
  TBitmap b;
  EXPECT_THROW(b.LoadFromBmpMemory(jpg.data(), jpg.size()), EInvalidGraphic);
  // The length claims 100 bytes behind a null pointer, so the pointer has to be checked before
  // anything is read.
  EXPECT_THROW(b.LoadFromBmpMemory(nullptr, 100), EInvalidGraphic);
  TJPEGImage j;
  EXPECT_THROW(j.LoadFromMemory(bmp.data(), bmp.size()), EInvalidGraphic);
  EXPECT_THROW(j.LoadFromMemory(nullptr, 0), EInvalidGraphic);
}

TEST(DamagedFiles, MissingAndUnreadableFilesAreFileErrors) {
  fixtures::TempDir dir;
  TBitmap b;
  TJPEGImage j;
  // A name that does not exist, a folder and an empty name. They raise EFOpenError, which lets a
  // caller tell a file that cannot be opened from one with bad contents.
  for (const std::string& path : {dir / "missing.xbi", dir.path().string(), std::string()}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(b.LoadFromFile(path.c_str()), EFOpenError);
    EXPECT_THROW(j.LoadFromFile(path.c_str()), EFOpenError);
  }
  // Both kinds are the class library's Exception, with their text in what() too.
  try {
    b.LoadFromFile((dir / "missing.xbi").c_str());
  } catch (const Exception& e) {
    // The loop has already shown that this path throws; here the exception is caught by its base
    // type to compare its two texts.
    EXPECT_STREQ(e.what(), e.Message.c_str());
    EXPECT_FALSE(e.Message.IsEmpty());
  }
}

}  // namespace
