#include "platform/win/audio_device.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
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

// What the audio thread reads is changed only under the device's own lock (SDL_LockAudioDevice)
// or while the device is closed.
struct Device {
  std::mutex m;  // DeviceMutex
  bool tried = false;
  bool everOpened = false;
  SDL_AudioDeviceID id = 0;  // 0 while closed
  Format format{kFrequency, kChannels, 2};
  MusicFill fill = nullptr;
  void* fillData = nullptr;
  bool musicDone = false;  // the fill said the music has ended
  std::vector<int16_t> sound;
  std::size_t soundAt = 0;  // samples of `sound` mixed so far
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

// Runs `f` while the audio thread is not inside its callback.
template <class F>
void WithAudioLocked(Device& d, F f) {
  if (d.id) SDL_LockAudioDevice(d.id);
  f();
  if (d.id) SDL_UnlockAudioDevice(d.id);
}

// The audio thread: the music, the sound added over it (clipped), then the tap.
void Mix(void* self, Uint8* stream, int len) {
  Device& d = *static_cast<Device*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int count = len / 2;
  bool ended = false;
  if (d.fill && !d.musicDone) {
    if (!d.fill(d.fillData, stream, len)) d.musicDone = ended = true;
  } else {
    std::memset(stream, 0, std::size_t(len));
  }
  if (d.soundAt < d.sound.size()) {
    const std::size_t n = std::min(d.sound.size() - d.soundAt, std::size_t(count));
    const int16_t* in = d.sound.data() + d.soundAt;
    for (std::size_t i = 0; i < n; ++i) out[i] = int16_t(std::clamp(int(out[i]) + int(in[i]), -32768, 32767));
    d.soundAt += n;
    ended = ended || d.soundAt >= d.sound.size();
  }
  if (d.tap) d.tap(d.tapData, out, count, d.format.channels, d.format.frequency);
  if (ended) CheckIdle();
}

bool Busy(Device& d) {
  bool busy = false;
  WithAudioLocked(d, [&] { busy = (d.fill && !d.musicDone) || d.soundAt < d.sound.size(); });
  return busy;
}

void Close(Device& d) {
  SDL_CloseAudioDevice(d.id);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d.id = 0;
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
    if (d.id && !Busy(d)) Close(d);
  }
}

bool Open(Device& d) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{}, have{};
  want.freq = kFrequency;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &Mix;
  want.userdata = &d;
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(
      nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (id == 0 || have.freq <= 0 || have.channels <= 0 || have.format != AUDIO_S16SYS) {
    if (id) SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  d.format = {have.freq, have.channels, 2};
  d.id = id;
  d.everOpened = true;
  SDL_PauseAudioDevice(id, 0);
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
  if (d.id) return true;
  if (d.tried && !d.everOpened) return false;
  d.tried = true;
  return Open(d);
}

bool IsOpen() { return State().id != 0; }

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
  WithAudioLocked(d, [&] {
    d.fill = fill;
    d.fillData = data;
    d.musicDone = false;
  });
  if (!fill) CheckIdle();
}

void StartSound(std::vector<int16_t> samples) {
  Device& d = State();
  WithAudioLocked(d, [&] {
    d.sound.swap(samples);
    d.soundAt = 0;
  });
  CheckIdle();  // for a sound without samples
}

void HaltSound() {
  Device& d = State();
  std::vector<int16_t> old;
  WithAudioLocked(d, [&] {
    d.sound.swap(old);
    d.soundAt = 0;
  });
  CheckIdle();
}

bool SoundSounding() {
  Device& d = State();
  bool sounding = false;
  WithAudioLocked(d, [&] { sounding = d.soundAt < d.sound.size(); });
  return sounding;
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
  return audio::IsOpen();
}

void SetOutputTap(OutputTap tap, void* data) {
  std::lock_guard lock(audio::DeviceMutex());
  audio::Device& d = audio::State();
  audio::WithAudioLocked(d, [&] {
    d.tap = tap;
    d.tapData = data;
  });
}

}  // namespace platform::test
