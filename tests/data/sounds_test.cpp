// The generated sounds: every WAV decodes and is heard, short enough for how it is played;
// the menu tune is a well-formed MIDI file that the layer's sequencer plays aloud.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "data_files.h"
#include "platform/win/audio_device.h"
#include "platform/win/sound.h"
#include "platform/win/tune.h"

using namespace datatest;

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
// Searching backwards from position 0 can only match at the very start, so the rest of the string
// is not scanned.
bool StartsWith(const std::string& s, const std::string& start) { return s.rfind(start, 0) == 0; }

// Longest a sound may last: spoken words and tile sounds hold the game until they end.
double LimitSeconds(const std::string& path) {
  // The subfolders are settled first, because the name test below looks only at files directly
  // under Snd. The path must begin with that folder, as the prefix is cut off by length.
  if (StartsWith(path, "Data/Res/Snd/Pol/")) return 5.0;
  if (StartsWith(path, "Data/Res/Snd/LC/")) return 1.2;
  std::string name = path.substr(std::string("Data/Res/Snd/").size());
  // The digit tells the numbered sounds from words: g1.snd gets 1.5 seconds, gruszka.snd falls
  // through to 1.2.
  if ((name[0] == 'g' || name[0] == 'b') && isdigit(static_cast<unsigned char>(name[1]))) return 1.5;
  return 1.2;
}

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  // Widening to 32 bits before the shift keeps a top byte of 0x80 or more out of the sign bit. The
  // caller makes sure that four bytes are there.
  return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// An empty error means the file was read to its end. After an error the other fields hold only
// what was gathered so far, so check it first.
struct MidiSummary {
  int format = -1, tracks = 0, division = 0, noteOns = 0, channels = 0;
  double seconds = 0;
  std::string error;
};

// Reads a Standard MIDI File event by event (running status, meta and sysex events included).
MidiSummary ParseMidi(const std::vector<uint8_t>& b) {
  MidiSummary m;
  // The size is tested first so that the reads after it stay inside the buffer: 4 bytes of tag, 4
  // of length and 6 of header data.
  if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" || Be32(b, 4) != 6) {
    m.error = "no MThd header";
    return m;
  }
  m.format = (b[8] << 8) | b[9];
  int declared = (b[10] << 8) | b[11];
  m.division = (b[12] << 8) | b[13];
  // Without a tempo event MIDI plays at 500000 microseconds per quarter note, which is 120 beats a
  // minute.
  uint32_t tempo = 500000, maxTick = 0;
  unsigned channelMask = 0;
  size_t at = 14;
  while (at + 8 <= b.size()) {
    if (std::string(b.begin() + at, b.begin() + at + 4) != "MTrk") {
      m.error = "chunk is not MTrk";
      return m;
    }
    size_t len = Be32(b, at + 4), p = at + 8, end = p + len;
    if (end > b.size()) {
      m.error = "track runs past the end";
      return m;
    }
    // Time and running status start afresh in each track.
    uint32_t tick = 0;
    uint8_t status = 0;
    bool ended = false;
    // Reads a number of up to four bytes with 7 bits in each; a clear top bit marks the last. 83
    // 60 (hex) gives 3 × 128 + 96 = 480. It fails when the track ends first or the fourth byte
    // still asks for more.
    auto varlen = [&](uint32_t& v) {
      v = 0;
      for (int i = 0; i < 4 && p < end; ++i) {
        uint8_t c = b[p++];
        v = (v << 7) | (c & 0x7F);
        if (!(c & 0x80)) return true;
      }
      return false;
    };
    while (p < end && !ended) {
      uint32_t delta;
      if (!varlen(delta)) {
        m.error = "bad delta time";
        return m;
      }
      tick += delta;
      // A byte below 0x80 is already data under running status, so the previous status stays in
      // force and the byte is not consumed.
      if (b[p] & 0x80) status = b[p++];
      if (status == 0xFF) {
        uint8_t type = b[p++];
        uint32_t n;
        varlen(n);
        // Three bytes of microseconds per quarter note: 07 A1 20 (hex) is 500000. The last value
        // read is the one used for the length below.
        if (type == 0x51 && n == 3) tempo = (b[p] << 16) | (b[p + 1] << 8) | b[p + 2];
        if (type == 0x2F) ended = true;
        p += n;
      } else if (status == 0xF0 || status == 0xF7) {
        uint32_t n;
        varlen(n);
        p += n;
      } else if (status >= 0x80) {
        uint8_t kind = status & 0xF0;
        // Program change and channel pressure carry one data byte, the other channel messages two;
        // a wrong count here would put the reader out of step for the rest of the track.
        int bytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        // A note-on with velocity 0 is a note-off by convention, so it counts neither as a note
        // nor towards the channels.
        if (kind == 0x90 && p + 1 < end && b[p + 1] > 0) {
          ++m.noteOns;
          channelMask |= 1u << (status & 0x0F);
        }
        p += size_t(bytes);
      } else {
        m.error = "data byte without status";
        return m;
      }
    }
    // The end event must be there and must be the last thing in the chunk; a wrong length or bytes
    // after it fail here.
    if (!ended || p != end) {
      m.error = "track without its end event";
      return m;
    }
    // Tracks run side by side, so the longest one sets the length of the tune, not their sum.
    maxTick = std::max(maxTick, tick);
    ++m.tracks;
    at = end;
  }
  if (m.tracks != declared) m.error = "track count differs from the header";
  // Each step clears the lowest set bit, so the loop runs once per channel that sounded a note: a
  // mask with bits 0 and 9 gives 2.
  for (unsigned c = channelMask; c; c &= c - 1) ++m.channels;
  // Ticks divided by ticks per quarter note give quarter notes: 38400 / 480 = 80, which at 500000
  // microseconds each is 40 seconds.
  if (m.division > 0) m.seconds = double(maxTick) / m.division * tempo / 1e6;
  return m;
}

