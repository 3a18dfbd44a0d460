// The equation boards (the hidden term of a sum, the missing sign) played through their
// operations on the real tiles, road and vehicle: what each type builds and where, the road,
// touching, choosing, hints, the question mark through solves, returns and restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board.h"
#include "support/start_point.h"
#include "exercises/_cstat.h"
#include "exercises/_schemat3.h"
#include "exercises/_schemat4.h"
#include "exercises/_schemat4_4.h"
#include "exercises/_schemat5.h"
#include "platform/headless/records.h"
#include "widgets/_cblad.h"
#include "widgets/_cgraf.h"
#include "widgets/_literkicyferki.h"
#include "widgets/_losowanie.h"

namespace {

namespace pt = platform::test;
using exercisetest::Board;

// Builds the four kinds of equation board on the Board fixture and drives them through the
// CRownanie interface: Start builds, prepares and places the vehicle, then the tests call
// TestMove, Choose, Hint, Leave, Revisit and Restart and read back rectangles, frame states,
// statistics, pixels and sounds. Tile indices run through the row first and through the choices
// from FirstChoice() on; the question mark is a separate widget lying on the row's covered tile.
// CLitCyf::Frames is shared by all boards and has to be emptied when the screen size changes.
enum class Type { S3, S4_4, S4, S5 };

const char* NameOf(Type t) {
  switch (t) {
    case Type::S3: return "S3";
    case Type::S4_4: return "S4_4";
    case Type::S4: return "S4";
    case Type::S5: return "S5";
  }
  return "";
}

// Every type with the level word the factory gives it (CSchemat4_4 with both of its).
struct Variant {
  Type type;
  int level;
};
// The order matters: the random start test picks its two digit boards from here by index, 0 and 2.
const Variant kVariants[] = {{Type::S3, 8}, {Type::S4_4, 4}, {Type::S4_4, 8}, {Type::S4, 8}, {Type::S5, 8}};

std::string Describe(const Variant& v) { return std::string(NameOf(v.type)) + "/" + std::to_string(v.level); }

class Equation : public Board {
protected:
  // The tiles' frames come in the size of the screen they were first loaded for, as in a run.
  void TearDown() override {
    // The base goes first, so the vehicle and the owner form are gone before the shared frames are
    // emptied. The frames are static and would otherwise carry over into the next test.
    Board::TearDown();
    for (auto& f : CLitCyf::Frames) f.reset();
  }
  // Boards built earlier must be destroyed before this call, because Close releases the vehicle
  // and the owner form they were built with. The frames are emptied between Close and Open, so the
  // next tiles load theirs for the new size.
  void Resize(int width, int height) {
    Close();
    for (auto& f : CLitCyf::Frames) f.reset();
    Open(width, height);
  }
  // The level goes to the constructor unchecked; a level without a covered term comes back as a
  // CBlad exception, not as a null pointer. Null is returned only for a value outside the
  // enumeration.
  std::unique_ptr<CRownanie> Build(Type type, int level) {
    switch (type) {
      case Type::S3:
        return std::make_unique<CSchemat3>(display(), background(), scene(), vehicle.get(), level, owner.get());
      case Type::S4_4:
        return std::make_unique<CSchemat4_4>(display(), background(), scene(), vehicle.get(), level, owner.get());
      case Type::S4:
        return std::make_unique<CSchemat4>(display(), background(), scene(), vehicle.get(), level, owner.get());
      case Type::S5:
        return std::make_unique<CSchemat5>(display(), background(), scene(), vehicle.get(), level, owner.get());
    }
    return nullptr;
  }
  // Built and shown for the first time, the vehicle at its start point.
  std::unique_ptr<CRownanie> Start(const Variant& v) {
    auto e = Build(v.type, v.level);
    e->Prepare(&backgroundBitmap, &displayBitmap, &sceneBitmap);
    TPoint p = e->StartPosition(vehicle.get());
    PlaceVehicle(p.x, p.y);
    vehicle->Draw();
    return e;
  }
  // The vehicle across the left edge of `r`, so that the next step touches it.
  void Against(const TRect& r) {
    // Half of the vehicle's width lies on each side of the edge and the two middles are level.
    // With a vehicle 60 wide and r.Left = 300 it covers x from 270 to 330.
    PlaceVehicle(r.Left - vehicle->Width() / 2, r.Top + r.Height() / 2 - vehicle->Height() / 2);
  }
  // Out of everyone's way, for choices made directly.
  void Park() { PlaceVehicle(ScreenWidth - vehicle->Width() - 1, 1); }

