// The model matching exercise in its three layouts, on the real widgets and the generated data
// set: what each layout builds under every mask a game can have, its right and wrong objects,
// the model held out of play, hint, restart, leave and revisit, and the builds that cannot work.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "exercises/_schemat17.h"
#include "support.h"
#include "widgets/_cgraf.h"
#include "widgets/_ckarta.h"
#include "widgets/_cslowo.h"
#include "widgets/_literkicyferki.h"

namespace {

using level1a::ExerciseBoard;
using level1a::kGameMasks;

class ModelMatching : public ExerciseBoard {
protected:
  std::unique_ptr<CSchemat17> Make(int level, int mask) {
    return std::make_unique<CSchemat17>(display(), background(), scene(), vehicle.get(),
                                        CWybor(1, int16_t(level), int16_t(mask)), owner.get());
  }
  // The layout named by its identifier, under the mask; the variant of level 2 is drawn, so
  // seeds are tried until it comes.
  std::unique_ptr<CSchemat17> MakeLayout(const std::string& id, int mask, uint64_t seed = 1) {
    const int level = id == "S171" ? 1 : 2;
    for (int n = 0; n < 64; ++n) {
      RandomSeed(seed + uint64_t(n));
      try {
        auto e = Make(level, mask);
        if (std::string(e->Identifier()) == id) return e;
      } catch (CBlad&) {
        // the other layout of level 2 cannot be built under this mask
      }
    }
    ADD_FAILURE() << "no " << id;
    return nullptr;
  }
  // The filled array's object i as a control (card or tile).
  static TImage* Object(CSchemat17& e, int i) {
    return e.CardCount() ? static_cast<TImage*>(e.Card(i)) : static_cast<TImage*>(e.Letter(i));
  }
  static int16_t FrameOf(CSchemat17& e, int i) {
    return e.CardCount() ? e.Card(i)->frameState : e.Letter(i)->frameState;
  }
};

const char* const kLayouts[] = {"S171", "S1721", "S1722"};

// Sound numbers RandomPhoneme gives without soft spellings under a mask.
std::set<int> PlainSounds(int mask) {
  std::set<int> s;
  if (mask & 1) s.insert({1, 2, 3, 4});
  if (mask & 2) s.insert({9, 10, 11, 12});
  if (mask & 4) s.insert({13, 14, 15, 16, 17});
  return s;
}

TEST(SoundClass, BitsOfTheSoundNumbers) {
  const struct {
    int sound;
    uint16_t bit;
  } table[] = {{1, 0x100}, {5, 0x100}, {2, 0x200}, {6, 0x200}, {3, 0x400}, {7, 0x400},
               {4, 0x800}, {8, 0x800}, {9, 0x10},  {10, 0x20}, {11, 0x40}, {12, 0x80},
               {13, 0x1},  {14, 0x2},  {17, 0x2},  {15, 0x4},  {16, 0x8},  {0, 0},
               {18, 0},    {-1, 0}};
  for (const auto& row : table) EXPECT_EQ(CSchemat17::SoundClassBit(row.sound), row.bit) << row.sound;
}

// Each layout under each game mask: the model, the two halves of the filled array, which
// objects are right, and the places.
TEST_F(ModelMatching, EveryLayoutUnderEveryGameMask) {
  for (const char* id : kLayouts) {
    for (int mask : kGameMasks) {
      SCOPED_TRACE(std::string(id) + " mask " + std::to_string(mask));
      const int cardsBefore = CKarta::LiveCount, lettersBefore = CLitCyf::LiveCount;
      {
        auto e = MakeLayout(id, mask, uint64_t(mask) * 100);
        ASSERT_TRUE(e);
        const std::string layout = id;
        EXPECT_EQ(e->Level(), layout == "S171" ? 1 : 2);
        EXPECT_EQ(e->ObjectCount(), 8);
        EXPECT_EQ(e->ModelClass(), 0x1);
        ASSERT_TRUE(e->TaskSymbol());
        const double s = ScreenScale;
        const TPoint modelAt = Point(int(e->TaskSymbol()->Left + 15 * s), int(e->TaskSymbol()->Top + 15 * s));
        TRect modelRect;
        if (layout == "S1721") {
          ASSERT_TRUE(e->ModelLetter());
          EXPECT_FALSE(e->ModelCard());
          EXPECT_EQ(std::string(e->ModelLetter()->Name()), "sz_red");
          EXPECT_EQ(e->ModelLetter()->code, 13);
          EXPECT_FALSE(e->ModelLetter()->active);
          EXPECT_FALSE(e->ModelLetter()->Visible);
          modelRect = e->ModelLetter()->screenRect;
        } else {
          ASSERT_TRUE(e->ModelCard());
          EXPECT_FALSE(e->ModelLetter());
          EXPECT_EQ(std::string(e->ModelCard()->Word().word), "gruszka");
          EXPECT_EQ(e->ModelCard()->active, layout == "S171");
          EXPECT_FALSE(e->ModelCard()->Visible);
          modelRect = e->ModelCard()->screenRect;
        }
        EXPECT_EQ(modelRect.Left, modelAt.x);
        EXPECT_EQ(modelRect.Top, modelAt.y);

        if (layout == "S1722") {
          EXPECT_EQ(e->CardCount(), 0);
          ASSERT_EQ(e->LetterCount(), 8);
          const std::set<int> allowed = PlainSounds(mask);
          for (int k = 0; k < 4; ++k) {
            int p = e->Letter(k)->code;
            EXPECT_TRUE(allowed.count(p)) << p;
            EXPECT_NE(p, 13);
            EXPECT_EQ(std::string(e->Letter(k)->Name()), std::string(CSuperSchemat::SymbolName(p)));
          }
          for (int k = 4; k < 8; ++k) {
            EXPECT_EQ(e->Letter(k)->code, 13);
            EXPECT_EQ(std::string(e->Letter(k)->Name()), "sz");
          }
        } else {
          EXPECT_EQ(e->LetterCount(), 0);
          ASSERT_EQ(e->CardCount(), 8);
          std::set<std::string> distractors, targets;
          for (int k = 0; k < 4; ++k) {
            const CSlowo& w = e->Card(k)->Word();
            distractors.insert(std::string(w.word));
            EXPECT_NE(w.code & CSuperSchemat::WordMask(mask), 0) << std::string(w.word);
            EXPECT_EQ(w.code & 0x1, 0) << std::string(w.word);
            EXPECT_NE(CSuperSchemat::PhonemeOfWord(w.phonemes), 17) << std::string(w.word);
          }
          EXPECT_EQ(distractors.size(), 4u);
          for (int k = 4; k < 8; ++k) {
            const CSlowo& w = e->Card(k)->Word();
            targets.insert(std::string(w.word));
            EXPECT_EQ(w.code & 0x0FFF, 0x1) << std::string(w.word);
          }
          if (layout == "S171")
            EXPECT_EQ(targets, std::set<std::string>{"gruszka"});
          else
            EXPECT_EQ(targets.size(), 4u);
        }

        // Exactly the targets are right; the places keep clear of the model and of each other.
        const TRect& area = e->PlayArea();
        const double vw = vehicle->Width(), vh = vehicle->Height();
        for (int k = 0; k < 8; ++k) {
          EXPECT_EQ(e->IsRight(k), k >= 4) << k;
          EXPECT_TRUE(e->ObjectTakeable(k));
          const TRect r = e->ObjectRect(k);
          EXPECT_EQ(e->SavedPlace(k).x, r.Left);
          EXPECT_EQ(e->SavedPlace(k).y, r.Top);
          EXPECT_GT(r.Left, area.Left);
          EXPECT_LT(r.Left, area.Right - 100 * s);
          EXPECT_GT(r.Top, area.Top);
          EXPECT_LT(r.Top, area.Bottom - 100 * s);
          EXPECT_TRUE(level1a::Clear(r, modelRect, vw, vh, 1.3, 1.3)) << k;
          for (int i = 0; i < k; ++i) EXPECT_TRUE(level1a::Clear(r, e->ObjectRect(i), vw, vh, 1.3, 1.3)) << k << " " << i;
        }
      }
      EXPECT_EQ(CKarta::LiveCount, cardsBefore);
      EXPECT_EQ(CLitCyf::LiveCount, lettersBefore);
      EXPECT_EQ(owner->ControlCount(), 0);
    }
  }
}

// The letters of S1722 over many builds: the union is the mask's plain sounds less sz, repeats
// allowed; no word beyond the model's is needed, so every mask works, even without group III.
TEST_F(ModelMatching, LettersOfS1722ByMask) {
  for (int mask = 1; mask <= 7; ++mask) {
    SCOPED_TRACE(mask);
    std::set<int> seen;
    bool repeated = false;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      auto e = MakeLayout("S1722", mask, seed * 7);
      ASSERT_TRUE(e);
      std::set<int> here;
      for (int k = 0; k < 4; ++k) {
        seen.insert(e->Letter(k)->code);
        repeated |= !here.insert(e->Letter(k)->code).second;
      }
    }
    std::set<int> expected = PlainSounds(mask);
    expected.erase(13);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(repeated);
  }
}

