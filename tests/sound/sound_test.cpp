/*
 * Plays short generated sound files through PlaySoundA and checks the result from outside: the
 * return value, the real time spent, whether sound still plays, and the recorded outcome of the
 * calls. The fixture gives its tests a scratch folder, silence and an empty record list, since
 * sound state, records and time scale are shared by the whole process. Tests that depend on length
 * write a file of known milliseconds and compare it with a steady clock. The last test runs a
 * helper process instead and reads its results line by line.
 */
#include "platform/win/audio_device.h"
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>

#include "fixtures.h"
#include "platform/headless/records.h"
#include "platform/win/clock.h"
#include "platform/win/sound.h"

namespace {

using platform::test::SoundOutcome;
using Clock = std::chrono::steady_clock;

// Reads the standard steady clock, which the platform time scale does not touch, so a scaled sound
// shows up here as really shorter.
double RealMsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

struct SoundTest : ::testing::Test {
  fixtures::TempDir dir;
  void SetUp() override {
    // Clearing comes last, so a test that indexes the records finds its own first call at 0.
    platform::test::StopSound();
    platform::test::ClearRecords();
  }
  void TearDown() override {
    // Restored here as well as in the tests, so a test that ends early or leaves the scale raised
    // does not speed up the next one.
    platform::SetTimeScale(1.0);
    platform::test::StopSound();
  }
};

TEST_F(SoundTest, SecondRequestUnderNoStopIsDroppedWhileTheFirstPlays) {
  const std::string praise = dir / "g1.snd", word = dir / "word.snd";
  fixtures::WriteWav(praise, 600);
  fixtures::WriteWav(word, 200);

  const auto start = Clock::now();
  EXPECT_TRUE(PlaySoundA(praise.c_str(), nullptr, SND_ASYNC | SND_NOSTOP));
  // The file lasts 600 ms, so a call that waited for it would overshoot 400.
  EXPECT_LT(RealMsSince(start), 400.0) << "an asynchronous sound returns at once";
  EXPECT_TRUE(platform::test::SoundPlaying());
  // The same praise asked for again at once, and a synchronous word: both dropped, neither waits.
  EXPECT_FALSE(PlaySoundA(praise.c_str(), nullptr, SND_ASYNC | SND_NOSTOP));
  const auto wordStart = Clock::now();
  EXPECT_FALSE(PlaySoundA(word.c_str(), nullptr, SND_NOSTOP));
  EXPECT_LT(RealMsSince(wordStart), 150.0);  // played, it would block for 200

  // Once the first has been heard, the next one plays.
  Sleep(700);
  // The 700 ms sleep outlasts the 600 ms sound, so the no-stop request that follows finds nothing
  // to yield to.
  EXPECT_FALSE(platform::test::SoundPlaying());
  EXPECT_TRUE(PlaySoundA(word.c_str(), nullptr, SND_ASYNC | SND_NOSTOP));

  const auto r = platform::test::SoundRecords();
  // Dropped requests are recorded too: praise played, praise dropped, word dropped, word played.
  // The assertion stops the test before a shorter list is indexed.
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].file, praise);
  EXPECT_EQ(r[0].flags, SND_ASYNC | SND_NOSTOP);
  EXPECT_EQ(r[0].outcome, SoundOutcome::Played);
  EXPECT_EQ(r[1].outcome, SoundOutcome::Dropped);
  EXPECT_EQ(r[2].outcome, SoundOutcome::Dropped);
  EXPECT_EQ(r[2].flags, SND_NOSTOP);
  EXPECT_EQ(r[3].outcome, SoundOutcome::Played);
  platform::test::ClearRecords();
  EXPECT_TRUE(platform::test::SoundRecords().empty());
}

