// The rebuild after a failed placement, for the order types and the missing sound on the real
// game screen: the first build places every object but the last and then runs out of draws;
// the exercise that comes up is a whole new board, pixel for pixel the one that the second
// build's draws give on their own, with nothing of the failed build alive, shown or kept
// among its places, so that a new try also puts everything back where the second build put it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "exercises/_mechanika.h"
#include "support.h"

namespace {

using levels::Kind;
using levels::Picture;

// The draws of the placement: the places given, then (when `fail`) a thousand draws that never
// fit, so that the placement after them gives up; from then on the shared generator, seeded
// with `seed` at its first draw.
class Placements {
public:
  Placements(std::vector<TPoint> places, bool fail, uint64_t seed)
      : places(std::move(places)), fail(fail), seed(seed) {
    exercises::test::SetPlacementDraws([this](int n) { return Draw(n); });
  }
  ~Placements() { exercises::test::SetPlacementDraws(nullptr); }
  Placements(const Placements&) = delete;
  Placements& operator=(const Placements&) = delete;
  int count = 0;

private:
  int Draw(int n) {
    const int i = count++;
    const int scripted = 2 * int(places.size());
    if (i < scripted) return i % 2 ? places[size_t(i / 2)].y : places[size_t(i / 2)].x;
    const int failed = scripted + (fail ? 2 * 1000 : 0);
    if (i < failed) return 0;
    if (i == failed) RandomSeed(seed);
    return random(n);
  }
  std::vector<TPoint> places;
  bool fail;
  uint64_t seed;
};

struct Rebuilt {
  Kind kind;
  int mask;
  int placedBeforeTheFailure;  // objects placed by the failed build
};

void PrintTo(const Rebuilt& r, std::ostream* os) { *os << r.kind.name; }

class Rebuild : public levels::LevelsTest, public ::testing::WithParamInterface<Rebuilt> {
protected:
  // What a build leaves alive and among the game screen's controls.
  struct Count {
    int tiles = CLitCyf::LiveCount, cards = CKarta::LiveCount, controls = 0;
  };
  Count Since(const Count& before) const {
    Count c;
    c.tiles -= before.tiles;
    c.cards -= before.cards;
    c.controls = game->ControlCount() - before.controls;
    return c;
  }
  Count Now() const {
    Count c;
    c.controls = game->ControlCount();
    return c;
  }
};

// Places that the failed build takes for its first objects, far from the second build's.
std::vector<TPoint> EarlyPlaces(int n) {
  std::vector<TPoint> p;
  for (int k = 0; k < n; ++k) p.push_back(Point(60 + 200 * (k % 4), 60 + 200 * (k / 4)));
  return p;
}

const Rebuilt kRebuilt[] = {
    {{"III S1a", 4, levels::WithFlags<CSchemat1, false, true>}, 7, 5},
    {{"IV S1b", 8, levels::WithFlags<CSchemat1, true, false>}, 7, 5},
    {{"III S2a", 4, levels::WithFlags<CSchemat2, false, true>}, 7, 5},
    {{"IV S2b", 8, levels::WithFlags<CSchemat2, true, false>}, 7, 5},
    {{"III S9", 4, levels::WithSettings<CSchemat9>}, 4, 2},
    {{"IV S9", 8, levels::WithSettings<CSchemat9>}, 4, 4},
};

TEST_P(Rebuild, AWholeNewBoardWithNothingOfTheFailedOne) {
  const Rebuilt& c = GetParam();
  const uint64_t seed = 2205;
  const std::vector<TPoint> early = EarlyPlaces(c.placedBeforeTheFailure);
  Count before, rebuilt;
  int draws = 0;
  const Kind failing{c.kind.name, c.kind.level, [&](levels::Game& g, CWybor w) {
                       before = Count();
                       before.controls = g.ControlCount();
                       Placements p(early, true, seed);
                       CSuperSchemat* e = c.kind.make(g, w);
                       draws = p.count;
                       return e;
                     }};
  CSuperSchemat* e = Open(failing, c.mask, 1);
  ASSERT_NE(e, nullptr);
  rebuilt = Since(before);
  EXPECT_GT(draws, 2 * int(early.size()) + 2000);  // the first build did fail
  const levels::View v = levels::ViewOf(e);
  const CWybor settings(1, int16_t(c.kind.level), int16_t(c.mask));
  const TPoint park = Point(game->Vehicle()->position.Left, game->Vehicle()->position.Top);
  Picture fresh = Take(e, v);

  // The early places are ones the failed build did take: a build that does not fail puts its
  // first objects there.
  {
    const Count at = Now();
    std::unique_ptr<CSuperSchemat> control;
    {
      Placements p(early, false, seed);
      control.reset(c.kind.make(*game, settings));
    }
    const std::vector<levels::Piece> pieces = levels::ViewOf(control.get()).pieces();
    for (size_t k = 0; k < early.size(); ++k)
      EXPECT_EQ(Point(pieces[k].rect.Left, pieces[k].rect.Top), early[k]) << k;
    // Alive and on the game screen: exactly what one build makes.
    const Count one = Since(at);
    EXPECT_EQ(rebuilt.tiles, one.tiles);
    EXPECT_EQ(rebuilt.cards, one.cards);
    EXPECT_EQ(rebuilt.controls, one.controls);
  }

  // A new try puts everything back where the second build put it.
  PlayTry(e, v, park);
  pt::TypeText("n");
  pt::RunPending();
  Picture again = Take(e, v);
  ExpectSame(fresh, again, "a new try");

  // The board that the second build's draws give without a failure before them, on the same
  // board picture.
  std::unique_ptr<CSuperSchemat> reference;
  for (int n = 0; n < 6; ++n) {
    Placements p({}, false, seed);
    reference.reset(c.kind.make(*game, settings));
    if (reference->BackgroundVariant() == e->BackgroundVariant()) break;
  }
  ASSERT_EQ(reference->BackgroundVariant(), e->BackgroundVariant());
  reference->Prepare(game->BackgroundBitmap(), game->DisplayBitmap(), game->SceneBitmap());
  reference->Begin();
  if (CWatek* w = reference->FadeWorker()) {
    EXPECT_TRUE(pt::RunUntil([w] { return w->Finished(); }, 300000));
    std::unique_ptr<CWatek> done(w);
    reference->SetFadeWorker(nullptr);
  }
  const levels::View rv = levels::ViewOf(reference.get());
  Picture expected = Take(reference.get(), rv);
  ExpectSame(expected, fresh, "against a build that did not fail");
}

INSTANTIATE_TEST_SUITE_P(OrderAndMissingSound, Rebuild, ::testing::ValuesIn(kRebuilt),
                         [](const ::testing::TestParamInfo<Rebuilt>& info) {
                           return levels::KindName(info.param.kind);
                         });

}  // namespace
