// Leaving the missing sound and the word from its letters by the game's forward command and
// coming back by its back command, part way through a try and once solved: while parked
// nothing of the exercise reacts, and on the return the board is the one that was left, pixel
// for pixel, nothing takeable that was not, the vehicle where it stood; the play then goes on
// from there.
#include <gtest/gtest.h>

#include <string>

#include "support.h"

namespace {

using levels::Kind;
using levels::Picture;

class LeaveAndReturn : public levels::LevelsTest, public ::testing::WithParamInterface<Kind> {
protected:
  // Forward to the next exercise, then back; false when the game did not go there and back.
  bool AwayAndBack(CSuperSchemat* e, const levels::View& v) {
    pt::KeyTap(VK_RETURN);
    pt::RunPending();
    if (game->CurrentIndex() != 1 || game->CurrentExercise() == e) return false;
    for (const levels::Piece& p : v.pieces()) {
      if (p.visible) {
        EXPECT_FALSE(p.enabled);
      }
    }
    EXPECT_FALSE(e->TaskSymbol()->Enabled);
    pt::KeyTap(VK_BACK);
    pt::RunPending();
    return game->CurrentIndex() == 0 && game->CurrentExercise() == e;
  }
};

class WordReturn : public levels::LevelsTest {};

const Kind kKinds[] = {
    {"III S9", 4, levels::WithSettings<CSchemat9>},
    {"IV S9", 8, levels::WithSettings<CSchemat9>},
    {"IV S10", 8, levels::WithSettings<CSchemat10>},
};

TEST_P(LeaveAndReturn, TheBoardComesBackAsItWasLeft) {
  const Kind& kind = GetParam();
  CSuperSchemat* e = Open(kind, kind.level == 4 ? 5 : 6, 2202);
  ASSERT_NE(e, nullptr);
  const levels::View v = levels::ViewOf(e);
  auto* word = dynamic_cast<CSchemat10*>(e);

  // Part way: a wrong choice framed red, a hint framed blue, and the first two letters of the
  // word in their slots.
  ASSERT_FALSE(e->Choose(v.wrong(), false));
  if (word) {
    ASSERT_FALSE(e->Choose(v.right(), false));
    ASSERT_FALSE(e->Choose(v.right(), false));
  }
  e->Hint();
  for (bool solved : {false, true}) {
    SCOPED_TRACE(solved ? "solved" : "part way");
    if (solved) {
      for (int n = 0; n < 10 && !e->Solved(); ++n) e->Choose(v.right(), false);
      ASSERT_TRUE(e->Solved());
    }
    const TRect vehicleAt = game->Vehicle()->position;
    const int right = e->Stat().LastRight(), errors = e->Stat().LastErrors(), hints = e->Stat().LastHints();
    Picture left = Take(e, v);
    ASSERT_TRUE(AwayAndBack(e, v));
    Picture back = Take(e, v);
    ExpectSame(left, back, "back");
    EXPECT_TRUE(back.symbolEnabled);
    EXPECT_EQ(game->Vehicle()->position, vehicleAt);
    EXPECT_EQ(e->Solved(), solved);
    EXPECT_EQ(e->Stat().LastRight(), right);
    EXPECT_EQ(e->Stat().LastErrors(), errors);
    EXPECT_EQ(e->Stat().LastHints(), hints);
  }
  // Nothing counts on the solved board.
  for (int i = 0; i < int(v.pieces().size()); ++i) EXPECT_FALSE(e->Choose(i, false)) << i;
  EXPECT_EQ(e->Stat().LastErrors(), 1);
}

// Part way through the word, away and back: the next letter goes into the next slot, and the
// word is finished from there.
TEST_F(WordReturn, TheNextLetterGoesIntoTheNextSlot) {
  const Kind kind = kKinds[2];
  CSuperSchemat* e = Open(kind, 7, 2203);
  auto* word = dynamic_cast<CSchemat10*>(e);
  ASSERT_NE(word, nullptr);
  const levels::View v = levels::ViewOf(e);
  const double s = ScreenScale;
  int slot = word->FirstSlotX();
  for (int k = 0; k < word->LetterCount(); ++k) {
    if (k == 2 || k == 4) {
      pt::KeyTap(VK_RETURN);
      pt::RunPending();
      ASSERT_EQ(game->CurrentIndex(), 1);
      pt::KeyTap(VK_BACK);
      pt::RunPending();
      ASSERT_EQ(game->CurrentExercise(), e);
    }
    const int i = v.right();
    ASSERT_EQ(i, k);
    EXPECT_EQ(e->Choose(i, false), k + 1 == word->LetterCount());
    EXPECT_EQ(word->Letter(i)->screenRect.Left, slot) << k;
    EXPECT_EQ(word->Letter(i)->screenRect.Top, word->SlotLine()) << k;
    slot = int(slot + word->Letter(i)->Width + 10 * s);
  }
  EXPECT_TRUE(e->Solved());
}

INSTANTIATE_TEST_SUITE_P(MissingSoundAndWord, LeaveAndReturn, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return levels::KindName(info.param); });

}  // namespace
