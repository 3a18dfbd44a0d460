/*
 * Plays WAV files one at a time and keeps the time at which the current one ends. PlaySoundA reads
 * and checks the file, converts it to the device's format, hands the samples to the device and
 * works out the end time from their length; that time decides whether SND_NOSTOP yields and how
 * long a synchronous call waits. The channel's mutex is taken before the device's mutex, in
 * PlaySoundA and in StopSound. Each PlaySoundA call leaves a record of its outcome.
 */
#include "platform/win/sound.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/audio_device.h"
#include "platform/win/clock.h"
#include "platform/win/records_store.h"

namespace {

// The one sound channel. A sound counts as playing until its length (plus the device's delay)
// has passed in layer time, so a raised time scale shortens sounds like every other timing.
struct Channel {
  std::mutex m;
  double endMs = 0;  // layer time at which the current sound has been heard
};

Channel& State() {
  static Channel* c = new Channel;  // never destroyed: the audio thread may outlive statics
  return *c;
}

double LengthMs(const std::vector<int16_t>& samples) {
  const platform::audio::Format f = platform::audio::DeviceFormat();
  if (f.channels <= 0 || f.frequency <= 0) return 0;
  // Samples are interleaved, so 88200 of them on 2 channels are 44100 frames, which last 1000 ms
  // at 44100 Hz.
  return 1000.0 * double(samples.size() / std::size_t(f.channels)) / f.frequency;
}

// A WAV file (only those are sounds) in the open device's format; nothing when it cannot be
// read, decoded or converted.
std::optional<std::vector<int16_t>> LoadWav(const std::string& path) {
  std::vector<unsigned char> bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    constexpr size_t kMaxBytes = 64 << 20;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && bytes.size() <= kMaxBytes) bytes.insert(bytes.end(), buf, buf + n);
    // The loop stops once more than 64 MiB have been read, so an oversized file shows up here as
    // more than kMaxBytes and is refused.
    const bool ok = !std::ferror(f) && bytes.size() <= kMaxBytes;
    std::fclose(f);
    if (!ok) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (!platform::audio::CheckWav(bytes)) return std::nullopt;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) return std::nullopt;
  SDL_AudioSpec loaded{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The 1 makes SDL close rw on success and failure alike; rw reads from bytes in place, so bytes
  // must live until here.
  if (SDL_LoadWAV_RW(rw, 1, &loaded, &buf, &len) == nullptr) return std::nullopt;
  const platform::audio::Format f = platform::audio::DeviceFormat();
  SDL_AudioCVT cvt{};
  std::optional<std::vector<int16_t>> out;
  const std::size_t frameBytes = std::size_t(SDL_AUDIO_BITSIZE(loaded.format) / 8) * loaded.channels;
  if (frameBytes > 0 &&
      SDL_BuildAudioCVT(&cvt, loaded.format, loaded.channels, loaded.freq, AUDIO_S16SYS, Uint8(f.channels), f.frequency) >= 0) {
    // Cuts a partial frame off the end: 1003 bytes of 4-byte frames become 1000.
    cvt.len = int(len / frameBytes * frameBytes);
    // A damaged header (a rate of a few hertz) would make the conversion take gigabytes; no
    // sound of the program comes near this bound.
    constexpr std::size_t kMaxWorkBytes = 64 << 20;
    // SDL converts in place, so the buffer must hold the largest intermediate size, len times
    // len_mult.
    const std::size_t workBytes = std::size_t(cvt.len) * std::size_t(cvt.len_mult);
    if (workBytes <= kMaxWorkBytes) {
      std::vector<Uint8> work(workBytes);
      if (cvt.len > 0) std::memcpy(work.data(), buf, std::size_t(cvt.len));
      cvt.buf = work.data();
      if (cvt.len == 0 || cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
        // len_cvt holds the size of the result only after a conversion; otherwise the bytes are
        // already in the device's format, or there are none.
        const std::size_t outBytes = cvt.needed && cvt.len > 0 ? std::size_t(cvt.len_cvt) : std::size_t(cvt.len);
        out.emplace(outBytes / 2);
        if (!out->empty()) std::memcpy(out->data(), work.data(), out->size() * 2);
      }
    }
  }
  SDL_FreeWAV(buf);
  return out;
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
  // The RIFF size counts what follows its own 8 bytes: 92 for a file of 100.
  put(4, static_cast<uint32_t>(bytes.size() - 8));
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    uint32_t length = 0;
    for (int i = 3; i >= 0; --i) length = (length << 8) | bytes[at + 4 + size_t(i)];
    const size_t left = bytes.size() - (at + 8);
    // In a 100-byte file with a chunk header at 36, 56 bytes are left; a claimed 4000 is cut to
    // 56.
    if (length > left) {
      length = static_cast<uint32_t>(left);
      put(at + 4, length);
    }
    // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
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
    // Held through loading and starting, so two calls under SND_NOSTOP cannot both find the
    // channel free.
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
    std::optional<std::vector<int16_t>> samples = LoadWav(platform::audio::FilePath(file));
    if (!samples) {
      Record(file, flags, SoundOutcome::Failed);
      platform::audio::CheckIdle();
      return false;
    }
    const double lengthMs = LengthMs(*samples);
    platform::audio::StartSound(std::move(*samples));
    c.endMs = platform::NowMs() + lengthMs + platform::audio::BufferMs();
    endMs = c.endMs;
    Record(file, flags, SoundOutcome::Played);
  }
  // Waits on a copy with both locks released, so other threads can use the channel meanwhile.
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
  {
    std::lock_guard device(platform::audio::DeviceMutex());
    platform::audio::HaltSound();
  }
  c.endMs = 0;
}

}  // namespace platform::test
