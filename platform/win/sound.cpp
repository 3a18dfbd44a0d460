#include "platform/win/sound.h"

#include <SDL_mixer.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/win/audio_device.h"
#include "platform/win/clock.h"
#include "platform/win/records_store.h"

namespace {

constexpr int kChannel = 0;

// The one sound channel. A sound counts as playing until its length (plus the device's delay)
// has passed in layer time, so a raised time scale shortens sounds like every other timing.
struct Channel {
  std::mutex m;
  Mix_Chunk* chunk = nullptr;  // the chunk last started; freed when the next one replaces it
  double endMs = 0;            // layer time at which the current sound has been heard
};

Channel& State() {
  static Channel* c = new Channel;  // never destroyed: the audio thread may outlive statics
  return *c;
}

double LengthMs(const Mix_Chunk* chunk) {
  const platform::audio::Format f = platform::audio::DeviceFormat();
  const double frameBytes = static_cast<double>(f.channels) * f.bytesPerSample;
  if (frameBytes <= 0 || f.frequency <= 0) return 0;
  return 1000.0 * (chunk->alen / frameBytes) / f.frequency;
}

// Only WAV files are sounds (the mixer would also decode music files into a sound).
Mix_Chunk* LoadWav(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) return nullptr;
  char head[12] = {};
  const bool wav = SDL_RWread(rw, head, 1, sizeof head) == sizeof head && std::memcmp(head, "RIFF", 4) == 0 &&
                   std::memcmp(head + 8, "WAVE", 4) == 0;
  if (!wav || SDL_RWseek(rw, 0, RW_SEEK_SET) != 0) {
    SDL_RWclose(rw);
    return nullptr;
  }
  return Mix_LoadWAV_RW(rw, 1);
}

void WaitUntil(double layerMs) {
  for (;;) {
    const double left = layerMs - platform::NowMs();
    if (left <= 0) return;
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(platform::ToRealMs(left)));
  }
}

void Record(const char* file, unsigned flags, platform::test::SoundOutcome outcome) {
  platform::records::Add(platform::test::SoundRecord{file ? file : "", flags, outcome, platform::NowMs()});
}

}  // namespace

bool PlaySoundA(const char* file, void* /*module*/, unsigned flags) {
  using platform::test::SoundOutcome;
  if (file == nullptr || *file == '\0') {
    Record(file, flags, SoundOutcome::Failed);
    return false;
  }
  Channel& c = State();
  double endMs = 0;
  {
    std::lock_guard lock(c.m);
    if ((flags & SND_NOSTOP) && platform::NowMs() < c.endMs) {
      Record(file, flags, SoundOutcome::Dropped);
      return false;
    }
    std::lock_guard device(platform::audio::DeviceMutex());
    if (!platform::audio::EnsureOpen()) {
      Record(file, flags, SoundOutcome::Failed);
      return false;
    }
    Mix_Chunk* chunk = LoadWav(platform::audio::FilePath(file));
    if (chunk == nullptr) {
      Record(file, flags, SoundOutcome::Failed);
      return false;
    }
    Mix_HaltChannel(kChannel);
    if (c.chunk) Mix_FreeChunk(c.chunk);
    c.chunk = nullptr;
    c.endMs = 0;
    if (Mix_PlayChannel(kChannel, chunk, 0) < 0) {
      Mix_FreeChunk(chunk);
      Record(file, flags, SoundOutcome::Failed);
      platform::audio::CheckIdle();
      return false;
    }
    c.chunk = chunk;
    c.endMs = platform::NowMs() + LengthMs(chunk) + platform::audio::BufferMs();
    endMs = c.endMs;
    Record(file, flags, SoundOutcome::Played);
  }
  if (!(flags & SND_ASYNC)) WaitUntil(endMs);
  return true;
}

namespace platform::test {

bool SoundPlaying() {
  Channel& c = State();
  std::lock_guard lock(c.m);
  return platform::NowMs() < c.endMs;
}

void StopSound() {
  Channel& c = State();
  std::lock_guard lock(c.m);
  if (c.chunk) {
    std::lock_guard device(platform::audio::DeviceMutex());
    if (platform::audio::IsOpen()) Mix_HaltChannel(kChannel);
    Mix_FreeChunk(c.chunk);
    c.chunk = nullptr;
  }
  c.endMs = 0;
}

}  // namespace platform::test