// Builds that cannot work fail with the error type and leave nothing behind: a level word
// without a layout, and picture layouts under masks whose groups hold no word.
TEST_F(ModelMatching, BuildsThatCannotWorkFailWithCodeOne) {
  struct Case {
    int level, mask;
  };
  const Case cases[] = {{0, 4}, {3, 4}, {4, 7}, {8, 5}, {-1, 4}, {1, 1}, {1, 2}, {1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.mask));
    const int cardsBefore = CKarta::LiveCount, lettersBefore = CLitCyf::LiveCount;
    try {
      Make(c.level, c.mask);
      ADD_FAILURE() << "built";
    } catch (CBlad& e) {
      EXPECT_EQ(e.Code(), 1);
      EXPECT_EQ(std::string(e.Text()), kMissingDataText);
    }
    EXPECT_EQ(CKarta::LiveCount, cardsBefore);
    EXPECT_EQ(CLitCyf::LiveCount, lettersBefore);
    EXPECT_EQ(owner->ControlCount(), 0);
  }
  // At level 2 without group III the letter layout still builds; the picture layout fails.
  for (int mask : {1, 2, 3}) {
    int built = 0, failed = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      RandomSeed(seed);
      try {
        auto e = Make(2, mask);
        EXPECT_EQ(std::string(e->Identifier()), "S1722");
        ++built;
      } catch (CBlad& e) {
        EXPECT_EQ(e.Code(), 1);
        ++failed;
      }
    }
    EXPECT_GT(built, 0) << mask;
    EXPECT_GT(failed, 0) << mask;
  }
}

