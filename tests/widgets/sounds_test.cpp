// The reaction and instruction sounds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "_ekran.h"
#include "_losowanie.h"
#include "fixtures.h"
#include "platform/headless/records.h"
#include "platform/win/sound.h"

namespace {

using platform::test::SoundOutcome;

// Plays reaction and instruction sounds on the headless platform and judges them by the records it
// keeps of each request. A test writes the WAV files it needs, makes the calls, then reads file,
// flags and outcome from the records. Sound state and records are global, so SetUp clears both and
// TearDown stops whatever still plays.
class Sounds : public ::testing::Test {
protected:
  void SetUp() override {
    platform::test::StopSound();
    platform::test::ClearRecords();
  }
  void TearDown() override { platform::test::StopSound(); }
  fixtures::ScratchDir dir;
};

TEST_F(Sounds, MissingFilesPlayNothing) {
  EXPECT_FALSE(PlayReactionSound(true));
  EXPECT_FALSE(PlayReactionSound(false));
  EXPECT_FALSE(PlaySoundFile("Data\\Res\\Snd\\Pol\\S3_4a"));
  EXPECT_TRUE(platform::test::SoundRecords().empty());
}

TEST_F(Sounds, AReactionIsOneOfFifteenPlayedWithoutWaiting) {
  for (int n = 1; n <= 15; ++n) {
    fixtures::WriteWav("Data/Res/Snd/g" + std::to_string(n) + ".snd", 20);
    fixtures::WriteWav("Data/Res/Snd/b" + std::to_string(n) + ".snd", 20);
  }
  RandomSeed(99);
  std::set<std::string> good, bad;
  for (int i = 0; i < 600; ++i) {
    ASSERT_TRUE(PlayReactionSound(i % 2 == 0));
    // The sounds are requested with SND_NOSTOP, so one still playing would make the next request
    // drop.
    platform::test::StopSound();
  }
  for (auto& r : platform::test::SoundRecords()) {
    EXPECT_EQ(r.flags, SND_ASYNC | SND_NOSTOP);
    // The prefix is 14 characters long, up to and including the g or b. std::stoi stops at the
    // dot, so the name is rebuilt below to catch a leading zero or another ending.
    std::string prefix = r.file.substr(0, 14);
    int n = std::stoi(r.file.substr(14));
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 15);
    EXPECT_EQ(r.file, prefix + std::to_string(n) + ".snd");
    if (prefix == "Data\\Res\\Snd\\g")
      good.insert(r.file);
    else if (prefix == "Data\\Res\\Snd\\b")
      bad.insert(r.file);
    else
      ADD_FAILURE() << r.file;
  }
  // Each kind gets 300 draws, enough to meet all fifteen numbers; the fixed seed makes the outcome
  // repeatable.
  EXPECT_EQ(good.size(), 15u);
  EXPECT_EQ(bad.size(), 15u);
}

TEST_F(Sounds, AReactionDuringAnInstructionIsDroppedYetAnswersTrue) {
  fixtures::WriteWav("Data/Res/Snd/Pol/S3_4a.snd", 2000);
  for (int n = 1; n <= 15; ++n) fixtures::WriteWav("Data/Res/Snd/g" + std::to_string(n) + ".snd", 20);
  ASSERT_TRUE(PlaySoundFile("Data\\Res\\Snd\\Pol\\S3_4a"));
  EXPECT_TRUE(PlayReactionSound(true));
  auto records = platform::test::SoundRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].file, "Data\\Res\\Snd\\Pol\\S3_4a.snd");
  EXPECT_EQ(records[0].flags, SND_ASYNC | SND_NOSTOP);
  EXPECT_EQ(records[0].outcome, SoundOutcome::Played);
  EXPECT_EQ(records[1].outcome, SoundOutcome::Dropped);
}

}  // namespace
