#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/stat.h>

#include "fixtures.h"
#include "platform/headless/records.h"
#include "platform/win/audio_device.h"
#include "platform/win/clock.h"
#include "platform/win/sound.h"
#include "platform/win/tune.h"

namespace {

using Clock = std::chrono::steady_clock;

unsigned Mci(const std::string& command) { return mciSendStringA(command.c_str(), nullptr, 0, nullptr); }

// Watches the mixer's output: frames mixed since a mark, and where the first loud one came.
struct Output {
  std::mutex m;
  long frames = 0, mark = 0, firstLoud = -1;
  int peak = 0, frequency = 0, channels = 0;

  static void Hook(void* self, const int16_t* s, int samples, int channels, int frequency) {
    auto& o = *static_cast<Output*>(self);
    std::lock_guard lock(o.m);
    o.channels = channels;
    o.frequency = frequency;
    for (int i = 0; i < samples; ++i) {
      const int v = std::abs(static_cast<int>(s[i]));
      if (v > o.peak) o.peak = v;
      if (v > 300 && o.firstLoud < 0) o.firstLoud = o.frames + i / o.channels - o.mark;
    }
    o.frames += samples / o.channels;
  }
  void Start() { platform::test::SetOutputTap(&Output::Hook, this); }
  ~Output() { platform::test::SetOutputTap(nullptr, nullptr); }
  void Mark() {
    std::lock_guard lock(m);
    mark = frames;
    firstLoud = -1;
    peak = 0;
  }
  // Milliseconds of output mixed since the mark.
  double MixedMs() {
    std::lock_guard lock(m);
    return frequency > 0 ? 1000.0 * (frames - mark) / frequency : 0;
  }
  // Output milliseconds from the mark to the first loud frame, or -1.
  double FirstLoudMs() {
    std::lock_guard lock(m);
    return firstLoud < 0 || frequency <= 0 ? -1 : 1000.0 * firstLoud / frequency;
  }
  int Peak() {
    std::lock_guard lock(m);
    return peak;
  }
  // Waits until `ms` of output have been mixed since the mark (at most 10 s of real time).
  void WaitMixed(double ms) {
    const auto start = Clock::now();
    while (MixedMs() < ms && Clock::now() - start < std::chrono::seconds(10)) Sleep(5);
  }
};

// Waits (at most 20 s) for the audio device to close.
bool DeviceCloses() {
  const auto start = Clock::now();
  while (platform::test::AudioDeviceOpen() && Clock::now() - start < std::chrono::seconds(20)) Sleep(10);
  return !platform::test::AudioDeviceOpen();
}

// Waits for the open piece's render, which runs in a renderer process of its own: on a loaded
// machine its start alone can take seconds (at most 60 s).
bool Rendered() {
  const auto start = Clock::now();
  while (!platform::test::MusicRendered() && Clock::now() - start < std::chrono::seconds(60)) Sleep(5);
  return platform::test::MusicRendered();
}

struct MciTest : ::testing::Test {
  fixtures::TempDir dir;
  std::string tune = dir / "s.snd";
  void SetUp() override { platform::test::ClearRecords(); }
  void TearDown() override { Mci("close MIDPLAY_MIDI"); }
  std::string OpenCommand(const std::string& file) {
    return "open sequencer!" + file + " alias MIDPLAY_MIDI wait";
  }
};

// The music player's own sequence: open, rewind, play; the organ note comes in after the
// silent start. Stop and play go on from where the piece stopped; seek to start goes back.
TEST_F(MciTest, PlaysStopsResumesAndRewinds) {
  fixtures::WriteMidi(tune, 600, 1500);
  ASSERT_EQ(Mci(OpenCommand(tune)), 0u);
  // The render first, so that the timings below are the piece's own on a loaded machine too.
  ASSERT_TRUE(Rendered());
  Output out;
  out.Start();
  EXPECT_EQ(Mci("seek MIDPLAY_MIDI to start wait"), 0u);
  out.Mark();
  EXPECT_EQ(Mci("play MIDPLAY_MIDI notify"), 0u);
  out.WaitMixed(1000);
  const double firstLoud = out.FirstLoudMs();
  EXPECT_GT(firstLoud, 450.0) << "the piece starts with 600 ms of silence";
  EXPECT_LT(firstLoud, 800.0);
  EXPECT_GE(out.Peak(), 1000) << "FluidSynth produced no sound (soundfont?)";

  // In the middle of the note: stop. Nothing more is heard, and the device closes.
  EXPECT_EQ(Mci("stop MIDPLAY_MIDI wait"), 0u);
  out.Mark();
  EXPECT_TRUE(DeviceCloses()) << "the device stays open while the piece is stopped";
  EXPECT_LT(out.Peak(), 50) << "silent while stopped";

  // Play again: the held note goes on at once instead of the silent start.
  out.Mark();
  EXPECT_EQ(Mci("play MIDPLAY_MIDI notify"), 0u);
  out.WaitMixed(300);
  EXPECT_GE(out.FirstLoudMs(), 0.0);
  EXPECT_LT(out.FirstLoudMs(), 150.0);

  // Seek to start stops; play then begins with the silence again.
  EXPECT_EQ(Mci("seek MIDPLAY_MIDI to start wait"), 0u);
  out.Mark();
  EXPECT_EQ(Mci("play MIDPLAY_MIDI notify"), 0u);
  out.WaitMixed(1000);
  EXPECT_GT(out.FirstLoudMs(), 450.0);
  EXPECT_LT(out.FirstLoudMs(), 800.0);

  EXPECT_EQ(Mci("stop MIDPLAY_MIDI wait"), 0u);
  EXPECT_EQ(Mci("close MIDPLAY_MIDI"), 0u);
  EXPECT_EQ(Mci("play MIDPLAY_MIDI notify"), MCIERR_INVALID_DEVICE_NAME) << "closed";

  const auto r = platform::test::MciRecords();
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[0].command, OpenCommand(tune));
  EXPECT_EQ(r[0].result, 0u);
  EXPECT_EQ(r.back().result, MCIERR_INVALID_DEVICE_NAME);
}

