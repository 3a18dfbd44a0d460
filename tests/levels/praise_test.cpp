// The reaction sounds of the order types on the real game screen: every right tile, the one
// that solves included, asks once for one of the fifteen praise sounds, played at once without
// waiting; a wrong tile asks for a failure sound instead.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/records.h"
#include "support.h"

namespace {

using levels::Kind;

class OrderSounds : public levels::LevelsTest, public ::testing::WithParamInterface<Kind> {
protected:
  // The one sound asked for since the last Quiet: its kind ('g' praise, 'b' failure) and
  // number, or a description of what was asked instead.
  static std::string OneReaction() {
    const auto records = pt::SoundRecords();
    if (records.size() != 1) return std::to_string(records.size()) + " sounds";
    const pt::SoundRecord& r = records[0];
    if (r.flags != (SND_ASYNC | SND_NOSTOP)) return "flags " + std::to_string(r.flags);
    if (r.outcome != pt::SoundOutcome::Played) return "not played: " + r.file;
    const std::string folder = "Data\\Res\\Snd\\";
    if (r.file.rfind(folder, 0) != 0 || r.file.size() < folder.size() + 6) return r.file;
    const std::string name = r.file.substr(folder.size());
    const int n = std::atoi(name.c_str() + 1);
    if (name != name.substr(0, 1) + std::to_string(n) + ".snd" || n < 1 || n > 15) return r.file;
    return name.substr(0, 1);
  }
  static void Quiet() {
    pt::StopSound();
    pt::ClearRecords();
  }
};

const Kind kOrderKinds[] = {
    {"III S1a", 4, levels::WithFlags<CSchemat1, false, true>},
    {"III S2a", 4, levels::WithFlags<CSchemat2, false, true>},
    {"IV S1b", 8, levels::WithFlags<CSchemat1, true, false>},
    {"IV S2b", 8, levels::WithFlags<CSchemat2, true, false>},
};

TEST_P(OrderSounds, PraiseForEveryRightTileFailureForAWrongOne) {
  auto* e = dynamic_cast<CKolejnosc*>(Open(GetParam(), 6, 2204));
  ASSERT_NE(e, nullptr);
  const levels::View v = levels::ViewOf(e);
  Quiet();
  EXPECT_FALSE(e->Choose(v.wrong(), false));
  EXPECT_EQ(OneReaction(), "b");
  for (int k = 1; k < CKolejnosc::kTiles; ++k) {
    Quiet();
    EXPECT_EQ(e->Choose(v.right(), false), k + 1 == CKolejnosc::kTiles);
    EXPECT_EQ(OneReaction(), "g") << k;
  }
  ASSERT_TRUE(e->Solved());
  // Solved: no tile asks for anything.
  Quiet();
  for (int i = 0; i < CKolejnosc::kTiles; ++i) e->Choose(i, false);
  EXPECT_TRUE(pt::SoundRecords().empty());
}

INSTANTIATE_TEST_SUITE_P(OrderTypes, OrderSounds, ::testing::ValuesIn(kOrderKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return levels::KindName(info.param); });

}  // namespace
