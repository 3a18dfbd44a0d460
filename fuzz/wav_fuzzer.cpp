// libFuzzer target: a sound file as PlaySoundA reads it (the WAV check, then SDL's decoder and
// the conversion to the device format) must play or be refused, nothing else.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/headless/records.h"
#include "platform/win/sound.h"

namespace {
std::string g_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  g_path = "/tmp/brisko-fuzz-wav-" + std::to_string(getpid()) + ".snd";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FILE* f = std::fopen(g_path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  PlaySoundA(g_path.c_str(), nullptr, SND_ASYNC | SND_FILENAME);
  platform::test::StopSound();
  platform::test::ClearRecords();
  return 0;
}