// A placement tests a thousand draws and fails at the next one; the failure builds again from
// the task symbol, and at level 2 the variant is drawn anew, so the layout and identifier may
// change; nothing of the failed attempt stays.
TEST_F(ModelMatching, RebuildAfterAPlacementFailureDrawsTheLayoutAgain) {
  const TPoint fits{500, 300};
  std::set<std::string> switches;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    for (int outside : {999, 1000}) {
      SCOPED_TRACE(std::to_string(seed) + "/" + std::to_string(outside));
      // Object 0's first draws outside the play area, then one that fits, then the generator.
      // Meanwhile the attempt's model (the owner's second control) tells its layout.
      int drawn = 0;
      std::string attempted;
      exercises::test::SetPlacementDraws([&](int n) {
        if (++drawn == 1 && owner->ControlCount() >= 2)
          attempted = dynamic_cast<CLitCyf*>(owner->Controls(1)) ? "S1721" : "S1722";
        if (drawn <= 2 * outside) return 0;
        if (drawn == 2 * outside + 1) return int(fits.x);
        if (drawn == 2 * outside + 2) return int(fits.y);
        return random(n);
      });
      RandomSeed(seed);
      const int cardsBefore = CKarta::LiveCount, lettersBefore = CLitCyf::LiveCount;
      auto e = Make(2, 7);
      exercises::test::SetPlacementDraws(nullptr);
      const std::string id = std::string(e->Identifier());
      // The thousandth draw is still tested and taken; the thousand-and-first fails without
      // being used, and the build starts again.
      const bool atFits = e->ObjectRect(0).Left == fits.x && e->ObjectRect(0).Top == fits.y;
      EXPECT_EQ(atFits, outside == 999);
      if (outside == 999) {
        EXPECT_EQ(id, attempted);
      }
      if (outside == 1000 && id != attempted) switches.insert(attempted + ">" + id);
      EXPECT_EQ(id == "S1721", e->ModelLetter() != nullptr);
      EXPECT_EQ(id == "S1721", e->CardCount() == 8);
      EXPECT_EQ(id == "S1722", e->LetterCount() == 8);
      // One task symbol, one model and the eight objects live.
      EXPECT_EQ(owner->ControlCount(), 1 + 1 + 8);
      EXPECT_EQ(CKarta::LiveCount - cardsBefore + CLitCyf::LiveCount - lettersBefore, 9);
    }
  }
  EXPECT_EQ(switches, (std::set<std::string>{"S1721>S1722", "S1722>S1721"}));
}

