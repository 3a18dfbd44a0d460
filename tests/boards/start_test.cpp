// Where the vehicle starts on every board of levels II to IV, at both screen sizes: never on or
// against an object (the model, the cards and tiles on the board and on the road, the choices,
// the picture card), judged from the objects' own rectangles and the vehicle's, on the fresh
// board, half way and solved. A random start is driven by seeds whose first draw lands beside
// each object in turn. With taller task symbols, the model and the picture card beside them reach
// into the play area and are kept clear of too.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "boards.h"

namespace {

using boards::Kind;
using boards::Type;

// A working directory whose data set is the generated one (through links) but with task symbols
// `extra` pixels taller, as a user's own may be: each picture and mask keeps its rows at the
// bottom, the rows added above take the colour of its top-left corner (outside the symbol). The
// model and the picture card, 15 pixels inside the symbol, then reach into the play area.
class TallerSymbols {
public:
  explicit TallerSymbols(int extra) {
    namespace fs = std::filesystem;
    previous = fs::current_path();
    char name[] = "/tmp/brisko-symbols-XXXXXX";
    dir = mkdtemp(name);
    const fs::path data(BRISKO_DATA_DIR);
    fs::create_directories(dir / "Data" / "Res");
    for (const auto& entry : fs::directory_iterator(data))
      if (entry.path().filename() != "Res") fs::create_symlink(entry.path(), dir / "Data" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(data / "Res")) {
      const std::string file = entry.path().filename().string();
      const fs::path to = dir / "Data" / "Res" / file;
      if (file.rfind("mysl", 0) != 0 && file.rfind("mmysl", 0) != 0 && file.rfind("sluch", 0) != 0 &&
          file.rfind("msluch", 0) != 0) {
        fs::create_symlink(entry.path(), to);
        continue;
      }
      TBitmap symbol, taller;
      symbol.LoadFromFile(entry.path().c_str());
      taller.SetSize(symbol.Width(), symbol.Height() + extra);
      taller.Canvas()->Brush->Color = symbol.Canvas()->Pixel(0, 0);
      taller.Canvas()->FillRect(Rect(0, 0, symbol.Width(), extra));
      taller.Canvas()->CopyRect(Rect(0, extra, symbol.Width(), extra + symbol.Height()), symbol.Canvas(),
                                Rect(0, 0, symbol.Width(), symbol.Height()));
      taller.SaveToFile(to.c_str());
    }
    fs::current_path(dir);
  }
  ~TallerSymbols() {
    std::error_code ec;
    std::filesystem::current_path(previous, ec);
    std::filesystem::remove_all(dir, ec);
  }
  TallerSymbols(const TallerSymbols&) = delete;
  TallerSymbols& operator=(const TallerSymbols&) = delete;

private:
  std::filesystem::path previous, dir;
};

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

// Where the model or the picture card beside the task symbol reaches into the play area (taller
// symbols of a user's own), the start point keeps clear of it too.
TEST_F(StartPoint, ClearOfAModelThatReachesIntoThePlayArea) {
  TallerSymbols data(60);
  for (auto size : {exercisetest::ScreenSize{1024, 768}, exercisetest::ScreenSize{800, 600}}) {
    Resize(size.width, size.height);
    int n = 0;
    for (const Kind& k : boards::AllKinds()) {
      if (k.type != Type::S17 && k.type != Type::S3_11 && k.type != Type::S9 && k.type != Type::S10) continue;
      SCOPED_TRACE(std::string(k.what) + " at " + std::to_string(size.width));
      RandomSeed(uint64_t(31 + size.width + n++));
      auto e = Make(k);
      ASSERT_NE(e, nullptr);
      Present(*e);
      VehicleAway();
      // The model (object 0 of the word-group search) or the picture card, by the symbol.
      const std::vector<starttest::Object> objects = Objects(*e);
      const auto byTheSymbol = std::find_if(objects.begin(), objects.end(), [](const starttest::Object& o) {
        return o.name == "the model card" || o.name == "the model letter" || o.name == "the model" ||
               o.name == "the picture card";
      });
      ASSERT_NE(byTheSymbol, objects.end());
      ASSERT_LT(byTheSymbol->rect.Top, e->PlayArea().Bottom - vehicle->Height())
          << "the model is out of every start point's reach: nothing to check";
      CheckNow(*e, k, "taller symbols");
    }
  }
}

}  // namespace
