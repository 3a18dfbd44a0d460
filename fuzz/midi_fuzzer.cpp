// libFuzzer target: a menu tune as the sequencer opens it (the MIDI check, then its render) and
// plays it for a moment must play or be refused, nothing else.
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
  g_path = "/tmp/brisko-fuzz-midi-" + std::to_string(getpid()) + ".snd";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FILE* f = std::fopen(g_path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  const std::string open = "open sequencer!" + g_path + " alias MIDFUZZ wait";
  if (mciSendStringA(open.c_str(), nullptr, 0, nullptr) == 0) {
    mciSendStringA("play MIDFUZZ notify", nullptr, 0, nullptr);
    usleep(2000);  // the audio thread renders a little of it
    mciSendStringA("stop MIDFUZZ wait", nullptr, 0, nullptr);
    mciSendStringA("close MIDFUZZ wait", nullptr, 0, nullptr);
  }
  platform::test::ClearRecords();
  return 0;
}