// Right and wrong objects of each layout, from the first choice to the solve and after it.
TEST_F(ModelMatching, ChoicesOfEveryLayout) {
  for (const char* id : kLayouts) {
    SCOPED_TRACE(id);
    owner->scoreDraws = 0;
    auto e = MakeLayout(id, 7, 11);
    ASSERT_TRUE(e);
    Present(*e);
    const double s = ScreenScale;
    const TPoint road = e->RoadPlace();
    // The road place: 5 x scale right of the left end, which stands at 300 x scale on the
    // bottom edge; 15 x scale below the road's top.
    TBitmap leftEnd;
    leftEnd.LoadFromFile("Data\\Res\\lewo_b.xbi");
    EXPECT_EQ(road.x, int(int(300 * s) + leftEnd.Width() + 5 * s));
    EXPECT_EQ(road.y, int(ScreenHeight - leftEnd.Height() + 15 * s));
    EXPECT_EQ(owner->scoreDraws, 1);

    // A wrong object: failure sound, one error, red frame; it stays takeable and counts again.
    QuietSounds();
    EXPECT_FALSE(e->Choose(1, false));
    EXPECT_EQ(Reactions(), "b");
    EXPECT_EQ(FrameOf(*e, 1), FrameRed);
    EXPECT_TRUE(e->ObjectTakeable(1));
    platform::test::StopSound();
    EXPECT_FALSE(e->Choose(1, false));
    EXPECT_EQ(e->Stat().LastErrors(), 2);

    // Targets in a shuffled order: each goes onto the road without a frame, 10 x scale apart.
    int x = road.x;
    const int order[] = {6, 4, 7, 5};
    for (int n = 0; n < 4; ++n) {
      const int k = order[n];
      if (n == 0) {
        e->Hint();  // the first right object (4) gets the hint frame
        EXPECT_EQ(FrameOf(*e, 4), FrameBlue);
      }
      QuietSounds();
      const bool solvedNow = e->Choose(k, false);
      EXPECT_EQ(solvedNow, n == 3) << k;
      EXPECT_EQ(Reactions(), "g");
      EXPECT_EQ(FrameOf(*e, k), FrameNone) << k;
      EXPECT_FALSE(e->ObjectTakeable(k));
      EXPECT_EQ(e->ObjectRect(k).Left, x);
      EXPECT_EQ(e->ObjectRect(k).Top, road.y);
      x = int(x + e->ObjectRect(k).Width() + 10 * s);
      EXPECT_EQ(e->FoundCount(), n + 1);
      EXPECT_EQ(e->Stat().LastRight(), n + 1);
      // A chosen target is not right any more (the steering loop never chooses it again).
      EXPECT_FALSE(e->IsRight(k));
    }
    EXPECT_EQ(e->RoadPlace().x, x);
    EXPECT_TRUE(e->Solved());
    EXPECT_EQ(owner->scoreDraws, 2);
    // A hinted target reached the road without its blue frame (4 was hinted, then chosen).
    EXPECT_EQ(FrameOf(*e, 4), FrameNone);

    // Once solved, a wrong object gives no sound, no count and no frame.
    const int errors = e->Stat().LastErrors();
    QuietSounds();
    EXPECT_FALSE(e->Choose(2, false));
    EXPECT_EQ(Reactions(), "");
    EXPECT_EQ(e->Stat().LastErrors(), errors);
    EXPECT_EQ(FrameOf(*e, 2), FrameNone);
    // Indexes outside the array are no object.
    EXPECT_FALSE(e->Choose(-1, false));
    EXPECT_FALSE(e->Choose(8, false));
  }
}

TEST_F(ModelMatching, HintFramesTheFirstRightObjectAndCountsUntilSolved) {
  for (const char* id : kLayouts) {
    SCOPED_TRACE(id);
    auto e = MakeLayout(id, 5, 21);
    ASSERT_TRUE(e);
    Present(*e);
    repaints = 0;
    e->Hint();
    e->Hint();
    EXPECT_EQ(FrameOf(*e, 4), FrameBlue);
    for (int k : {0, 1, 2, 3, 5, 6, 7}) EXPECT_EQ(FrameOf(*e, k), FrameNone) << k;
    EXPECT_EQ(e->Stat().LastHints(), 2);
    EXPECT_GE(repaints, 2);
    e->Choose(4, false);
    e->Hint();
    EXPECT_EQ(FrameOf(*e, 5), FrameBlue);
    for (int k : {5, 6, 7}) e->Choose(k, false);
    ASSERT_TRUE(e->Solved());
    const int hints = e->Stat().LastHints();
    e->Hint();
    EXPECT_EQ(e->Stat().LastHints(), hints);
  }
}