// The piece plays once: after its end the device closes; "play" then succeeds, stays silent
// and does not start over; after a seek to the start it plays again.
TEST_F(MciTest, PlayAfterTheEndIsSilent) {
  fixtures::WriteMidi(tune, 0, 200);
  ASSERT_EQ(Mci(OpenCommand(tune)), 0u);
  ASSERT_TRUE(Rendered());
  Output out;
  out.Start();
  EXPECT_EQ(Mci("play MIDPLAY_MIDI notify"), 0u);
  const auto start = Clock::now();
  while (out.Peak() < 1000 && Clock::now() - start < std::chrono::seconds(10)) Sleep(10);
  ASSERT_GE(out.Peak(), 1000) << "the note was not heard";
  ASSERT_TRUE(DeviceCloses()) << "the device stays open after the end of the piece";
  EXPECT_EQ(Mci("stop MIDPLAY_MIDI wait"), 0u);
  out.Mark();
  EXPECT_EQ(Mci("play MIDPLAY_MIDI notify"), 0u);
  Sleep(600);
  EXPECT_FALSE(platform::test::AudioDeviceOpen());
  EXPECT_LT(out.Peak(), 50);
  // Back at the start it is heard again.
  EXPECT_EQ(Mci("seek MIDPLAY_MIDI to start wait"), 0u);
  ASSERT_TRUE(Rendered()) << "rendered anew after the seek";
  out.Mark();
  EXPECT_EQ(Mci("play MIDPLAY_MIDI notify"), 0u);
  const auto again = Clock::now();
  while (out.Peak() < 1000 && Clock::now() - again < std::chrono::seconds(10)) Sleep(10);
  EXPECT_GE(out.Peak(), 1000) << "silent after the seek to the start";
  EXPECT_EQ(Mci("close MIDPLAY_MIDI wait"), 0u);
}

