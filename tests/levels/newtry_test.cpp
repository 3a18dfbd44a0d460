// A new try after a solve, for every exercise type of levels II to IV on the real game screen:
// the N key brings back the board as it was first prepared, pixel for pixel, with every object
// where it was built and as takeable as it was; and the next try plays out exactly as the
// first did, every object going where it went then (the road and the slots from their first
// place on again).
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "support.h"

namespace {

using levels::Kind;
using levels::Picture;

// A type, on the data set's road or on a narrow one.
using Case = std::tuple<Kind, bool>;

class NewTry : public levels::LevelsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(NewTry, AfterASolveTheFreshBoardComesBackAndPlaysAsBefore) {
  const Kind& kind = std::get<0>(GetParam());
  std::optional<levels::NarrowRoad> road;
  if (std::get<1>(GetParam())) road.emplace(30);
  CSuperSchemat* e = Open(kind, 7, 2201);
  ASSERT_NE(e, nullptr);
  const levels::View v = levels::ViewOf(e);
  ASSERT_TRUE(v.pieces);
  const TPoint park = Point(game->Vehicle()->position.Left, game->Vehicle()->position.Top);
  Picture fresh = Take(e, v);

  PlayTry(e, v, park);
  Picture solved = Take(e, v);

  pt::TypeText("n");
  pt::RunPending();
  EXPECT_FALSE(e->Solved());
  EXPECT_EQ(e->Stat().TryCount(), 2);
  Picture again = Take(e, v);
  ExpectSame(fresh, again, "the new try");

  PlayTry(e, v, park);
  Picture solvedAgain = Take(e, v);
  ExpectSame(solved, solvedAgain, "the second solve");
}

INSTANTIATE_TEST_SUITE_P(LevelsIIToIV, NewTry,
                         ::testing::Combine(::testing::ValuesIn(levels::kLevelKinds), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return levels::KindName(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "_NarrowRoad" : "");
                         });

}  // namespace