// Gathers what the mixer puts out. Hook is static so that it can serve as a plain callback, with
// the object passed as self. The mutex covers the fields because the test reads them while sound
// is still being delivered.
struct Output {
  std::mutex m;
  int peak = 0;
  long samples = 0;
  int channels = 0, frequency = 0;
  static void Hook(void* self, const int16_t* s, int count, int channels, int frequency) {
    auto& o = *static_cast<Output*>(self);
    std::lock_guard lock(o.m);
    // Widening to int first matters, since the magnitude of -32768 does not fit in 16 bits.
    for (int i = 0; i < count; ++i) o.peak = std::max(o.peak, std::abs(int(s[i])));
    o.samples += count;
    o.channels = channels;
    o.frequency = frequency;
  }
};

}  // namespace

TEST(DataSounds, EveryWavDecodesIsHeardAndIsShortEnough) {
  int checked = 0;
  for (const auto& p : Manifest()) {
    if (!EndsWith(p, ".snd") || p == "Data/Res/Snd/Men/s.snd") continue;
    SCOPED_TRACE(p);
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    ASSERT_NE(SDL_LoadWAV(DataPath(p).c_str(), &wav, &buf, &len), nullptr) << SDL_GetError();
    // The peak below reads the buffer as 16-bit samples, so any other format has to stop the test
    // here.
    ASSERT_EQ(wav.format, AUDIO_S16LSB);
    int frameBytes = 2 * wav.channels, peak = 0;
    const auto* s = reinterpret_cast<const Sint16*>(buf);
    for (Uint32 i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(int(s[i])));
    // Bytes divided by bytes per frame give frames: 44100 bytes of mono at 22050 Hz are 22050
    // frames, or one second.
    double seconds = double(len / frameBytes) / wav.freq;
    SDL_FreeWAV(buf);
    EXPECT_GE(peak, 8000) << "too quiet";
    EXPECT_GE(seconds, 0.1);
    EXPECT_LE(seconds, LimitSeconds(p));
    ++checked;
  }
  // 36 words, 30 numbered sounds, 40 tile sounds and 23 instructions. The count also keeps the
  // test from passing when the loop finds nothing to check.
  EXPECT_EQ(checked, 129);
}

// Loudness of the speech, measured apart from how the generator evens it: the RMS over the
// 20 ms frames louder than -50 dBFS (the pauses do not count).
struct Speech {
  double levelDb = -120, spanSeconds = 0;
  int peak = 0;
};
Speech Measure(const std::string& path) {
  SDL_AudioSpec wav;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  Speech m;
  // A file that fails to load keeps the level of -120 dB and a span of 0, which the loudness and
  // length checks then reject.
  if (!SDL_LoadWAV(path.c_str(), &wav, &buf, &len)) return m;
  const auto* s = reinterpret_cast<const Sint16*>(buf);
  const size_t n = len / 2, frame = size_t(wav.freq / 50), tenth = size_t(wav.freq / 100);
  double sum = 0;
  size_t frames = 0;
  for (size_t i = 0; i + frame <= n; i += frame) {
    double e = 0;
    for (size_t k = i; k < i + frame; ++k) e += double(s[k]) * s[k];
    e /= double(frame);
    // Both sides are squared amplitudes, so no root is needed: -50 dBFS is about 104 of 32768, or
    // 10737 squared. Leaving out quieter frames keeps long pauses from lowering the level.
    if (e > std::pow(32768 * std::pow(10, -50 / 20.0), 2)) sum += e, ++frames;
  }
  // The factor is 10 and not 20 because this is a ratio of squares. A tenth of full scale gives
  // -20 dB.
  if (frames) m.levelDb = 10 * std::log10(sum / double(frames) / (32768.0 * 32768.0));
  // Span of the speech: from the first to the last 10 ms frame above -40 dBFS.
  long first = -1, last = -1;
  for (size_t i = 0; i + tenth <= n; i += tenth) {
    double e = 0;
    for (size_t k = i; k < i + tenth; ++k) e += double(s[k]) * s[k];
    if (e / double(tenth) > std::pow(32768 * 0.01, 2)) {
      // The start is fixed by the first loud frame while the end moves on with each later one, so
      // silence between them counts as part of the span.
      if (first < 0) first = long(i);
      last = long(i + tenth);
    }
  }
  if (first >= 0) m.spanSeconds = double(last - first) / wav.freq;
  for (size_t i = 0; i < n; ++i) m.peak = std::max(m.peak, std::abs(int(s[i])));
  SDL_FreeWAV(buf);
  return m;
}