// The model is presented by Begin and then stays out of play: never touched, never taken,
// untouched by a restart; the objects go back to their places as a new try.
TEST_F(ModelMatching, ModelOutOfPlayAndRestart) {
  for (const char* id : kLayouts) {
    SCOPED_TRACE(id);
    auto e = MakeLayout(id, 6, 31);
    ASSERT_TRUE(e);
    Present(*e, false);
    TImage* model = e->ModelCard() ? static_cast<TImage*>(e->ModelCard()) : static_cast<TImage*>(e->ModelLetter());
    const TRect modelRect = e->ModelCard() ? e->ModelCard()->screenRect : e->ModelLetter()->screenRect;
    EXPECT_FALSE(model->Visible);
    e->Begin();
    ASSERT_TRUE(e->FadeWorker());
    EXPECT_TRUE(model->Visible);
    FinishFade(*e);
    // The presented model's picture is on the board.
    TBitmap* picture = e->ModelCard() ? e->ModelCard()->Picture() : e->ModelLetter()->Picture();
    const int cx = picture->Width() / 2, cy = picture->Height() / 2;
    EXPECT_EQ(display()->Pixel(modelRect.Left + cx, modelRect.Top + cy), picture->Canvas()->Pixel(cx, cy));

    // Against the model: the way is free. Against an object: it is takeable.
    VehicleAgainst(modelRect);
    TestMoveResult m = e->TestMove(0, 0);
    EXPECT_EQ(m.kind, 0);
    EXPECT_EQ(m.index, -1);
    VehicleAgainst(e->ObjectRect(3));
    m = e->TestMove(0, 0);
    EXPECT_EQ(m.kind, 1);
    EXPECT_EQ(m.index, 3);
    const TRect before = vehicle->position;
    m = e->TestMove(-ScaledStep, 0);
    EXPECT_EQ(vehicle->position, before);

    // Two right, one wrong; then a restart.
    e->Choose(0, false);
    e->Choose(4, false);
    e->Choose(5, false);
    const TRect onRoad = e->ObjectRect(4);
    VehicleAgainst(onRoad);
    m = e->TestMove(0, 0);
    EXPECT_EQ(m.kind, -1);
    EXPECT_EQ(m.index, 4);
    owner->forwardStops = 0;
    repaints = 0;
    e->Restart();
    EXPECT_EQ(owner->forwardStops, 1);
    EXPECT_GE(repaints, 1);
    EXPECT_EQ(e->FoundCount(), 0);
    EXPECT_FALSE(e->Solved());
    EXPECT_EQ(e->Stat().TryCount(), 2);
    EXPECT_EQ(e->Stat().Abandoned(), 1);
    EXPECT_EQ(e->Stat().LastRight(), 0);
    for (int k = 0; k < 8; ++k) {
      EXPECT_TRUE(e->ObjectTakeable(k)) << k;
      EXPECT_EQ(FrameOf(*e, k), FrameNone) << k;
      EXPECT_EQ(e->ObjectRect(k).Left, e->SavedPlace(k).x);
      EXPECT_EQ(e->ObjectRect(k).Top, e->SavedPlace(k).y);
      EXPECT_EQ(e->IsRight(k), k >= 4);
    }
    // The model is still presented and still out of play.
    EXPECT_TRUE(model->Visible);
    EXPECT_EQ(display()->Pixel(modelRect.Left + cx, modelRect.Top + cy), picture->Canvas()->Pixel(cx, cy));
    if (e->ModelLetter()) {
      EXPECT_FALSE(e->ModelLetter()->active);
    }
    // The vehicle restarted clear of every object and the model.
    TPoint p = Point(vehicle->position.Left, vehicle->position.Top);
    std::vector<TRect> all{modelRect};
    for (int k = 0; k < 8; ++k) all.push_back(e->ObjectRect(k));
    StartRule pixels;
    pixels.scaledVehicle = false;
    EXPECT_TRUE(StartPointFree(p.x, p.y, e->PlayArea(), *vehicle, all, pixels));
    VehicleAgainst(modelRect);
    EXPECT_EQ(e->TestMove(0, 0).kind, 0);
    // The line on the road starts again at its first place.
    e->Choose(7, false);
    EXPECT_EQ(e->ObjectRect(7).Left, onRoad.Left);
  }
}