  static TColor Middle(TCanvas* c, const TRect& r) { return c->Pixel(r.Left + r.Width() / 2, r.Top + r.Height() / 2); }
  // The same point as in Middle, but counted from the picture's own corner, so the two colours
  // agree when this tile is what shows at its place. Only one pixel is compared.
  static TColor PictureMiddle(const CLitCyf* t) {
    return t->Picture()->Canvas()->Pixel(t->screenRect.Width() / 2, t->screenRect.Height() / 2);
  }
  static std::vector<std::string> RowNames(const CRownanie& e) {
    std::vector<std::string> names;
    for (int i = 0; i < e.FirstChoice(); ++i) names.push_back(std::string(e.Tile(i)->Name()));
    return names;
  }
  // The row as it reads on the road, left to right, with "?" for the covered tile.
  static std::string Reading(const CRownanie& e) {
    std::vector<int> row;
    for (int i = 0; i < e.FirstChoice(); ++i) row.push_back(i);
    // Indices follow the order of building, not of reading, so the row is sorted by its place on
    // the screen. For S3 at level 8 the sorted indices are 2, 1, 3, 0, 4, which read "jeden plus
    // cztery rowny ?".
    std::sort(row.begin(), row.end(), [&](int a, int b) { return e.Tile(a)->Left < e.Tile(b)->Left; });
    std::string text;
    for (int i : row) {
      if (!text.empty()) text += " ";
      // The covered tile keeps its real name, so the question mark has to be put in by index.
      text += i == e.CoveredIndex() ? std::string("?") : std::string(e.Tile(i)->Name());
    }
    return text;
  }
};

TEST_F(Equation, EachTypeShowsItsRowAndKnowsItsRightChoice) {
  // The right index is the row's length plus the place among the choices. For S3, 1 + 4 = 5 and
  // the digits start at index 5, so the tile is 5 + 5 = 10; for S5 the row has three tiles and
  // "mniejszy" is the second sign, so it is 3 + 1 = 4.
  struct Case {
    Variant v;
    const char* identifier;
    std::string reading;  // on the road after the first showing
    int right;            // index of the right choice
    int rightCode;
    const char* rightName;
    std::vector<std::string> choices;
    int placeholderCode;
  } cases[] = {
      {{Type::S3, 8}, "S3", "jeden plus cztery rowny ?", 10, 5, "piec",
       {"zero", "jeden", "dwa", "trzy", "cztery", "piec", "szesc", "siedem", "osiem", "dziewiec"}, -4},
      {{Type::S4_4, 4}, "S4_4", "d1 plus d4 rowny ?", 10, 55, "d5",
       {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9"}, -4},
      {{Type::S4_4, 8}, "S4_4", "d1 plus ? rowny d5", 9, 54, "d4",
       {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9"}, -4},
      {{Type::S4, 8}, "S4a", "dwa ? trzy rowny piec", 5, -4, "plus", {"plus", "minus"}, -6},
      {{Type::S5, 8}, "S5", "d1 ? d2", 4, -3, "mniejszy", {"rowny", "mniejszy", "wiekszy"}, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.v));
    auto e = Start(c.v);
    EXPECT_EQ(std::string(e->Identifier()), c.identifier);
    EXPECT_EQ(std::string(e->InstructionSound()), std::string("Data\\Res\\Snd\\Pol\\") + c.identifier);
    EXPECT_EQ(e->LevelWord(), c.v.level);
    EXPECT_EQ(Reading(*e), c.reading);
    EXPECT_EQ(e->RightChoice(), c.right);
    EXPECT_EQ(e->Tile(c.right)->code, c.rightCode);
    EXPECT_EQ(std::string(e->Tile(c.right)->Name()), c.rightName);
    // This has to stop the test on a mismatch, because the loop below uses the tile's offset as an
    // index into c.choices.
    ASSERT_EQ(e->TileCount() - e->FirstChoice(), int(c.choices.size()));
    for (int i = e->FirstChoice(); i < e->TileCount(); ++i) {
      EXPECT_EQ(std::string(e->Tile(i)->Name()), c.choices[size_t(i - e->FirstChoice())]);
      EXPECT_TRUE(e->Tile(i)->active) << i;
      EXPECT_EQ(e->IsRight(i), i == c.right) << i;
    }
    for (int i = 0; i < e->FirstChoice(); ++i) EXPECT_FALSE(e->Tile(i)->active) << i;
    // The question mark lies on the covered tile, untakeable, in its yellow frame, drawn over it.
    const CLitCyf* q = e->Placeholder();
    EXPECT_EQ(std::string(q->Name()), "niewiadoma");
    EXPECT_EQ(q->code, c.placeholderCode);
    EXPECT_FALSE(q->active);
    // The frame states met in these tests are 0 for no mark, 1 after a wrong choice, 2 after the
    // right one, 3 on the question mark and 4 after a hint.
    EXPECT_EQ(q->frameState, 3);
    EXPECT_EQ(q->screenRect, e->Tile(e->CoveredIndex())->screenRect);
    EXPECT_EQ(Middle(display(), q->screenRect), PictureMiddle(q));
    EXPECT_EQ(Middle(scene(), q->screenRect), PictureMiddle(q));
    // The task symbol: "mysl" in the bottom-left corner.
    ASSERT_NE(e->TaskSymbol(), nullptr);
    EXPECT_EQ(e->TaskSymbol()->Left, 30);
    EXPECT_EQ(e->TaskSymbol()->Top, 768 - e->TaskSymbol()->Height);
  }
}

TEST_F(Equation, LevelWordsOutsideTheTablesFailTheBuildAndLeaveNothing) {
  // The level words each type covers a term for build; every other fails with the error type.
  struct Case {
    Type type;
    int level;
    bool builds;
  } cases[] = {{Type::S3, 8, true},    {Type::S3, 16, true},   {Type::S3, 32, true},   {Type::S3, 4, false},
               {Type::S3, 0, false},   {Type::S3, 64, false},  {Type::S4_4, 4, true},  {Type::S4_4, 8, true},
               {Type::S4_4, 16, true}, {Type::S4_4, 32, false}, {Type::S4_4, 2, false}, {Type::S4, 8, true},
               {Type::S4, 4, false},   {Type::S4, 16, false},  {Type::S5, 8, true},    {Type::S5, 4, false},
               {Type::S5, -8, false}};
  // Taken once for the whole table, so a tile left over from one case, built or failed, shows in
  // the next failing case as well.
  const int liveBefore = CLitCyf::LiveCount;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.type)) + "/" + std::to_string(c.level));
    if (c.builds) {
      // The board lives only in this block and is destroyed by the continue, which keeps the
      // counts below valid for later cases.
      auto e = Build(c.type, c.level);
      // The right choice exists and the hint finds it.
      ASSERT_GE(e->RightChoice(), e->FirstChoice());
      e->Hint();
      EXPECT_EQ(e->Tile(e->RightChoice())->frameState, 4);
      continue;
    }
    try {
      Build(c.type, c.level);
      ADD_FAILURE() << "built";
    } catch (CBlad& e) {
      EXPECT_EQ(e.Code(), 1);
    }
    // When a constructor throws, the destructor of that class does not run, so the tiles and the
    // task symbol made up to then must be released by their own owners. Both counts would show one
    // that was left behind, the second as a control still on the form.
    EXPECT_EQ(CLitCyf::LiveCount, liveBefore);
    EXPECT_EQ(owner->ControlCount(), 0);
  }
  // The other covered terms: 16 hides b, 32 hides a.
  EXPECT_EQ(Build(Type::S3, 16)->CoveredIndex(), 3);
  EXPECT_EQ(Build(Type::S3, 32)->CoveredIndex(), 2);
  EXPECT_EQ(Build(Type::S4_4, 16)->CoveredIndex(), 2);
  EXPECT_EQ(Build(Type::S4_4, 16)->RightChoice(), 6);  // "d1"
}

