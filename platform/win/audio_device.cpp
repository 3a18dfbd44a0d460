#include "platform/win/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <mutex>

#include "platform/win/paths.h"

namespace platform::audio {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

struct Device {
  std::once_flag once;
  bool open = false;
  Format format;
};

// Never destroyed: the audio thread may still run while static objects go away at exit.
Device& State() {
  static Device* d = new Device;
  return *d;
}

// MIDI playback needs a General MIDI soundfont; take the first one the system has.
void ChooseSoundFont() {
  static const char* const kCandidates[] = {
      "/usr/share/sounds/sf2/default-GM.sf2",
      "/usr/share/sounds/sf3/default-GM.sf3",
      "/usr/share/sounds/sf2/FluidR3_GM.sf2",
      "/usr/share/sounds/sf2/TimGM6mb.sf2",
  };
  for (const char* path : kCandidates) {
    if (access(path, R_OK) == 0) {
      Mix_SetSoundFonts(path);
      return;
    }
  }
}

void Open(Device& d) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  d.format = {frequency, channels, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8)};
  Mix_AllocateChannels(1);
  ChooseSoundFont();
  Mix_Init(MIX_INIT_MID);
  d.open = true;
}

}  // namespace

bool EnsureOpen() {
  Device& d = State();
  std::call_once(d.once, [&d] { Open(d); });
  return d.open;
}

double BufferMs() {
  const Format f = DeviceFormat();
  return f.frequency > 0 ? 1000.0 * kBufferFrames / f.frequency : 0.0;
}

Format DeviceFormat() { return EnsureOpen() ? State().format : Format{}; }

std::string FilePath(const char* programPath) { return platform::MapPath(programPath); }

}  // namespace platform::audio