// The start point keeps clear of every object and of the model, in pixels.
TEST_F(ModelMatching, StartPointClearOfObjectsAndModel) {
  auto e = MakeLayout("S1721", 4, 41);
  ASSERT_TRUE(e);
  std::vector<TRect> all{e->ModelLetter()->screenRect};
  for (int k = 0; k < 8; ++k) all.push_back(e->ObjectRect(k));
  StartRule pixels;
  pixels.scaledVehicle = false;
  for (int n = 0; n < 200; ++n) {
    TPoint p = e->StartPosition(vehicle.get());
    ASSERT_TRUE(StartPointFree(p.x, p.y, e->PlayArea(), *vehicle, all, pixels)) << p.x << "," << p.y;
  }
}

// Leaving disables every widget, the model included; objects found before and after a return
// line up without a gap; the instruction is the layout's own.
TEST_F(ModelMatching, LeaveAndComeBack) {
  for (const char* id : kLayouts) {
    SCOPED_TRACE(id);
    auto e = MakeLayout(id, 4, 51);
    ASSERT_TRUE(e);
    Present(*e);
    e->Choose(4, false);
    const int next = e->RoadPlace().x;
    e->Leave(vehicle.get());
    TImage* model = e->ModelCard() ? static_cast<TImage*>(e->ModelCard()) : static_cast<TImage*>(e->ModelLetter());
    EXPECT_FALSE(model->Enabled);
    EXPECT_FALSE(e->TaskSymbol()->Enabled);
    for (int k = 0; k < 8; ++k) EXPECT_FALSE(Object(*e, k)->Enabled) << k;
    EXPECT_FALSE(e->Stat().Running());
    PlaceVehicle(500, 100);
    e->Revisit(&backgroundBitmap, &displayBitmap, vehicle.get(), &sceneBitmap);
    EXPECT_TRUE(model->Enabled);
    EXPECT_TRUE(e->TaskSymbol()->Enabled);
    for (int k = 0; k < 8; ++k) EXPECT_TRUE(Object(*e, k)->Enabled) << k;
    // The road and the found object drawn again where they were.
    const TRect r = e->ObjectRect(4);
    TBitmap* picture = e->CardCount() ? e->Card(4)->Picture() : e->Letter(4)->Picture();
    EXPECT_EQ(display()->Pixel(r.Left + r.Width() / 2, r.Top + r.Height() / 2),
              picture->Canvas()->Pixel(r.Width() / 2, r.Height() / 2));
    EXPECT_EQ(e->RoadPlace().x, next);
    e->Choose(5, false);
    EXPECT_EQ(e->ObjectRect(5).Left, next);

    QuietSounds();
    e->PlayInstruction(nullptr);
    auto records = platform::test::SoundRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].file, std::string("Data\\Res\\Snd\\Pol\\") + id + ".snd");
    EXPECT_EQ(records[0].outcome, platform::test::SoundOutcome::Played);
  }
}

// A click on the model plays the instruction; a double click on it starts a new try.
TEST_F(ModelMatching, ModelHandlers) {
  auto e = MakeLayout("S171", 4, 61);
  ASSERT_TRUE(e);
  Present(*e);
  ASSERT_TRUE(e->ModelCard()->OnClick);
  ASSERT_TRUE(e->ModelCard()->OnDblClick);
  QuietSounds();
  e->ModelCard()->OnClick(e->ModelCard());
  ASSERT_EQ(platform::test::SoundRecords().size(), 1u);
  EXPECT_EQ(platform::test::SoundRecords()[0].file, "Data\\Res\\Snd\\Pol\\S171.snd");
  e->ModelCard()->OnDblClick(e->ModelCard());
  EXPECT_EQ(e->Stat().TryCount(), 2);
  e->TaskSymbol()->OnDblClick(e->TaskSymbol());
  EXPECT_EQ(e->Stat().TryCount(), 3);
}

// At 800x600 the layout values scale: placement margin, road place, the spacing on the road.
TEST_F(ModelMatching, SmallScreen) {
  Close();
  Open(800, 600);
  auto e = MakeLayout("S1722", 4, 71);
  ASSERT_TRUE(e);
  Present(*e);
  const double s = ScreenScale;
  for (int k = 0; k < 8; ++k) {
    EXPECT_LT(e->ObjectRect(k).Left, e->PlayArea().Right - 100 * s);
    EXPECT_LT(e->ObjectRect(k).Top, e->PlayArea().Bottom - 100 * s);
  }
  const int x = e->RoadPlace().x;
  e->Choose(4, false);
  e->Choose(5, false);
  EXPECT_EQ(e->ObjectRect(5).Left, int(x + e->ObjectRect(4).Width() + 10 * s));
}

}  // namespace