TEST_F(Equation, AMissingPictureFailsTheBuildOrTheRoadWithCodeOne) {
  const int liveBefore = CLitCyf::LiveCount;
  {
    // The inner block ends this object's life before the next PartialData is made, so the two do
    // not overlap.
    exercisetest::PartialData data({});  // no task symbol
    for (const Variant& v : kVariants) {
      SCOPED_TRACE(Describe(v));
      try {
        Build(v.type, v.level);
        ADD_FAILURE() << "built without its task symbol";
      } catch (CBlad& e) {
        EXPECT_EQ(e.Code(), 1);
      }
      EXPECT_EQ(CLitCyf::LiveCount, liveBefore);
      EXPECT_EQ(owner->ControlCount(), 0);
    }
  }
  // The task symbol and the road's end piece are there but "srodek" is not, so the build succeeds
  // and the error can only come up when the road is drawn.
  exercisetest::PartialData data({"mysl_b.xbi", "mmysl_b.xbi", "lewo_b.xbi", "mlewo_b.xbi"});
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(Describe(v));
    auto e = Build(v.type, v.level);
    try {
      e->DrawRoad();
      ADD_FAILURE() << "a road without its middle pieces";
    } catch (CBlad& err) {
      EXPECT_EQ(err.Code(), 1);
      EXPECT_EQ(std::string(err.Text()), kMissingDataText);
    }
  }
}

