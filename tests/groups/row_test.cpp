// The row completion on the real cards and vehicle: the row, the marked gap and the column at
// both picture sizes, the words, the row as an obstacle, wrong and right choices, the hint,
// leaving and coming back, and the new try.
#include <gtest/gtest.h>

#include "exercises/_schemat2_1.h"
#include "groups.h"
#include "widgets/_cgraf.h"
#include "widgets/_losowanie.h"

namespace {

using groupstest::kMembers;
using groupstest::kOthers;
using groupstest::Name;

class RowCompletion : public groupstest::GroupBoard {
protected:
  std::unique_ptr<CSchemat2_1> Make(int levelWord = 2, int mask = 4) {
    return GroupBoard::Make<CSchemat2_1>(levelWord, mask);
  }
  std::unique_ptr<CSchemat2_1> Start(int levelWord = 2, int mask = 4) {
    auto e = Make(levelWord, mask);
    Present(*e);
    VehicleAway();
    return e;
  }
  // Whether the ring of the frame `state` is drawn on the display around a card at `place`.
  bool RingAt(TPoint place, int16_t state) {
    TBitmap* frame = CKarta::Frames[state - 1].get();
    if (!frame) return false;
    const TRect at = CKarta::FrameRectFor(Rect(place.x, place.y, place.x + 90, place.y + 90),
                                          frame->Width(), frame->Height());
    int ring = 0, drawn = 0;
    for (int y = 0; y < frame->Height(); ++y)
      for (int x = 0; x < frame->Width(); ++x) {
        const TColor c = frame->Canvas()->Pixel(x, y);
        if (c == clWhite) continue;
        ++ring;
        drawn += display()->Pixel(at.Left + x, at.Top + y) == c;
      }
    return ring > 0 && drawn == ring;
  }
};

TEST_F(RowCompletion, RowGapAndColumnAtBothSizes) {
  const struct {
    int width, height;
    TPoint row, column;
  } table[] = {{1024, 768, {50, 300}, {650, 100}}, {800, 600, {39, 234}, {507, 78}}};
  for (const auto& size : table) {
    SCOPED_TRACE(size.width);
    Close();
    Open(size.width, size.height);
    const double s = ScreenScale;
    std::set<int> answerSlots;
    for (int seed = 1; seed <= 30; ++seed) {
      RandomSeed(uint64_t(seed));
      auto e = Make();
      EXPECT_EQ(std::string(e->Identifier()), "S2_1");
      ASSERT_EQ(e->CardCount(), 9);
      int x = size.row.x;
      for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(e->Card(i)->screenRect.Left, x) << i;
        EXPECT_EQ(e->Card(i)->screenRect.Top, size.row.y) << i;
        x = int(x + e->Card(i)->Width + 10 * s);
      }
      EXPECT_EQ(e->GapPlace(), Point(x, size.row.y));
      // The column from the top: the answer's slot among the others in index order.
      int y = size.column.y, next = 5, slot = -1;
      for (int k = 0; k < 5; ++k) {
        const CKarta* c = e->AnswerPlace().y == y ? e->Card(0) : e->Card(next++);
        if (c == e->Card(0)) slot = k;
        EXPECT_EQ(c->screenRect.Left, size.column.x);
        EXPECT_EQ(c->screenRect.Top, y);
        y = int(y + c->Height + 10 * s);
      }
      EXPECT_EQ(e->Card(0)->screenRect.Left, e->AnswerPlace().x);
      EXPECT_EQ(e->Card(0)->screenRect.Top, e->AnswerPlace().y);
      answerSlots.insert(slot);
      // The vehicle starts right of card 8, on its top edge.
      const TRect last = e->Card(8)->screenRect;
      EXPECT_EQ(e->StartPosition(vehicle.get()), Point(int(last.Right + 20 * s), last.Top));
    }
    EXPECT_EQ(answerSlots, (std::set<int>{0, 1, 2, 3, 4}));
  }
}

