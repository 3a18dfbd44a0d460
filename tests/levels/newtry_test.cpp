// A new try after a solve, for every exercise type of levels II to IV on the real game screen:
// the N key stops the forward timer and brings back the board as it was first prepared, pixel
// for pixel and on the screen at once, with every object where it was built and as takeable as
// it was and the vehicle at a start point; and the next try plays out exactly as the
// first did, every object going where it went then (the road and the slots from their first
// place on again). The road is the data set's, or one cut narrow or low, so that what stands
// on it stands partly on the bare board.
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "support.h"

namespace {

using levels::Kind;
using levels::Picture;

enum class Road { DataSet, Narrow, Low };
using Case = std::tuple<Kind, Road>;

class NewTry : public levels::LevelsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(NewTry, AfterASolveTheFreshBoardComesBackAndPlaysAsBefore) {
  const Kind& kind = std::get<0>(GetParam());
  std::optional<levels::CutRoad> road;
  if (std::get<1>(GetParam()) == Road::Narrow) road.emplace(30, 0);
  if (std::get<1>(GetParam()) == Road::Low) road.emplace(0, 40);
  CSuperSchemat* e = Open(kind, 7, 2201);
  ASSERT_NE(e, nullptr);
  const levels::View v = levels::ViewOf(e);
  ASSERT_TRUE(v.pieces);
  const TPoint park = Point(game->Vehicle()->position.Left, game->Vehicle()->position.Top);
  Picture fresh = Take(e, v);

  PlayTry(e, v, park);
  Picture solved = Take(e, v);

  // As the steering loop leaves the game after a solving choice: the forward timer running,
  // the vehicle beside the object it took (here over the place of the first object built).
  game->TDalej->Enabled = true;
  for (const levels::Piece& p : fresh.pieces)
    if (p.visible) {
      game->PlaceVehicle(Point(p.rect.Left, p.rect.Top));
      break;
    }
  pt::TypeText("n");
  pt::RunPending();
  EXPECT_FALSE(e->Solved());
  EXPECT_EQ(e->Stat().TryCount(), 2);
  EXPECT_FALSE(game->TDalej->Enabled);
  EXPECT_EQ(levels::FirstDifferenceOnScreen(game.get(), *game->DisplayBitmap()), "") << "the window";
  Picture again = Take(e, v);
  ExpectSame(fresh, again, "the new try");
  // The vehicle at a start point: over no object.
  for (const levels::Piece& p : again.pieces)
    if (p.visible) {
      EXPECT_FALSE(levels::Overlap(game->Vehicle()->position, p.rect)) << ::testing::PrintToString(p);
    }

  PlayTry(e, v, park);
  Picture solvedAgain = Take(e, v);
  ExpectSame(solved, solvedAgain, "the second solve");
}

INSTANTIATE_TEST_SUITE_P(LevelsIIToIV, NewTry,
                         ::testing::Combine(::testing::ValuesIn(levels::kLevelKinds),
                                            ::testing::Values(Road::DataSet, Road::Narrow, Road::Low)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           const Road road = std::get<1>(info.param);
                           return levels::KindName(std::get<0>(info.param)) +
                                  (road == Road::Narrow ? "_NarrowRoad" : road == Road::Low ? "_LowRoad" : "");
                         });

}  // namespace