TEST_F(Equation, ChoiceLayoutAtBothScreenSizes) {
  // The second row is the first one times 800 / 1024 with the fraction cut off: 50 gives 39.06 and
  // so 39, 550 gives 429.69 and so 429, and the vehicle's 395 gives 308.59 and so 308. A change
  // that rounds to the nearest pixel instead would fail here.
  struct Expected {
    int width, height;
    std::vector<TPoint> s3;  // the first tile of each column
    std::vector<int> s4x, s5x;
    int choiceY, s4Vehicle, s5Vehicle;
  } sizes[] = {{1024, 768, {Point(50, 100), Point(800, 100)}, {260, 550}, {250, 400, 550}, 150, 405, 395},
               {800, 600, {Point(39, 78), Point(625, 78)}, {203, 429}, {195, 312, 429}, 117, 316, 308}};
  for (const Expected& x : sizes) {
    SCOPED_TRACE(x.width);
    Resize(x.width, x.height);
    // Read after Resize, which sets the screen size anew; a value kept from the round before would
    // belong to the other size.
    const double s = ScreenScale;
    const int buttonsLeft = int(940 * s);  // the game screen's buttons
    TBitmap end;
    end.LoadFromFile(x.width == 800 ? "Data/Res/lewo_s.xbi" : "Data/Res/lewo_b.xbi");
    // The road stands on the bottom edge of the screen, so the height of its end piece gives its
    // top. Measuring the file keeps the test right for both sets of pictures.
    const int roadTop = x.height - end.Height();
    for (const Variant& v : kVariants) {
      SCOPED_TRACE(Describe(v));
      auto e = Start(v);
      // Choices: where they belong, apart from each other, above the road, left of the buttons.
      for (int i = e->FirstChoice(); i < e->TileCount(); ++i) {
        const TRect f = e->Tile(i)->frameRect;
        EXPECT_LE(f.Bottom, roadTop) << i;
        EXPECT_LE(f.Right, buttonsLeft) << i;
        EXPECT_GE(f.Left, 0) << i;
        EXPECT_GE(f.Top, 0) << i;
        // Each pair is compared once, with j below i. The frame rectangles are used because a
        // frame drawn around one choice must not reach into its neighbour.
        for (int j = e->FirstChoice(); j < i; ++j) {
          const TRect g = e->Tile(j)->frameRect;
          // Touching edges count as apart: a frame that ends at x = 150 and one that starts at x =
          // 150 share no pixel.
          bool apart = f.Left >= g.Right || g.Left >= f.Right || f.Top >= g.Bottom || g.Top >= f.Bottom;
          EXPECT_TRUE(apart) << i << " and " << j;
        }
        // Their places are saved.
        EXPECT_EQ(e->SavedPlace(i).x, e->Tile(i)->Left);
        EXPECT_EQ(e->SavedPlace(i).y, e->Tile(i)->Top);
      }
      const TPoint start = e->StartPosition(vehicle.get());
      // These boards have ten choices in two columns of five, tiles 5 to 9 on the left and 10 to
      // 14 on the right. Their start point is random, so it is not compared here.
      if (v.type == Type::S3 || v.type == Type::S4_4) {
        EXPECT_EQ(e->Tile(5)->Left, x.s3[0].x);
        EXPECT_EQ(e->Tile(5)->Top, x.s3[0].y);
        EXPECT_EQ(e->Tile(10)->Left, x.s3[1].x);
        EXPECT_EQ(e->Tile(10)->Top, x.s3[1].y);
        const int w0 = e->Tile(0)->Width;
        for (int n = 1; n < 5; ++n) {
          EXPECT_EQ(e->Tile(5 + n)->Left, e->Tile(5)->Left);
          // One "=" width and a gap further down, or a frame's height where that is more.
          const int step = std::max(int(e->Tile(4 + n)->Top + w0 + 20 * s) - e->Tile(4 + n)->Top,
                                    e->Tile(4 + n)->frameRect.Height());
          EXPECT_EQ(e->Tile(5 + n)->Top, e->Tile(4 + n)->Top + step) << n;
          // With steps of 100 the five tiles of a column have their tops at 100, 200, 300, 400 and
          // 500; on the small screen steps of 78 give 78, 156, 234, 312 and 390.
          EXPECT_EQ(step, x.width == 800 ? 78 : 100);
          EXPECT_EQ(e->Tile(10 + n)->Top, e->Tile(5 + n)->Top) << n;
        }
        continue;
      }
      const std::vector<int>& xs = v.type == Type::S4 ? x.s4x : x.s5x;
      for (size_t k = 0; k < xs.size(); ++k) {
        EXPECT_EQ(e->Tile(e->FirstChoice() + int(k))->Left, xs[k]) << k;
        EXPECT_EQ(e->Tile(e->FirstChoice() + int(k))->Top, x.choiceY) << k;
      }
      // The vehicle starts below the choices, half way to the row as built.
      const int h0 = e->Tile(e->CoveredIndex())->Height;
      // Worked out from the height, because Prepare has already moved the row onto the road and
      // the tile's current Top is no longer the built one. With a scale of 1 and a tile 80 high,
      // rowY is 768 - 80 - 10 = 678 and the vehicle starts at 150 + 528 / 2 = 414.
      const int rowY = int(x.height - h0 - 10 * s);
      EXPECT_EQ(start.x, v.type == Type::S4 ? x.s4Vehicle : x.s5Vehicle);
      EXPECT_EQ(start.y, x.choiceY + (rowY - x.choiceY) / 2);
    }
  }
}

