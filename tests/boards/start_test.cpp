// Where the vehicle starts on every board of levels II to IV, at both screen sizes: never on or
// against an object (the model, the cards and tiles on the board and on the road, the choices,
// the picture card), judged from the objects' own rectangles and the vehicle's, on the fresh
// board, half way and solved. A random start is driven by seeds whose first draw lands beside
// each object in turn.
#include "boards.h"

namespace {

using boards::Kind;

class StartPoint : public boards::Table {
protected:
  // The start point of the board as it is now, judged; a random one from aimed seeds.
  void CheckNow(CSuperSchemat& e, const Kind& k, const std::string& state) {
    const std::string what = std::string(k.what) + " at " + std::to_string(ScreenWidth) + ", " + state;
    starttest::Judge judge(e.PlayArea(), vehicle->Width(), vehicle->Height(), RoomOf(k.type), Objects(e));
    if (ScaledMargins(k.type)) judge.AreaLess(vehicle->Width() * ScreenScale, vehicle->Height() * ScreenScale);
    if (!RandomStart(k.type)) {
      judge.Check(e.StartPosition(vehicle.get()), what);
      return;
    }
    const int aimed = judge.CheckStarts([&] { return e.StartPosition(vehicle.get()); }, what);
    // On a solved board everything may stand on the road, out of the vehicle's reach.
    if (!e.Solved()) {
      EXPECT_GT(aimed, 0) << what << ": no seed lands beside an object";
    }
  }
};

TEST_F(StartPoint, NeverOnOrAgainstAnObject) {
  for (auto size : {exercisetest::ScreenSize{1024, 768}, exercisetest::ScreenSize{800, 600}}) {
    Resize(size.width, size.height);
    int n = 0;
    for (const Kind& k : boards::AllKinds()) {
      SCOPED_TRACE(std::string(k.what) + " at " + std::to_string(size.width));
      RandomSeed(uint64_t(17 + size.width + n++));
      auto e = Make(k);
      ASSERT_NE(e, nullptr);
      Present(*e);
      VehicleAway();  // out of the way of the choices made below
      CheckNow(*e, k, "fresh");
      for (int choices = 0; choices < 2; ++choices) {
        const int i = RightChoice(*e);
        if (i >= 0) e->Choose(i, false);
      }
      CheckNow(*e, k, "two right choices");
      Play(*e);
      CheckNow(*e, k, "solved");
    }
  }
}

}  // namespace
