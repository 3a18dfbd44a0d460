// The test-side player's ways on a real board, from places where the game lets the vehicle stand
// but the box of its solid pixels overlaps an object (the pixels are round): diagonally off a
// letter's corner, and between a letter and the play area's top and right edges, where only a
// step beyond the edge leads out. From there the player must find a way to every takeable
// object, and each way must drive there with the game's steps and the exercise's touch test.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "../level1a/support.h"
#include "exercises/_schemat15.h"
#include "platform/win.h"
#include "player.h"
#include "widgets/_literkicyferki.h"
#include "widgets/_losowanie.h"

namespace {

class Planner : public level1a::ExerciseBoard {
protected:
  void TearDown() override {
    ExerciseBoard::TearDown();
    for (auto& f : CLitCyf::Frames) f.reset();
  }

  // Whether the exercise's touch test finds anything with the vehicle where it stands.
  bool Free(CSuperSchemat& e) { return e.TestMove(0, 0).kind == 0; }

  // Drives `way` from where the vehicle stands as the steering does: a step at a time, each
  // step allowed by the area's edge test (of the place before it) and refused where the touch
  // test meets something; each leg straight to its corner, then the way's key until the vehicle
  // touches. The object it takes then, or -1. The vehicle goes back where it was.
  int Drive(CSuperSchemat& e, const games::Way& way) {
    const TRect area = e.PlayArea(), home = vehicle->position;
    const int s = ScaledStep;
    auto step = [&](int dx, int dy) {  // 1 moved, 0 stopped, 2 + index: an object taken
      const TRect v = vehicle->position;
      if ((dy < 0 && v.Top <= area.Top) || (dy > 0 && v.Bottom >= area.Bottom) || (dx < 0 && v.Left <= area.Left) ||
          (dx > 0 && v.Right >= area.Right))
        return 0;
      const TestMoveResult hit = e.TestMove(dx, dy);
      if (hit.kind == 1) return 2 + hit.index;
      if (hit.kind != 0) return 0;
      vehicle->Offset(dx, dy);
      return 1;
    };
    int taken = -1;
    bool stopped = false;
    for (const TPoint& c : way.corners) {
      while (!stopped && (vehicle->position.Left != c.x || vehicle->position.Top != c.y)) {
        const int dx = c.x - vehicle->position.Left, dy = c.y - vehicle->position.Top;
        stopped = dx % s || dy % s || (dx && dy) ||
                  step(dx > 0 ? s : dx < 0 ? -s : 0, dx ? 0 : dy > 0 ? s : -s) != 1;
      }
    }
    const int kx = way.key == VK_RIGHT ? s : way.key == VK_LEFT ? -s : 0;
    const int ky = way.key == VK_DOWN ? s : way.key == VK_UP ? -s : 0;
    for (int n = 0; !stopped && n < 200; ++n) {
      const int r = step(kx, ky);
      if (r == 1) continue;
      if (r >= 2) taken = r - 2;
      break;
    }
    vehicle->position = home;
    return taken;
  }

  // From where the vehicle stands: a way to every takeable object, driven to it.
  void CheckWays(CSuperSchemat& e, const std::string& where) {
    ASSERT_TRUE(Free(e)) << where << ": the fixture puts the vehicle against an object";
    const std::vector<int> takeable = games::TakeableObjects(&e);
    ASSERT_EQ(takeable.size(), 8u) << where;
    for (int t : takeable) {
      games::Way way;
      EXPECT_TRUE(games::FindsWay(&e, *vehicle, e.PlayArea(), t, &way)) << where << ": no way to object " << t;
      if (!way.corners.empty() || way.key) {
        EXPECT_EQ(Drive(e, way), t) << where << ": the way to object " << t << " does not drive there";
      }
    }
  }
};

TEST_F(Planner, WaysFromBesideACornerAndFromBetweenALetterAndTheEdges) {
  const TRect area = Rect(35, 35, 920, 650);
  // Letters 1 and 2 where the vehicle is put beside them, the others apart from everything.
  const int x2 = 795, y2 = 90;
  level1a::ScriptedPlaces script({400, 300, x2, y2, 100, 100, 100, 450, 600, 450, 250, 450, 100, 275, 600, 200});
  RandomSeed(5);
  auto e = std::make_unique<CSchemat15>(display(), background(), scene(), vehicle.get(), CWybor(1, 1, 4), owner.get());
  Present(*e);
  ASSERT_EQ(e->PlayArea(), area);
  ASSERT_EQ(Point(e->Object(1)->screenRect.Left, e->Object(1)->screenRect.Top), Point(400, 300));
  ASSERT_EQ(Point(e->Object(2)->screenRect.Left, e->Object(2)->screenRect.Top), Point(x2, y2));

  // Off letter 1's bottom-right corner, as far in as the touch test lets the vehicle stand:
  // there the box of its solid pixels overlaps the letter by more than a step of the player's
  // grid, both ways.
  const games::Player::Body box = games::SolidBody(*vehicle);
  const TRect r = e->Object(1)->screenRect;
  int in = 12;
  for (; in > 0; --in) {
    PlaceVehicle(r.Right - box.left - in, r.Bottom - box.top - in);
    if (Free(*e)) break;
  }
  ASSERT_GE(in, 6) << "the vehicle cannot stand with its box over the corner";
  CheckWays(*e, "off the corner at " + std::to_string(vehicle->position.Left) + "," +
                    std::to_string(vehicle->position.Top));

  // Above letter 2, near the top and the right edges: down and to the left the letter's top
  // edge is met, to the right the area's edge; out only by a step up past the last place of the
  // player's grid inside the area.
  const TRect r2 = e->Object(2)->screenRect;
  PlaceVehicle(r2.Right - 18, area.Top + 4);
  CheckWays(*e, "between the letter and the edges");
}

}  // namespace