TEST_F(Equation, TheRowStandsOnTheRoadAndStaysThereHoweverOftenItIsDrawn) {
  for (auto size : {exercisetest::ScreenSize{1024, 768}, exercisetest::ScreenSize{800, 600}}) {
    Resize(size.width, size.height);
    const double s = ScreenScale;
    const char* suffix = size.width == 800 ? "_s.xbi" : "_b.xbi";
    TBitmap left, middle;
    left.LoadFromFile(std::string("Data/Res/lewo") + suffix);
    middle.LoadFromFile(std::string("Data/Res/srodek") + suffix);
    const int y = size.height - left.Height(), m = middle.Width();
    for (const Variant& v : kVariants) {
      SCOPED_TRACE(Describe(v) + " at " + std::to_string(size.width));
      // The first tile of the road as built gives the road's place.
      auto e = Build(v.type, v.level);
      // Tile indices from left to right along the road, which differ from the order of building.
      // Both the place of the road and the expected place of each tile depend on this order.
      const std::vector<int> road = v.type == Type::S5 ? std::vector<int>{1, 0, 2} : std::vector<int>{2, 1, 3, 0, 4};
      // Read before Prepare, because drawing the road puts the tiles in new places.
      const int a = e->Tile(road[0])->Left;
      e->Prepare(&backgroundBitmap, &displayBitmap, &sceneBitmap);
      // The cut to whole pixels can shift the row. At 800 x 600 the margin 5 * s is 3.90625, so a
      // first tile built at 305 gives start = 301 and then Left = 304. If the road were worked out
      // again from the tile's current place, each drawing would move it one more pixel to the
      // left, which the repeated calls below would reveal.
      const int x0 = int(a - 5 * s - left.Width());
      const int start = x0 + left.Width();
      std::vector<TRect> places;
      for (size_t k = 0; k < road.size(); ++k) {
        const CLitCyf* t = e->Tile(road[k]);
        EXPECT_EQ(t->Left, int(start + 5 * s + int(k) * m)) << k;
        EXPECT_EQ(t->Top, int(y + 15 * s)) << k;
        EXPECT_EQ(e->SavedPlace(road[k]).x, t->Left);
        EXPECT_EQ(e->SavedPlace(road[k]).y, t->Top);
      }
      // The middle pieces lie under the row: the road's own pixels show between the tiles.
      EXPECT_EQ(scene()->Pixel(start + 1, y + 2), middle.Canvas()->Pixel(1, 2));
      EXPECT_EQ(scene()->Pixel(start + int(road.size() - 1) * m + 1, y + 2), middle.Canvas()->Pixel(1, 2));
      EXPECT_EQ(background()->Pixel(start + 1, y + 2), backgroundBitmap.Canvas()->Pixel(start + 1, y + 2));
      EXPECT_EQ(e->Placeholder()->screenRect, e->Tile(e->CoveredIndex())->screenRect);
      // The last saved place belongs to the question mark, after those of the tiles.
      EXPECT_EQ(e->SavedPlace(e->SavedPlaceCount() - 1).x, e->Placeholder()->Left);
      for (int i = 0; i < e->TileCount(); ++i) places.push_back(e->Tile(i)->screenRect);
      // Again and again: on returns and restarts nothing moves.
      e->DrawRoad();
      e->DrawRoad();
      e->Leave(vehicle.get());
      e->Revisit(&backgroundBitmap, &displayBitmap, vehicle.get(), &sceneBitmap);
      e->Restart();
      e->Restart();
      for (int i = 0; i < e->TileCount(); ++i) EXPECT_EQ(e->Tile(i)->screenRect, places[size_t(i)]) << i;
      EXPECT_EQ(e->Placeholder()->screenRect, e->Tile(e->CoveredIndex())->screenRect);
    }
  }
}

TEST_F(Equation, TheRowAndTheQuestionMarkBlockOnlyChoicesAreTaken) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(Describe(v));
    auto e = Start(v);
    // Clears what building and showing the board may have played, so that the empty record checked
    // below speaks for the touches alone.
    pt::StopSound();
    pt::ClearRecords();
    for (int i = 0; i < e->FirstChoice(); ++i) {
      Against(e->Tile(i)->screenRect);
      const TRect before = vehicle->position;
      // The result kind is -1 when something blocks the step and 1 when a choice is touched, with
      // its index. TestMove only reports; the vehicle must stay where it was.
      TestMoveResult r = e->TestMove(ScaledStep, 0);
      EXPECT_EQ(r.kind, -1) << i;
      EXPECT_EQ(vehicle->position, before);
      EXPECT_FALSE(e->HitTest().found) << i;
    }
    Against(e->Placeholder()->screenRect);
    EXPECT_EQ(e->TestMove(ScaledStep, 0).kind, -1);
    for (int i = e->FirstChoice(); i < e->TileCount(); ++i) {
      Against(e->Tile(i)->screenRect);
      TestMoveResult r = e->TestMove(ScaledStep, 0);
      EXPECT_EQ(r.kind, 1) << i;
      EXPECT_EQ(r.index, i);
      EXPECT_EQ(e->HitTest().index, i);
    }
    // Touching counted and said nothing.
    EXPECT_EQ(e->Stat().LastErrors(), 0);
    EXPECT_EQ(e->Stat().LastRight(), 0);
    EXPECT_TRUE(pt::SoundRecords().empty());
    // A choice made on a row tile is no choice.
    EXPECT_FALSE(e->Choose(e->CoveredIndex(), false));
    EXPECT_EQ(e->Stat().LastErrors(), 0);
  }
}