// The answer a member (the first one at level word 4), the row the four other members, the
// column four different other words: no word twice.
TEST_F(RowCompletion, WordsOfTheRowAndTheColumn) {
  std::set<std::string> answers;
  for (int levelWord : {2, 4}) {
    for (int mask : level1a::kGameMasks) {
      for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(testing::Message() << levelWord << " " << mask << " " << seed);
        RandomSeed(uint64_t(seed * 17 + mask));
        auto e = Make(levelWord, mask);
        const std::string answer = Name(e->Card(0));
        if (levelWord == 4) {
          EXPECT_EQ(answer, "warzywa");
        } else {
          answers.insert(answer);
        }
        std::set<std::string> row = {answer}, column;
        for (int i = 1; i <= 4; ++i) {
          EXPECT_TRUE(row.insert(Name(e->Card(i))).second);
          EXPECT_FALSE(e->Card(i)->active);
        }
        EXPECT_EQ(row, kMembers);
        EXPECT_TRUE(e->Card(0)->active);
        for (int i = 5; i <= 8; ++i) {
          EXPECT_TRUE(column.insert(Name(e->Card(i))).second);
          EXPECT_TRUE(kOthers.count(Name(e->Card(i))));
          EXPECT_TRUE(e->Card(i)->active);
        }
      }
    }
  }
  EXPECT_EQ(answers, kMembers);
}

TEST_F(RowCompletion, GapMarkedYellowAndRowIsAnObstacle) {
  auto e = Start();
  EXPECT_TRUE(RingAt(e->GapPlace(), FrameYellow));
  EXPECT_EQ(e->Card(0)->frameState, FrameNone);
  // Against a row card: an obstacle; choosing it judges nothing.
  for (int i = 1; i <= 4; ++i) {
    // Below the card, overlapping its bottom edge (beside it the vehicle would reach its
    // neighbour too).
    const TRect r = e->Card(i)->screenRect;
    PlaceVehicle(r.Left + r.Width() / 2 - vehicle->Width() / 2, r.Bottom - vehicle->Height() / 2);
    const TestMoveResult m = e->TestMove(0, 0);
    EXPECT_EQ(m.index, i);
    EXPECT_EQ(m.kind, -1);
  }
  QuietSounds();
  const TRect row1 = e->Card(1)->screenRect;
  EXPECT_FALSE(e->Choose(1, false));
  EXPECT_EQ(e->Card(1)->screenRect, row1);
  EXPECT_EQ(e->Card(1)->frameState, FrameNone);
  EXPECT_EQ(e->Stat().LastErrors(), 0);
  EXPECT_EQ(Reactions(), "");
  // Against a column card: takeable.
  VehicleAgainst(e->Card(6)->screenRect);
  EXPECT_EQ(e->TestMove(0, 0).kind, 1);
}

