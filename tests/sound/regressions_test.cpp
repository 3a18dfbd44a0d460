// Inputs that once broke a fuzz target of the sound loaders (fuzz/regressions/wav), played the
// way the program does: each is played or refused, quietly, and a damaged header never makes
// the loader take more memory than the file holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/records.h"
#include "platform/win/sound.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(const char* target) {
  std::vector<fs::path> files;
  const fs::path dir = fs::path(BRISKO_FUZZ_REGRESSIONS) / target;
  if (fs::is_directory(dir))
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file()) files.push_back(e.path());
  return files;
}

// The WAV check hands the decoder no chunk that claims more bytes than follow it.
void ExpectChunksInside(const std::vector<unsigned char>& b) {
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const uint32_t length = uint32_t(b[at + 4]) | uint32_t(b[at + 5]) << 8 | uint32_t(b[at + 6]) << 16 | uint32_t(b[at + 7]) << 24;
    EXPECT_LE(length, b.size() - at - 8) << "chunk at " << at;
    at += 8 + size_t(length) + (length & 1u);
  }
}

TEST(FuzzRegressions, SoundFilesPlayOrAreRefused) {
  const auto files = Inputs("wav");
  ASSERT_FALSE(files.empty());
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.filename().string());
    std::ifstream in(f, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (platform::audio::CheckWav(bytes)) ExpectChunksInside(bytes);
    platform::test::ClearRecords();
    PlaySoundA(f.c_str(), nullptr, SND_ASYNC);
    EXPECT_EQ(platform::test::SoundRecords().size(), 1u);
    platform::test::StopSound();
  }
}

// A sound cut inside its data plays the part it holds.
TEST(FuzzRegressions, ASoundCutShortPlaysWhatItHolds) {
  const fs::path f = fs::path(BRISKO_FUZZ_REGRESSIONS) / "wav" / "data-length-past-the-end.snd";
  platform::test::ClearRecords();
  EXPECT_TRUE(PlaySoundA(f.c_str(), nullptr, SND_ASYNC));
  platform::test::StopSound();
}

// A rate of one hertz would take gigabytes to bring to the device's rate: no sound; an empty
// data chunk is a sound of no length.
TEST(FuzzRegressions, ARateOfOneHertzIsNoSoundAndAnEmptyOneIsShort) {
  const fs::path dir = fs::path(BRISKO_FUZZ_REGRESSIONS) / "wav";
  EXPECT_FALSE(PlaySoundA((dir / "rate-of-one-hertz.snd").c_str(), nullptr, SND_ASYNC));
  EXPECT_TRUE(PlaySoundA((dir / "empty-data.snd").c_str(), nullptr, SND_ASYNC));
  platform::test::StopSound();
}

}  // namespace