// At both sizes, before and after the solve, the vehicle's rectangle at the start point neither
// overlaps nor touches a tile's, the choices' nor the row's on the road; the start draws are
// also aimed beside each tile in turn.
TEST_F(Equation, TheRandomStartKeepsClearOfEveryTile) {
  for (auto size : {exercisetest::ScreenSize{1024, 768}, exercisetest::ScreenSize{800, 600}}) {
    Resize(size.width, size.height);
    RandomSeed(77);
    for (const Variant& v : {kVariants[0], kVariants[2]}) {
      const std::string what = Describe(v) + " at " + std::to_string(size.width);
      auto e = Start(v);
      for (bool solved : {false, true}) {
        if (solved) {
          Park();
          ASSERT_TRUE(e->Choose(e->RightChoice(), false));
        }
        std::vector<starttest::Object> tiles;
        for (int i = 0; i < e->TileCount(); ++i) tiles.push_back({"tile " + std::to_string(i), e->Tile(i)->screenRect});
        starttest::Judge judge(e->PlayArea(), vehicle->Width(), vehicle->Height(), starttest::Apart(), tiles);
        // The play area less the vehicle's size times the scale.
        judge.AreaLess(vehicle->Width() * ScreenScale, vehicle->Height() * ScreenScale);
        EXPECT_GE(judge.CheckStarts([&] { return e->StartPosition(vehicle.get()); }, what), 9) << what;
        for (int n = 0; n < 60; ++n) judge.Check(e->StartPosition(vehicle.get()), what);
      }
    }
  }
}

TEST_F(Equation, WrongChoicesAreRedAndCountedTheRightOneSlidesOntoTheQuestionMark) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(Describe(v));
    auto e = Start(v);
    Park();
    const int right = e->RightChoice();
    // Any wrong tile will do, so the first choice is taken unless it is the right one. For S3 at
    // level 8 that is tile 5; for S4 the right one is tile 5 itself, so tile 6 is used.
    const int wrong = right == e->FirstChoice() ? right + 1 : e->FirstChoice();
    const TRect wrongPlace = e->Tile(wrong)->screenRect;
    pt::StopSound();
    pt::ClearRecords();
    // The same tile is chosen twice: it must stay active after the first mistake, and each mistake
    // counts.
    for (int n = 1; n <= 2; ++n) {
      EXPECT_FALSE(e->Choose(wrong, false));
      EXPECT_EQ(e->Stat().LastErrors(), n);
    }
    EXPECT_EQ(e->Tile(wrong)->frameState, 1);
    EXPECT_TRUE(e->Tile(wrong)->active);
    EXPECT_EQ(e->Tile(wrong)->screenRect, wrongPlace);
    auto sounds = pt::SoundRecords();
    ASSERT_FALSE(sounds.empty());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The file names begin with "b" after a wrong choice and with "g" after the right one.
    EXPECT_EQ(sounds.front().file.rfind("Data\\Res\\Snd\\b", 0), 0u) << sounds.front().file;

    const int scoresBefore = owner->scoreDraws;
    // A copy made before Choose, because the tile's own rectangle moves to the row and the place
    // it left is checked afterwards.
    const TRect old = e->Tile(right)->screenRect;
    pt::StopSound();
    pt::ClearRecords();
    EXPECT_TRUE(e->Choose(right, false));
    const CLitCyf* t = e->Tile(right);
    EXPECT_TRUE(e->Solved());
    EXPECT_EQ(owner->scoreDraws, scoresBefore + 1);
    EXPECT_EQ(e->Stat().LastRight(), 1);
    EXPECT_EQ(t->frameState, 2);
    EXPECT_FALSE(t->active);
    EXPECT_EQ(t->screenRect, e->Tile(e->CoveredIndex())->screenRect);
    EXPECT_FALSE(e->Placeholder()->Visible);
    sounds = pt::SoundRecords();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front().file.rfind("Data\\Res\\Snd\\g", 0), 0u) << sounds.front().file;
    // The answer shows in the row, the clean board in its column.
    EXPECT_EQ(Middle(display(), t->screenRect), PictureMiddle(t));
    EXPECT_EQ(Middle(scene(), old), Middle(background(), old));
    // Solved: another choice changes and counts nothing; touching the answer is blocked.
    pt::StopSound();
    pt::ClearRecords();
    EXPECT_FALSE(e->Choose(wrong, false));
    // Still the two mistakes from the loop above; the choice after the solve adds none.
    EXPECT_EQ(e->Stat().LastErrors(), 2);
    EXPECT_TRUE(pt::SoundRecords().empty());
    Against(t->screenRect);
    EXPECT_EQ(e->TestMove(ScaledStep, 0).kind, -1);
  }
}

