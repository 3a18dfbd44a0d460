#include "platform/win/sound.h"

#include <SDL_mixer.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
  std::vector<unsigned char> bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    constexpr size_t kMaxBytes = 64 << 20;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && bytes.size() <= kMaxBytes) bytes.insert(bytes.end(), buf, buf + n);
    const bool ok = !std::ferror(f) && bytes.size() <= kMaxBytes;
    std::fclose(f);
    if (!ok) return nullptr;
  } else {
    return nullptr;
  }
  if (!platform::audio::CheckWav(bytes)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

void WaitUntil(double layerMs) {
  for (;;) {
    const double left = layerMs - platform::NowMs();
    if (left <= 0) return;
    if (platform::ManualClock()) {
      platform::ManualSleep(left);
      continue;
    }
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(platform::ToRealMs(left)));
  }
}

void Record(const char* file, unsigned flags, platform::test::SoundOutcome outcome) {
  platform::records::Add(platform::test::SoundRecord{file ? file : "", flags, outcome, platform::NowMs()});
}

}  // namespace

namespace platform::audio {

bool CheckWav(std::vector<unsigned char>& bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return false;
  auto put = [&bytes](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = static_cast<unsigned char>(v >> (8 * i));
  };
  put(4, static_cast<uint32_t>(bytes.size() - 8));
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    uint32_t length = 0;
    for (int i = 3; i >= 0; --i) length = (length << 8) | bytes[at + 4 + size_t(i)];
    const size_t left = bytes.size() - (at + 8);
    if (length > left) {
      length = static_cast<uint32_t>(left);
      put(at + 4, length);
    }
    at += 8 + size_t(length) + (length & 1u);
  }
  return true;
}

}  // namespace platform::audio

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
