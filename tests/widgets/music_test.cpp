// The menu music: its states and the exact commands it sends to the sequencer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "_cmid.h"
#include "_ekran.h"
#include "fixtures.h"
#include "platform/headless/records.h"

namespace {

using Commands = std::vector<std::string>;

const char* kOpen = "open sequencer!Data\\s.snd alias MIDPLAY_MIDI wait";
const char* kSeek = "seek MIDPLAY_MIDI to start wait";
const char* kPlay = "play MIDPLAY_MIDI notify";
const char* kStop = "stop MIDPLAY_MIDI wait";
const char* kClose = "close MIDPLAY_MIDI";
const char* kCloseWait = "close MIDPLAY_MIDI wait";

// A one-note MIDI piece of a few seconds.
void WriteMidi(const std::string& file) {
  const unsigned char bytes[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                                 'M', 'T', 'r', 'k', 0, 0, 0, 13,
                                 0x00, 0x90, 60, 100,
                                 0x87, 0x40, 0x80, 60, 0,  // 960 ticks later
                                 0x00, 0xFF, 0x2F, 0x00};
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class Music : public ::testing::Test {
protected:
  void SetUp() override {
    WriteMidi("Data/s.snd");
    platform::test::ClearRecords();
  }
  void TearDown() override { ClearGameScreen(); }

  // The commands sent since the last call, and whether each succeeded.
  Commands Sent() {
    Commands c;
    for (auto& r : platform::test::MciRecords()) c.push_back(r.command);
    platform::test::ClearRecords();
    return c;
  }

  fixtures::ScratchDir dir;
};

TEST_F(Music, APlayerNeverOpenedSendsNothing) {
  CMid mid;
  EXPECT_TRUE(mid.Play());
  EXPECT_TRUE(mid.Stop());
  EXPECT_TRUE(mid.Rewind());
  EXPECT_TRUE(mid.Close());
  EXPECT_FALSE(mid.IsOpen());
  EXPECT_FALSE(mid.IsPlaying());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Music, OpensStopsPlaysAndCloses) {
  {
    CMid mid;
    ASSERT_TRUE(mid.Open("Data\\s.snd"));
    EXPECT_EQ(Sent(), (Commands{kOpen, kSeek, kPlay}));
    EXPECT_TRUE(mid.IsOpen());
    EXPECT_TRUE(mid.IsPlaying());

    EXPECT_TRUE(mid.Stop());
    EXPECT_EQ(Sent(), Commands{kStop});
    EXPECT_FALSE(mid.IsPlaying());
    EXPECT_TRUE(mid.Stop());  // not playing: nothing to do
    EXPECT_TRUE(Sent().empty());

    // Play goes on from where it stopped: no seek.
    EXPECT_TRUE(mid.Play());
    EXPECT_EQ(Sent(), Commands{kPlay});
    EXPECT_TRUE(mid.Play());  // while playing: stop first
    EXPECT_EQ(Sent(), (Commands{kStop, kPlay}));

    EXPECT_TRUE(mid.Rewind());
    EXPECT_EQ(Sent(), Commands{kSeek});

    EXPECT_TRUE(mid.Close());
    EXPECT_EQ(Sent(), (Commands{kStop, kClose}));
    EXPECT_FALSE(mid.IsOpen());
    EXPECT_TRUE(mid.Play());
    EXPECT_TRUE(Sent().empty());

    ASSERT_TRUE(mid.Open("Data\\s.snd"));
    Sent();
    mid.Stop();
    Sent();
  }
  // The destructor closes what is open; a stopped piece needs no stop.
  EXPECT_EQ(Sent(), Commands{kClose});
}

TEST_F(Music, OpeningAgainClosesTheOldPieceFirst) {
  CMid mid;
  ASSERT_TRUE(mid.Open("Data\\s.snd"));
  Sent();
  ASSERT_TRUE(mid.Open("Data\\s.snd"));
  EXPECT_EQ(Sent(), (Commands{kStop, kCloseWait, kOpen, kSeek, kPlay}));
  EXPECT_TRUE(mid.IsPlaying());
}

TEST_F(Music, AMissingPieceLeavesThePlayerClosedAndSilent) {
  CMid mid;
  EXPECT_FALSE(mid.Open("Data\\brak.snd"));
  EXPECT_EQ(Sent(), Commands{"open sequencer!Data\\brak.snd alias MIDPLAY_MIDI wait"});
  EXPECT_FALSE(mid.IsOpen());
  EXPECT_TRUE(mid.Play());
  EXPECT_TRUE(Sent().empty());

  // A failed second piece leaves no stale state behind either.
  ASSERT_TRUE(mid.Open("Data\\s.snd"));
  EXPECT_FALSE(mid.Open("Data\\brak.snd"));
  EXPECT_FALSE(mid.IsOpen());
  EXPECT_FALSE(mid.IsPlaying());
  Sent();
  EXPECT_TRUE(mid.Close());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Music, NeverPlaysWhileAGameScreenExists) {
  CMid mid;
  SetGameScreen([] {});
  ASSERT_TRUE(mid.Open("Data\\s.snd"));
  EXPECT_EQ(Sent(), (Commands{kOpen, kSeek}));
  EXPECT_FALSE(mid.IsPlaying());
  EXPECT_TRUE(mid.Play());
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(mid.IsPlaying());

  ClearGameScreen();
  EXPECT_TRUE(mid.Play());
  EXPECT_EQ(Sent(), Commands{kPlay});
  EXPECT_TRUE(mid.IsPlaying());
}

}  // namespace