TEST_F(Equation, HintsFrameTheRightChoiceUntilSolved) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(Describe(v));
    auto e = Start(v);
    Park();
    const int repaintsBefore = repaints;
    e->Hint();
    e->Hint();
    const int right = e->RightChoice();
    for (int i = 0; i < e->TileCount(); ++i) EXPECT_EQ(e->Tile(i)->frameState, i == right ? 4 : 0) << i;
    EXPECT_EQ(e->Stat().LastHints(), 2);
    // Each hint repaints once through the callback given to SetGameScreen, even when the second
    // finds the frame already in place.
    EXPECT_EQ(repaints, repaintsBefore + 2);
    e->Choose(right, false);
    EXPECT_EQ(e->Tile(right)->frameState, 2);
    e->Hint();
    EXPECT_EQ(e->Stat().LastHints(), 2);
    EXPECT_EQ(e->Tile(right)->frameState, 2);
  }
}

// After a solve the question mark is out of play, also when the board comes back on a return:
// not drawn, and a right click there shows the answer.
TEST_F(Equation, TheQuestionMarkStaysOutOfPlayAfterASolveEvenOnAReturn) {
  // The right click below goes through the desktop to the control at that point, so here the owner
  // form has to be shown, unlike in tests that call the board directly.
  Application->MainForm = owner.get();
  owner->Show();
  pt::RunPending();
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(Describe(v));
    auto e = Start(v);
    Park();
    const int right = e->RightChoice();
    e->Choose(right, false);
    e->Leave(vehicle.get());
    for (TCanvas* c : {display(), scene()}) {
      // Blackens both surfaces, so the pixels found after Revisit must have been drawn by it and
      // cannot be left over from before.
      c->Brush->Color = clBlack;
      c->FillRect(Rect(0, 0, 1024, 768));
    }
    e->Revisit(&backgroundBitmap, &displayBitmap, vehicle.get(), &sceneBitmap);
    const CLitCyf* t = e->Tile(right);
    EXPECT_FALSE(e->Placeholder()->Visible);
    EXPECT_EQ(Middle(display(), t->screenRect), PictureMiddle(t));
    EXPECT_EQ(Middle(scene(), t->screenRect), PictureMiddle(t));
    EXPECT_EQ(t->frameState, 2);
    // Pending messages run before the records are cleared, so only the click's own sound is
    // counted.
    pt::RunPending();
    pt::StopSound();
    pt::ClearRecords();
    const TPoint at = pt::ToDesktop(owner.get(), t->Left + t->Width / 2, t->Top + t->Height / 2);
    pt::RightClick(at.x, at.y);
    pt::RunPending();
    auto sounds = pt::SoundRecords();
    // Exactly one sound means that the tile answered and the question mark at the same place did
    // not. It also guards the access to sounds[0].
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].file, "Data\\Res\\Snd\\LC\\" + std::string(CLitCyf::SoundName(t->Name())) + ".snd");
    e.reset();
    pt::RunPending();
  }
  owner->Hide();
  // The owner form is destroyed in TearDown, so the application must not go on pointing to it.
  Application->MainForm = nullptr;
}

// The solved board during play looks as a return draws it: the right tile in its green ring over
// the question mark's place, without a band of the board it came from inside the ring.
TEST_F(Equation, TheSolvedRowLooksAsAReturnDrawsIt) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(Describe(v));
    auto e = Start(v);
    Park();
    vehicle->Draw();
    ASSERT_TRUE(e->Choose(e->RightChoice(), false));
    TBitmap played;
    // Revisit draws on the same scene bitmap, so the played state has to be copied before it.
    played.Assign(&sceneBitmap);
    e->Leave(vehicle.get());
    e->Revisit(&backgroundBitmap, &displayBitmap, vehicle.get(), &sceneBitmap);
    const auto d = exercisetest::ComparePixels(played, sceneBitmap);
    EXPECT_EQ(d.count, 0) << "first at (" << d.x << ", " << d.y << ")";
  }
}