// Commands are parsed into words: case and spacing do not matter, quotes hold a file name
// with blanks, and everything else is refused with an error.
TEST_F(MciTest, CommandsAreParsedAndBadOnesRefused) {
  const std::string spaced = dir / "my tune.snd", text = dir / "text.snd", wav = dir / "w.snd";
  fixtures::WriteMidi(tune, 0, 100);
  fixtures::WriteMidi(spaced, 0, 100);
  std::ofstream(text) << "MThd but not really";
  fixtures::WriteWav(wav, 100);
  const std::string unreadable = dir / "locked.snd";
  fixtures::WriteMidi(unreadable, 0, 100);
  chmod(unreadable.c_str(), 0);
  const bool root = geteuid() == 0;

  struct Case {
    std::string command;
    unsigned result;
  } cases[] = {
      {"", MCIERR_MISSING_COMMAND_STRING},
      {"   ", MCIERR_MISSING_COMMAND_STRING},
      {"pause MIDPLAY_MIDI", MCIERR_UNRECOGNIZED_COMMAND},
      {"play MIDPLAY_MIDI notify", MCIERR_INVALID_DEVICE_NAME},  // nothing open yet
      {"open sequencer!" + dir / "missing.snd" + " alias MIDPLAY_MIDI wait", MCIERR_FILE_NOT_FOUND},
      {"open sequencer!" + dir.path.string() + " alias MIDPLAY_MIDI wait", MCIERR_FILE_NOT_FOUND},
      {"open sequencer!" + text + " alias MIDPLAY_MIDI wait", MCIERR_INVALID_FILE},
      {"open sequencer!" + wav + " alias MIDPLAY_MIDI wait", MCIERR_INVALID_FILE},
      {"open waveaudio!" + tune + " alias MIDPLAY_MIDI wait", MCIERR_INVALID_DEVICE_NAME},
      {"open " + tune + " alias MIDPLAY_MIDI wait", MCIERR_INVALID_DEVICE_NAME},
      {"open sequencer!" + tune + " wait", MCIERR_MISSING_PARAMETER},
      {"open sequencer!" + tune + " alias", MCIERR_MISSING_PARAMETER},
      {"open sequencer!" + tune + " alias MIDPLAY_MIDI shareable", MCIERR_UNRECOGNIZED_KEYWORD},
      {"open \"sequencer!" + spaced + " alias MIDPLAY_MIDI", MCIERR_NO_CLOSING_QUOTE},
      {"OPEN  Sequencer!" + tune + "   ALIAS midplay_midi  WAIT", 0},
      {"open sequencer!" + tune + " alias MIDPLAY_MIDI wait", MCIERR_DUPLICATE_ALIAS},
      {"open sequencer!" + tune + " alias OTHER wait", MCIERR_DEVICE_OPEN},
      {"play OTHER notify", MCIERR_INVALID_DEVICE_NAME},
      {"play MIDPLAY_MIDI wait", MCIERR_UNRECOGNIZED_KEYWORD},
      {"play MIDPLAY_MIDI notify; close all", MCIERR_UNRECOGNIZED_KEYWORD},
      {"seek MIDPLAY_MIDI to end wait", MCIERR_UNRECOGNIZED_KEYWORD},
      {"seek MIDPLAY_MIDI wait", MCIERR_MISSING_PARAMETER},
      {"seek MIDPLAY_MIDI to", MCIERR_MISSING_PARAMETER},
      {"stop", MCIERR_MISSING_PARAMETER},
      {"Play midplay_midi Notify", 0},
      {"stop MIDPLAY_MIDI wait wait", MCIERR_UNRECOGNIZED_KEYWORD},
      {"close MIDPLAY_MIDI wait", 0},
      {"close MIDPLAY_MIDI wait", MCIERR_INVALID_DEVICE_NAME},
      {"open \"sequencer!" + spaced + "\" alias MIDPLAY_MIDI wait", 0},
      {"close MIDPLAY_MIDI", 0},
      {"open sequencer!" + unreadable + " alias MIDPLAY_MIDI wait", root ? 0u : MCIERR_INVALID_FILE},
      {"close MIDPLAY_MIDI", root ? 0u : MCIERR_INVALID_DEVICE_NAME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    char ret[16] = "junk";
    EXPECT_EQ(mciSendStringA(c.command.c_str(), ret, sizeof ret, nullptr), c.result);
    EXPECT_STREQ(ret, "");
  }
  EXPECT_EQ(mciSendStringA(nullptr, nullptr, 0, nullptr), MCIERR_MISSING_COMMAND_STRING);
  EXPECT_EQ(platform::test::MciRecords().size(), std::size(cases) + 1);
}

}  // namespace
