#include "platform/win/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <thread>

#include "platform/win/paths.h"

namespace platform::audio {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// How long the device stays open after the last sound: a praise and the next instruction
// follow each other without closing and opening it in between.
constexpr auto kCloseAfter = std::chrono::milliseconds(400);

struct Device {
  std::mutex m;  // DeviceMutex
  bool tried = false;
  bool everOpened = false;
  bool open = false;
  Format format{kFrequency, kChannels, 2};
  MusicFill fill = nullptr;  // written only while no music hook is installed
  void* fillData = nullptr;
  std::atomic<bool> musicDone{false};  // the fill said the music has ended (audio thread)
  test::OutputTap tap = nullptr;
  void* tapData = nullptr;

  std::mutex closerMutex;
  std::condition_variable closerWake;
  bool checkRequested = false;
  bool closerStarted = false;
};

// Never destroyed: the audio thread and the closer may still run while statics go away at exit.
Device& State() {
  static Device* d = new Device;
  return *d;
}

void MusicHook(void* self, Uint8* stream, int len) {
  Device& d = *static_cast<Device*>(self);
  if (d.fill && !d.musicDone) {
    if (!d.fill(d.fillData, stream, len)) {
      d.musicDone = true;
      CheckIdle();
    }
  } else {
    std::memset(stream, 0, std::size_t(len));
  }
}

void PostMix(void* self, Uint8* stream, int len) {
  Device& d = *static_cast<Device*>(self);
  if (d.tap)
    d.tap(d.tapData, reinterpret_cast<const int16_t*>(stream), len / 2, d.format.channels, d.format.frequency);
}

void ChannelDone(int) { CheckIdle(); }

// Mix_HookMusic and Mix_SetPostMix take the mixer's lock: once they return, no callback runs
// with what they replaced.
void InstallMusicHook(Device& d) { Mix_HookMusic(d.fill ? &MusicHook : nullptr, &d); }
void InstallPostMix(Device& d) { Mix_SetPostMix(d.tap ? &PostMix : nullptr, &d); }

bool Busy(Device& d) { return (d.fill && !d.musicDone) || Mix_Playing(-1) > 0; }

void Close(Device& d) {
  Mix_HookMusic(nullptr, nullptr);
  Mix_SetPostMix(nullptr, nullptr);
  Mix_ChannelFinished(nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d.open = false;
}

void Closer() {
  Device& d = State();
  for (;;) {
    {
      std::unique_lock lock(d.closerMutex);
      d.closerWake.wait(lock, [&d] { return d.checkRequested; });
      d.checkRequested = false;
    }
    std::this_thread::sleep_for(kCloseAfter);
    std::lock_guard lock(d.m);
    if (d.open && !Busy(d)) Close(d);
  }
}

bool Open(Device& d) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0 ||
      format != AUDIO_S16SYS) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  d.format = {frequency, channels, 2};
  Mix_AllocateChannels(1);
  Mix_ChannelFinished(&ChannelDone);
  InstallMusicHook(d);
  InstallPostMix(d);
  d.open = true;
  d.everOpened = true;
  if (!d.closerStarted) {
    d.closerStarted = true;
    std::thread(Closer).detach();
  }
  return true;
}

}  // namespace

std::mutex& DeviceMutex() { return State().m; }

bool EnsureOpen() {
  Device& d = State();
  if (d.open) return true;
  if (d.tried && !d.everOpened) return false;
  d.tried = true;
  return Open(d);
}

bool IsOpen() { return State().open; }

bool Available() {
  bool ok;
  {
    std::lock_guard lock(DeviceMutex());
    ok = EnsureOpen();
  }
  if (ok) CheckIdle();
  return ok;
}

void CheckIdle() {
  Device& d = State();
  {
    std::lock_guard lock(d.closerMutex);
    d.checkRequested = true;
  }
  d.closerWake.notify_one();
}

void SetMusic(MusicFill fill, void* data) {
  Device& d = State();
  if (d.open) Mix_HookMusic(nullptr, nullptr);
  d.fill = fill;
  d.fillData = data;
  d.musicDone = false;
  if (d.open) InstallMusicHook(d);
  if (!fill) CheckIdle();
}

double BufferMs() {
  const Format f = DeviceFormat();
  return f.frequency > 0 ? 1000.0 * kBufferFrames / f.frequency : 0.0;
}

Format DeviceFormat() {
  Device& d = State();
  return d.everOpened ? d.format : Format{};
}

std::string FilePath(const char* programPath) { return platform::MapPath(programPath); }

std::string SoundFont() {
  static const char* const kCandidates[] = {
      "/usr/share/sounds/sf2/default-GM.sf2",
      "/usr/share/sounds/sf3/default-GM.sf3",
      "/usr/share/sounds/sf2/FluidR3_GM.sf2",
      "/usr/share/sounds/sf2/TimGM6mb.sf2",
  };
  for (const char* path : kCandidates)
    if (access(path, R_OK) == 0) return path;
  return "";
}

}  // namespace platform::audio

namespace platform::test {

bool AudioDeviceOpen() {
  std::lock_guard lock(audio::DeviceMutex());
  return audio::State().open;
}

void SetOutputTap(OutputTap tap, void* data) {
  std::lock_guard lock(audio::DeviceMutex());
  audio::Device& d = audio::State();
  if (d.open) Mix_SetPostMix(nullptr, nullptr);
  d.tap = tap;
  d.tapData = data;
  if (d.open) audio::InstallPostMix(d);
}

}  // namespace platform::test