TEST_F(RowCompletion, WrongHintAndRightChoices) {
  auto e = Start();
  VehicleAway();
  QuietSounds();
  for (int n = 1; n <= 2; ++n) EXPECT_FALSE(e->Choose(7, false));
  EXPECT_EQ(Reactions().substr(0, 1), "b");
  EXPECT_EQ(e->Stat().LastErrors(), 2);
  EXPECT_EQ(e->Card(7)->frameState, FrameRed);
  EXPECT_TRUE(e->Card(7)->active);

  const int repaintsBefore = repaints;
  e->Hint();
  EXPECT_EQ(e->Card(0)->frameState, FrameBlue);
  EXPECT_EQ(e->Stat().LastHints(), 1);
  EXPECT_GT(repaints, repaintsBefore);

  QuietSounds();
  const int scoresBefore = owner->scoreDraws;
  EXPECT_TRUE(e->Choose(0, false));
  EXPECT_EQ(Reactions(), "gg");
  EXPECT_TRUE(e->Solved());
  EXPECT_EQ(e->Stat().LastRight(), 2);
  EXPECT_EQ(owner->scoreDraws, scoresBefore + 1);
  EXPECT_FALSE(e->Card(0)->active);
  EXPECT_EQ(e->Card(0)->frameState, FrameGreen);
  EXPECT_EQ(e->Card(0)->screenRect.Left, e->GapPlace().x);
  EXPECT_EQ(e->Card(0)->screenRect.Top, e->GapPlace().y);
  EXPECT_TRUE(RingAt(e->GapPlace(), FrameGreen));
  // The slot it left shows the clean board.
  const TPoint slot = e->AnswerPlace();
  EXPECT_EQ(display()->Pixel(slot.x + 45, slot.y + 45), background()->Pixel(slot.x + 45, slot.y + 45));

  // Solved: nothing more is judged, the hint does nothing.
  QuietSounds();
  EXPECT_FALSE(e->Choose(0, false));
  EXPECT_FALSE(e->Choose(8, false));
  e->Hint();
  EXPECT_EQ(e->Stat().LastRight(), 2);
  EXPECT_EQ(e->Stat().LastErrors(), 2);
  EXPECT_EQ(e->Stat().LastHints(), 1);
  EXPECT_EQ(e->Card(8)->frameState, FrameNone);
  EXPECT_EQ(Reactions(), "");
}

TEST_F(RowCompletion, SolvedLeftAndRevisitedThenRestarted) {
  auto e = Start();
  e->Choose(0, false);
  e->Leave(vehicle.get());
  e->Revisit(&backgroundBitmap, &displayBitmap, vehicle.get(), &sceneBitmap);
  // The answer stands in the gap inside the yellow marking, without a frame state of its own.
  EXPECT_EQ(e->Card(0)->screenRect.Left, e->GapPlace().x);
  EXPECT_EQ(e->Card(0)->frameState, FrameNone);
  EXPECT_TRUE(RingAt(e->GapPlace(), FrameYellow));
  EXPECT_FALSE(e->Card(0)->active);

  const TRect row4 = e->Card(4)->screenRect, other5 = e->Card(5)->screenRect;
  owner->forwardStops = 0;
  e->Restart();
  EXPECT_EQ(owner->forwardStops, 1);
  EXPECT_FALSE(e->Solved());
  EXPECT_EQ(e->Stat().TryCount(), 2);
  EXPECT_EQ(e->Stat().Abandoned(), 0);
  EXPECT_TRUE(e->Card(0)->active);
  EXPECT_EQ(e->Card(0)->screenRect.Left, e->AnswerPlace().x);
  EXPECT_EQ(e->Card(0)->screenRect.Top, e->AnswerPlace().y);
  EXPECT_TRUE(RingAt(e->GapPlace(), FrameYellow));
  EXPECT_EQ(e->Card(4)->screenRect, row4);
  EXPECT_EQ(e->Card(5)->screenRect, other5);
  const TRect last = e->Card(8)->screenRect;
  EXPECT_EQ(vehicle->position.Left, int(last.Right + 20 * ScreenScale));
  EXPECT_EQ(vehicle->position.Top, last.Top);
  // A new try solves again.
  EXPECT_TRUE(e->Choose(0, false));
  EXPECT_EQ(e->Stat().LastRight(), 2);
}

// A build that fails leaves no card and no task symbol behind.
TEST_F(RowCompletion, FailedBuildLeavesNothing) {
  const int before = CKarta::LiveCount;
  for (int mask : {1, 2, 3}) {
    SCOPED_TRACE(mask);
    try {
      Make(2, mask);
      ADD_FAILURE() << "built";
    } catch (CBlad& e) {
      EXPECT_EQ(e.Code(), 1);
    }
    EXPECT_EQ(CKarta::LiveCount, before);
    EXPECT_EQ(owner->ControlCount(), 0);
  }
}

}  // namespace