TEST_F(Equation, RestartBringsTheBoardBackAsANewTry) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(Describe(v));
    auto e = Start(v);
    // Kept before Park moves the vehicle away, so that the comparison at the end shows Restart
    // itself bringing it back.
    const TPoint firstStart = Point(vehicle->position.Left, vehicle->position.Top);
    Park();
    const int right = e->RightChoice();
    const int wrong = right == e->FirstChoice() ? right + 1 : e->FirstChoice();
    // Unsolved: an abandoned try.
    e->Choose(wrong, false);
    e->Hint();
    e->Restart();
    // Restarting an unsolved board opens try 2 and counts try 1 as abandoned. The restart after
    // the solve below opens try 3 and leaves that count at 1.
    EXPECT_EQ(e->Stat().TryCount(), 2);
    EXPECT_EQ(e->Stat().Abandoned(), 1);
    EXPECT_EQ(e->Stat().LastErrors(), 0);
    EXPECT_EQ(e->Tile(wrong)->frameState, 0);
    EXPECT_EQ(e->Tile(right)->frameState, 0);
    // Solved: back to the built board, nothing abandoned.
    Park();
    e->Choose(right, false);
    const int forwardStops = owner->forwardStops;
    e->Restart();
    EXPECT_EQ(owner->forwardStops, forwardStops + 1);
    EXPECT_EQ(e->Stat().TryCount(), 3);
    EXPECT_EQ(e->Stat().Abandoned(), 1);
    EXPECT_FALSE(e->Solved());
    for (int i = 0; i < e->TileCount(); ++i) {
      const CLitCyf* t = e->Tile(i);
      EXPECT_EQ(t->Left, e->SavedPlace(i).x) << i;
      EXPECT_EQ(t->Top, e->SavedPlace(i).y) << i;
      EXPECT_EQ(t->frameState, 0) << i;
      // The solve made the right tile inactive, so Restart has to make it takeable again while the
      // row stays untakeable.
      EXPECT_EQ(t->active, i >= e->FirstChoice()) << i;
    }
    const CLitCyf* q = e->Placeholder();
    EXPECT_TRUE(q->Visible);
    EXPECT_TRUE(q->Enabled);
    EXPECT_EQ(q->frameState, 3);
    EXPECT_EQ(q->screenRect, e->Tile(e->CoveredIndex())->screenRect);
    EXPECT_EQ(Middle(display(), q->screenRect), PictureMiddle(q));
    EXPECT_EQ(Middle(display(), e->Tile(right)->screenRect), PictureMiddle(e->Tile(right)));
    // The sign boards start the vehicle at their fixed point every try.
    if (v.type == Type::S4 || v.type == Type::S5) {
      EXPECT_EQ(Point(vehicle->position.Left, vehicle->position.Top), firstStart);
    }
    // And it can be solved again.
    Park();
    EXPECT_TRUE(e->Choose(right, false));
  }
}

TEST_F(Equation, LeaveAndReturnSwitchEveryWidget) {
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(Describe(v));
    auto e = Start(v);
    e->Leave(vehicle.get());
    // Enabled is separate from active: the row tiles are enabled during play too, although they
    // cannot be taken.
    for (int i = 0; i < e->TileCount(); ++i) EXPECT_FALSE(e->Tile(i)->Enabled) << i;
    EXPECT_FALSE(e->Placeholder()->Enabled);
    EXPECT_FALSE(e->TaskSymbol()->Enabled);
    e->Revisit(&backgroundBitmap, &displayBitmap, vehicle.get(), &sceneBitmap);
    for (int i = 0; i < e->TileCount(); ++i) EXPECT_TRUE(e->Tile(i)->Enabled) << i;
    EXPECT_TRUE(e->Placeholder()->Enabled);
    EXPECT_TRUE(e->TaskSymbol()->Enabled);
    EXPECT_EQ(Middle(display(), e->Placeholder()->screenRect), PictureMiddle(e->Placeholder()));
  }
}

TEST_F(Equation, NameTablesAndTheirBoundaries) {
  // The same code can name different things: -4 is "plus" for CSchemat4 but "niewiadoma" for the
  // other two, so a code is only good with its own board's table. Codes just outside either end
  // give an empty name, and CSchemat5 goes on from 10 to 19 with d0 to d9, so that 19 is "d9".
  struct Case {
    std::function<AnsiString(int)> table;
    int code;
    const char* name;
  } cases[] = {
      {CSchemat3::ItemName, -5, ""},          {CSchemat3::ItemName, -4, "niewiadoma"},
      {CSchemat3::ItemName, -3, "minus"},     {CSchemat3::ItemName, -2, "plus"},
      {CSchemat3::ItemName, -1, "rowny"},     {CSchemat3::ItemName, 0, "zero"},
      {CSchemat3::ItemName, 9, "dziewiec"},   {CSchemat3::ItemName, 10, ""},
      {CSchemat4::ItemName, -7, ""},          {CSchemat4::ItemName, -6, "niewiadoma"},
      {CSchemat4::ItemName, -5, "minus"},     {CSchemat4::ItemName, -4, "plus"},
      {CSchemat4::ItemName, -3, "mniejszy"},  {CSchemat4::ItemName, -2, "wiekszy"},
      {CSchemat4::ItemName, -1, "rowny"},     {CSchemat4::ItemName, 0, "zero"},
      {CSchemat4::ItemName, 9, "dziewiec"},   {CSchemat4::ItemName, 10, ""},
      {CSchemat5::ItemName, -5, ""},          {CSchemat5::ItemName, -4, "niewiadoma"},
      {CSchemat5::ItemName, -3, "mniejszy"},  {CSchemat5::ItemName, -2, "wiekszy"},
      {CSchemat5::ItemName, -1, "rowny"},     {CSchemat5::ItemName, 0, "zero"},
      {CSchemat5::ItemName, 9, "dziewiec"},   {CSchemat5::ItemName, 10, "d0"},
      {CSchemat5::ItemName, 19, "d9"},        {CSchemat5::ItemName, 20, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(c.table(c.code)), c.name) << c.code;
}

}  // namespace