TEST_F(SoundTest, WithoutNoStopANewSoundCutsTheOldOneOff) {
  const std::string a = dir / "a.snd", b = dir / "b.snd";
  fixtures::WriteWav(a, 2000);
  fixtures::WriteWav(b, 100);
  EXPECT_TRUE(PlaySoundA(a.c_str(), nullptr, SND_ASYNC));
  EXPECT_TRUE(PlaySoundA(b.c_str(), nullptr, SND_ASYNC));
  Sleep(300);
  // After 300 ms the 100 ms sound is over, while the 2000 ms one would have about 1700 left;
  // silence therefore proves that it was cut off, not merely mixed with the new one.
  EXPECT_FALSE(platform::test::SoundPlaying()) << "the long sound no longer plays";
}

// A synchronous sound blocks for its length, whatever the rate, channels and sample size of
// the file; under a raised time scale for its length divided by the scale.
TEST_F(SoundTest, SynchronousSoundBlocksForItsLength) {
  struct Case {
    int rate, channels, bits, ms;
    double scale;
  } cases[] = {
      {22050, 1, 16, 400, 1.0},
      {8000, 1, 8, 300, 1.0},
      {48000, 2, 16, 300, 1.0},
      {44100, 2, 16, 2400, 8.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " ch, " +
                 std::to_string(c.bits) + " bit, scale " + std::to_string(c.scale));
    // The rates differ between the cases, so each case gets a file name of its own.
    const std::string file = dir / ("s" + std::to_string(c.rate) + ".snd");
    fixtures::WriteWav(file, c.ms, c.rate, c.channels, c.bits);
    platform::SetTimeScale(c.scale);
    const auto start = Clock::now();
    EXPECT_TRUE(PlaySoundA(file.c_str(), nullptr, SND_NOSTOP));
    const double real = RealMsSince(start);
    // The scaled case writes 2400 ms and expects 2400 / 8 = 300 real ms. The lower bound allows 5
    // ms of rounding, the upper one 300 ms for a loaded machine.
    const double expected = c.ms / c.scale;
    EXPECT_GE(real, expected - 5);
    EXPECT_LT(real, expected + 300);
    EXPECT_FALSE(platform::test::SoundPlaying());
    platform::SetTimeScale(1.0);
  }
}

TEST_F(SoundTest, AsynchronousSoundEndsAfterItsLengthUnderTheTimeScale) {
  const std::string file = dir / "long.snd";
  fixtures::WriteWav(file, 3000);
  platform::SetTimeScale(10.0);
  const auto start = Clock::now();
  EXPECT_TRUE(PlaySoundA(file.c_str(), nullptr, SND_ASYNC | SND_NOSTOP));
  while (platform::test::SoundPlaying() && RealMsSince(start) < 3000) Sleep(5);
  // 3000 ms at scale 10 should take about 300. The loop gives up after 3000 real ms, so a sound
  // that never ends fails the upper bound instead of hanging the test.
  const double real = RealMsSince(start);
  EXPECT_GE(real, 295.0);
  EXPECT_LT(real, 1500.0);  // unscaled would be 3000
}

TEST_F(SoundTest, FilesThatCannotBePlayedFailQuietly) {
  const std::string text = dir / "text.snd", empty = dir / "empty.snd", midi = dir / "tune.snd";
  std::ofstream(text) << "not a sound";
  // Creates a file of zero bytes, a different case from the missing file, which is never written.
  std::ofstream(empty).flush();
  // A well-formed MIDI file must be refused here as well, although its extension is the one the
  // playable sounds use.
  fixtures::WriteMidi(midi, 0, 200);
  for (const std::string& f : {text, empty, midi, dir / "missing.snd"}) {
    SCOPED_TRACE(f);
    EXPECT_FALSE(PlaySoundA(f.c_str(), nullptr, SND_ASYNC | SND_NOSTOP));
    EXPECT_FALSE(PlaySoundA(f.c_str(), nullptr, SND_NOSTOP));
  }
  EXPECT_FALSE(PlaySoundA(nullptr, nullptr, SND_ASYNC));
  EXPECT_FALSE(platform::test::SoundPlaying());
  for (const auto& r : platform::test::SoundRecords()) EXPECT_EQ(r.outcome, SoundOutcome::Failed);
}