TEST(DataSounds, WordsLettersPraiseAndInstructionsAreEquallyLoudAndLetterSoundsLastLongEnough) {
  double quietest = 0, loudest = -120;
  std::string quietName, loudName;
  for (const auto& p : Manifest()) {
    if (!EndsWith(p, ".snd") || p == "Data/Res/Snd/Men/s.snd") continue;
    SCOPED_TRACE(p);
    Speech m = Measure(DataPath(p));
    // The empty name makes the first file set the minimum whatever its level is.
    if (m.levelDb < quietest || quietName.empty()) quietest = m.levelDb, quietName = p;
    if (m.levelDb > loudest) loudest = m.levelDb, loudName = p;
    EXPECT_LE(m.peak, 31000) << "a peak near clipping";
  }
  // Only the spread is limited here; that the sounds are loud enough at all is checked by the peak
  // of 8000 in the test above.
  EXPECT_LE(loudest - quietest, 2.0) << loudName << " is " << loudest - quietest << " dB louder than " << quietName;
  // Every letter and sound tile says its sound long enough to be heard clearly.
  for (const char* t : {"ss", "zzz", "cc", "dzzz", "s", "z", "c", "dz", "sz", "zz", "cz", "dzz", "a", "b", "d",
                        "e", "f", "g", "h", "j", "k", "l", "r", "u"}) {
    SCOPED_TRACE(t);
    EXPECT_GE(Measure(DataPath(std::string("Data/Res/Snd/LC/") + t + ".snd")).spanSeconds, 0.25);
  }
}

TEST(DataSounds, MenuTuneIsAWellFormedMidiFile) {
  MidiSummary m = ParseMidi(ReadBytes(DataPath("Data/Res/Snd/Men/s.snd")));
  // Stops at a parse error, because the values below would then be incomplete.
  ASSERT_EQ(m.error, "");
  EXPECT_TRUE(m.format == 0 || m.format == 1);
  EXPECT_GE(m.noteOns, 60);
  EXPECT_GE(m.channels, 2) << "a tune with accompaniment";
  EXPECT_GE(m.seconds, 20.0);
  EXPECT_LE(m.seconds, 60.0);
}

TEST(DataSounds, MenuTunePlaysAloudThroughTheSequencer) {
  const std::string open = "open sequencer!Data\\Res\\Snd\\Men\\s.snd alias MIDPLAY_MIDI wait";
  // MCI returns 0 for success. The later commands address the tune by this alias, so nothing after
  // a failed open would mean anything.
  ASSERT_EQ(mciSendStringA(open.c_str(), nullptr, 0, nullptr), 0u);
  // Rendered first, so that a loaded machine does not make the first second a wait.
  const auto opened = std::chrono::steady_clock::now();
  // Running out of the 20 seconds is no failure in itself; the test goes on and judges the tune by
  // its output.
  while (!platform::test::MusicRendered() && std::chrono::steady_clock::now() - opened < std::chrono::seconds(20))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  Output out;
  // The tap is in place before play starts, so the opening samples are not missed.
  platform::test::SetOutputTap(&Output::Hook, &out);
  EXPECT_EQ(mciSendStringA("play MIDPLAY_MIDI notify", nullptr, 0, nullptr), 0u);
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    {
      // The inner block releases the lock before the sleep, so Hook can deliver more samples in
      // between.
      std::lock_guard lock(out.m);
      // Until Hook has run, channels is 0 and must not be divided by. Samples count all channels
      // together: at 44100 Hz in stereo, one second is 88200 of them.
      if (out.channels > 0 && out.samples / out.channels >= out.frequency) break;  // one second mixed
    }
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  mciSendStringA("stop MIDPLAY_MIDI wait", nullptr, 0, nullptr);
  mciSendStringA("close MIDPLAY_MIDI", nullptr, 0, nullptr);
  // The tap points at the local out, so it has to be removed before the function returns.
  platform::test::SetOutputTap(nullptr, nullptr);
  std::lock_guard lock(out.m);
  EXPECT_GE(out.peak, 1000) << "the first second of the tune is silent";
}