// Samples reach the mixer's output, and a program path with backslashes and other letter
// case finds the file.
TEST_F(SoundTest, PlayedSoundIsHeardAndWindowsPathsWork) {
  std::filesystem::create_directories(dir.path / "Res" / "Snd");
  fixtures::WriteWav(dir / "Res/Snd/g3.snd", 300);
  // Differs from the folders on disk in the case of "Res" and "g3" and in its separators, so on a
  // case-sensitive file system a literal lookup would miss it.
  std::string programPath = dir.path.string() + "\\res\\Snd\\G3.snd";

  // Static because a lambda without captures, passed as a plain callback, can reach no local
  // variable; atomic so that the callback may run on another thread than the polling loop.
  static std::atomic<int> peak{0};
  peak = 0;
  platform::test::SetOutputTap(
      [](void*, const int16_t* s, int count, int, int) {
        // Widened to int before abs, so that -32768 gives 32768, which int16_t cannot hold.
        for (int i = 0; i < count; ++i) peak = std::max(peak.load(), std::abs(static_cast<int>(s[i])));
      },
      nullptr);
  ASSERT_TRUE(PlaySoundA(programPath.c_str(), nullptr, SND_ASYNC | SND_NOSTOP));
  const auto start = Clock::now();
  while (peak < 1000 && RealMsSince(start) < 2000) Sleep(10);
  // The tap is removed before the check, so the callback is not left installed for later tests.
  platform::test::SetOutputTap(nullptr, nullptr);
  EXPECT_GE(peak.load(), 1000);
}

// The device runs only while something sounds: a sound opens it, and it closes soon after
// the sound has ended.
TEST_F(SoundTest, DeviceClosesAfterTheSound) {
  fixtures::WriteWav(dir / "short.snd", 150);
  // Polls for up to 3000 real ms, then reads the state once more, so the result tells whether the
  // wanted state was reached or time ran out.
  const auto wait = [](bool open) {
    const auto start = Clock::now();
    while (platform::test::AudioDeviceOpen() != open && RealMsSince(start) < 3000) Sleep(5);
    return platform::test::AudioDeviceOpen() == open;
  };
  // An earlier test's sound may have left the device open for a moment; without this wait the
  // later check could not credit the opening to this sound.
  ASSERT_TRUE(wait(false)) << "open before the sound";
  ASSERT_TRUE(PlaySoundA((dir / "short.snd").c_str(), nullptr, SND_ASYNC));
  EXPECT_TRUE(platform::test::AudioDeviceOpen());
  const auto start = Clock::now();
  EXPECT_TRUE(wait(false)) << "still open after the sound";
  // Counted from after PlaySoundA returned, so the device must stay open for the full 150 ms of
  // the file from that point.
  EXPECT_GE(RealMsSince(start), 150) << "closed while the sound played";
}

// Without an audio device every call fails quietly (in a process of its own, as the device
// is opened once per process).
TEST(SoundWithoutDevice, EveryCallFailsQuietly) {
  fixtures::TempDir dir;
  const std::string wav = dir / "g1.snd", mid = dir / "s.snd";
  fixtures::WriteWav(wav, 100);
  fixtures::WriteMidi(mid, 0, 100);
  fixtures::Child child({fixtures::HelperPath(), "no-device", wav, mid}, {"SDL_AUDIODRIVER=no-such-driver"});
  // The helper's lines are read in the order it prints them, error codes as decimal text, and its
  // exit status is collected only afterwards.
  EXPECT_EQ(child.ReadLine(), "0");
  EXPECT_EQ(child.ReadLine(), "0");
  EXPECT_EQ(child.ReadLine(), std::to_string(MCIERR_HARDWARE));
  EXPECT_EQ(child.ReadLine(), std::to_string(MCIERR_INVALID_DEVICE_NAME));
  const int status = child.Finish();
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first; a helper
  // killed by a signal fails here.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
