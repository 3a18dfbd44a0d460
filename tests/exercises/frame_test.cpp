// The exercise frame's services: background variants, the play area, set-up, leave and revisit,
// the cross-fade and the spoken instruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board.h"
#include "platform/headless/records.h"
#include "platform/headless/testapi.h"
#include "platform/win/paths.h"
#include "exercises/_cstat.h"
#include "widgets/_cblad.h"
#include "widgets/_cgraf.h"
#include "widgets/_ckarta.h"
#include "widgets/_cslowo.h"
#include "widgets/_losowanie.h"

namespace {

using exercisetest::Board;

// The smallest exercise: records what the frame calls, and draws a mark for its road and objects.
class Probe : public CSuperSchemat {
public:
  // Without a settings argument the base class falls back to its defaults, which the settings test
  // expects to be mask 4 and level 1.
  Probe(Board*, TCanvas* d, TCanvas* b, TCanvas* s, CLudek* v, CExerciseOwner* o)
      : CSuperSchemat(d, b, s, v, o) {}
  Probe(TCanvas* d, TCanvas* b, TCanvas* s, CLudek* v, CWybor w, CExerciseOwner* o)
      : CSuperSchemat(d, b, s, v, w, o) {}
  void SetEnabled(bool e) override { calls.push_back(e ? "enable" : "disable"); }
  // Counted apart from calls, so a restart cannot disturb the tests that compare the exact call
  // order.
  void Restart() override { ++restarts; }
  void Show() override { calls.push_back("show"); }
  void DrawRoad() override { calls.push_back("road"); }
  void Begin() override {}
  void Hint() override {}
  TestMoveResult TestMove(int, int) override { return {}; }
  HitTestResult HitTest() override { return {}; }
  bool Choose(int, bool) override { return false; }
  TPoint StartPosition(CLudek*) override { return {}; }

  void SetIdentifier(const char* id) { identifier = id; }
  void SetSolved(bool s) { solved = s; }
  // The symbol goes first because the card's place is measured from the symbol's corner. The row
  // picks the word on the card: 5 gives "gruszka".
  void BuildSymbolAndCard(int row) {
    BuildTaskSymbol("sluch");
    card = BuildPictureCard(row);
  }
  bool OnCard() const { return VehicleOnCard(card.get()); }
  std::vector<std::string> calls;
  std::unique_ptr<CKarta> card;
  int restarts = 0;
};

class Frame : public Board {
protected:
  // The probe holds raw pointers into the board, so it has to die before the next Close. Tests
  // that reopen the board therefore make their probe inside the loop body.
  std::unique_ptr<Probe> MakeProbe() {
    return std::make_unique<Probe>(this, display(), background(), scene(), vehicle.get(), owner.get());
  }
  void Fill(TCanvas* c, const TRect& r, TColor colour) {
    c->Brush->Color = colour;
    c->FillRect(r);
  }
};

// The variant is kept outside the frames: each probe here dies at the end of its statement, yet
// the next one continues the same block of three.
TEST_F(Frame, BackgroundStaysForThreeExercisesThenChanges) {
  RandomSeed(99);
  std::vector<int> v;
  for (int i = 0; i < 16; ++i) v.push_back(MakeProbe()->BackgroundVariant());
  for (int x : v) {
    EXPECT_GE(x, 1);
    EXPECT_LE(x, 3);
  }
  // Earlier frames of the run may have used part of a block: find where a new one starts.
  size_t start = 1;
  while (start < 3 && v[start] == v[start - 1]) ++start;
  // Three equal values at the front are a whole block, so it starts at 0. For A A B B B the search
  // stops at 2, for A B B B at 1.
  if (start == 3) start = 0;
  // The bound keeps v[i + 3] inside the 16 values. From start 0 this compares five pairs of
  // neighbouring blocks, from 1 or 2 four.
  for (size_t i = start; i + 3 < v.size(); i += 3) {
    EXPECT_EQ(v[i], v[i + 1]) << i;
    EXPECT_EQ(v[i], v[i + 2]) << i;
    EXPECT_NE(v[i], v[i + 3]) << i;
  }
}

// The small area is the large one times 800/1024 with fractions cut off: 35 gives 27.3 and so 27,
// 920 gives 718.75 and so 718, 650 gives 507.8 and so 507.
TEST_F(Frame, PlayAreaAtBothSizes) {
  EXPECT_EQ(MakeProbe()->PlayArea(), Rect(35, 35, 920, 650));
  Close();
  Open(800, 600);
  EXPECT_EQ(MakeProbe()->PlayArea(), Rect(27, 27, 718, 507));
}

TEST_F(Frame, SettingsDefaultOrCopied) {
  auto plain = MakeProbe();
  EXPECT_EQ(plain->Settings().Mask(), 4);
  EXPECT_EQ(plain->Settings().Level(), 1);
  // Of the three numbers the second is read back as the level and the third as the mask.
  Probe given(display(), background(), scene(), vehicle.get(), CWybor(2, 4, 5), owner.get());
  EXPECT_EQ(given.Settings().Mask(), 5);
  EXPECT_EQ(given.Settings().Level(), 4);
  // The first try is counted and its clock runs from construction on, before any Prepare.
  EXPECT_EQ(given.Stat().TryCount(), 1);
  EXPECT_TRUE(given.Stat().Running());
}

TEST_F(Frame, PrepareLaysTheBoardThenRoadObjectsAndScore) {
  for (auto size : {exercisetest::ScreenSize{1024, 768}, exercisetest::ScreenSize{800, 600}}) {
    Close();
    Open(size.width, size.height);
    auto p = MakeProbe();
    TJPEGImage jpegFile;
    // The file depends on the variant this very probe drew and on the screen size, so the expected
    // picture must be chosen after the probe is made.
    jpegFile.LoadFromFile(std::string("Data/Res/t") + std::to_string(p->BackgroundVariant()) +
                          (size.width == 800 ? "_s" : "_b") + ".xji");
    TBitmap jpeg;
    jpeg.Assign(&jpegFile);
    // Shrunk to one pixel so that the width check below proves that Prepare sizes the bitmap
    // itself.
    backgroundBitmap.SetSize(1, 1);
    TRect area = p->Prepare(&backgroundBitmap, &displayBitmap, &sceneBitmap);
    EXPECT_EQ(area, p->PlayArea());
    EXPECT_EQ(backgroundBitmap.Width(), jpeg.Width());
    EXPECT_EQ(displayBitmap.Width(), jpeg.Width());
    EXPECT_EQ(sceneBitmap.Height(), jpeg.Height());
    // A point near the first corner, one in the upper middle and the very last pixel show that the
    // picture covers the whole board.
    for (TPoint q : {Point(5, 5), Point(size.width / 2, size.height / 3), Point(size.width - 1, size.height - 1)}) {
      EXPECT_EQ(display()->Pixel(q.x, q.y), jpeg.Canvas()->Pixel(q.x, q.y));
      EXPECT_EQ(scene()->Pixel(q.x, q.y), background()->Pixel(q.x, q.y));
    }
    EXPECT_EQ(p->calls, (std::vector<std::string>{"road", "show"}));
    // One draw is expected at both sizes, so the count has to start anew with each Open.
    EXPECT_EQ(owner->scoreDraws, 1);
    EXPECT_TRUE(p->Stat().Running());
  }
}

TEST_F(Frame, PrepareAndRevisitWithoutTheBoardPictureFailWithCodeOne) {
  auto p = MakeProbe();
  // An empty list leaves no data file to be found while this object lives, so the board picture
  // cannot load.
  exercisetest::PartialData data({});
  for (int which = 0; which < 2; ++which) {
    try {
      if (which == 0)
        p->Prepare(&backgroundBitmap, &displayBitmap, &sceneBitmap);
      else
        p->Revisit(&backgroundBitmap, &displayBitmap, vehicle.get(), &sceneBitmap);
      // Reached only when the call returned normally, which means the expected exception did not
      // come.
      ADD_FAILURE() << which;
    } catch (CBlad& e) {
      EXPECT_EQ(e.Code(), 1);
      EXPECT_EQ(std::string(e.Text()), kMissingDataText);
    }
  }
  // The picture has to load before controls, road or objects are touched, so a failed call leaves
  // no half-drawn exercise behind.
  EXPECT_TRUE(p->calls.empty());
}

TEST_F(Frame, LeaveAndRevisitKeepTheVehiclePosition) {
  auto p = MakeProbe();
  p->Prepare(&backgroundBitmap, &displayBitmap, &sceneBitmap);
  PlaceVehicle(321, 234);
  // Taken by value, because the vehicle's own rectangle changes with the next PlaceVehicle.
  const TRect left = vehicle->position;
  // Drops the "road" and "show" of Prepare, so that the list below holds just what Leave and
  // Revisit cause.
  p->calls.clear();
  p->Leave(vehicle.get());
  EXPECT_FALSE(p->Stat().Running());
  PlaceVehicle(600, 100);  // another exercise moved it
  TRect area = p->Revisit(&backgroundBitmap, &displayBitmap, vehicle.get(), &sceneBitmap);
  EXPECT_EQ(area, p->PlayArea());
  EXPECT_EQ(vehicle->position, left);
  EXPECT_EQ(p->calls, (std::vector<std::string>{"disable", "enable", "road", "show"}));
  EXPECT_TRUE(p->Stat().Running());
  // One draw comes from Prepare and one from Revisit; Leave adds none.
  EXPECT_EQ(owner->scoreDraws, 2);

  // A solved exercise comes back with its clock stopped.
  p->Leave(vehicle.get());
  p->SetSolved(true);
  p->Revisit(&backgroundBitmap, &displayBitmap, vehicle.get(), &sceneBitmap);
  EXPECT_FALSE(p->Stat().Running());
}

TEST_F(Frame, CrossFadeBetweenEqualColoursChangesNothing) {
  auto p = MakeProbe();
  const TColor board = RGB(90, 140, 60);
  for (TCanvas* c : {display(), background(), scene()}) Fill(c, Rect(0, 0, 1024, 768), board);
  // Well away from both places, so the vehicle's picture cannot mix with the pixels under test.
  PlaceVehicle(900, 650);
  vehicle->Draw();
  // An object the colour of the board.
  const TRect from = Rect(100, 100, 180, 180), to = Rect(400, 600, 480, 680);
  std::vector<TColor> seen;
  // The hook runs once per round of the fade. Two pixels in each of 40 rounds make the 80 values
  // expected below.
  SetGameScreen([&] { seen.push_back(display()->Pixel(140, 140)); seen.push_back(display()->Pixel(440, 640)); });
  p->CrossFade(from, to);
  EXPECT_EQ(seen.size(), 80u);
  for (TColor c : seen) EXPECT_EQ(c, board);
  for (TCanvas* c : {display(), scene()})
    for (TPoint q : {Point(100, 100), Point(179, 179), Point(400, 600), Point(479, 679)})
      EXPECT_EQ(c->Pixel(q.x, q.y), board);
}

TEST_F(Frame, CrossFadeLeavesTheObjectAtItsNewPlaceAndTheCleanBoardAtTheOld) {
  auto p = MakeProbe();
  const TColor board = RGB(0, 0, 0), road = RGB(200, 200, 200), object = RGB(255, 10, 128);
  // The background keeps the bare board, without object or road. That is what must show at the old
  // place once the object has gone.
  for (TCanvas* c : {display(), background(), scene()}) Fill(c, Rect(0, 0, 1024, 768), board);
  const TRect from = Rect(100, 100, 180, 180), to = Rect(400, 600, 480, 680);
  for (TCanvas* c : {display(), scene()}) {
    Fill(c, from, object);
    Fill(c, to, road);  // the new place shows the road
  }
  PlaceVehicle(900, 650);
  std::vector<TColor> atTo;
  SetGameScreen([&] { atTo.push_back(display()->Pixel(440, 640)); });
  const double start = platform::NowMs();
  p->CrossFade(from, to);
  const double took = platform::ToRealMs(platform::NowMs() - start) * 50;
  // An assertion that ends the test, since the lines below index rounds 0 and 39.
  ASSERT_EQ(atTo.size(), 40u);
  // 4 levels a round toward the object: red 200 -> 255 (done), blue 200 -> 128 (done in 18).
  EXPECT_EQ(GetRValue(atTo[0]), 204);
  EXPECT_EQ(GetBValue(atTo[0]), 196);
  EXPECT_EQ(GetGValue(atTo[39]), 40);  // 200 - 160 after 40 rounds, 10 only after the final copy
  EXPECT_EQ(GetBValue(atTo[39]), 128);
  for (TCanvas* c : {display(), scene()}) {
    EXPECT_EQ(c->Pixel(440, 640), object);
    EXPECT_EQ(c->Pixel(479, 679), object);
    EXPECT_EQ(c->Pixel(140, 140), board);
  }
  // The fade must leave the background alone: later redraws would otherwise find the object
  // painted into the clean board.
  EXPECT_EQ(background()->Pixel(440, 640), board);
  // 39 waits of 20 ms (the first round does not wait), in layer time.
  EXPECT_GT(took, 39 * 20 * 0.9);
}

TEST_F(Frame, CrossFadeBetweenPlacesOfDifferentSizesStaysInsideItsPictures) {
  auto p = MakeProbe();
  PlaceVehicle(900, 650);
  // Not a call the exercises make; it must still touch only the two places.
  const TRect from = Rect(100, 100, 180, 180), to = Rect(400, 600, 433, 621);
  for (TCanvas* c : {display(), background(), scene()}) Fill(c, Rect(0, 0, 1024, 768), clBlack);
  Fill(scene(), from, clWhite);
  // Faded both ways, so the 80 by 80 place serves once as the source and once as the target of the
  // 33 by 21 one.
  p->CrossFade(from, to);
  p->CrossFade(to, from);
  EXPECT_EQ(scene()->Pixel(99, 99), clBlack);
  EXPECT_EQ(scene()->Pixel(434, 622), clBlack);
}

TEST_F(Frame, PictureCardLiesHiddenOverTheTaskSymbolAndBlocksTheVehicle) {
  for (auto size : {exercisetest::ScreenSize{1024, 768}, exercisetest::ScreenSize{800, 600}}) {
    Close();
    Open(size.width, size.height);
    auto p = MakeProbe();
    p->BuildSymbolAndCard(5);
    const CGraf* symbol = p->TaskSymbol();
    ASSERT_TRUE(symbol && p->card);
    EXPECT_EQ(std::string(p->card->Word().word), "gruszka");
    EXPECT_FALSE(p->card->Visible);
    EXPECT_FALSE(p->card->frameState);
    // 15 pixels at full size; at 800 by 600, 11.7 is cut to 11.
    const int d = int(15 * ScreenScale);
    EXPECT_EQ(p->card->screenRect.Left, symbol->Left + d);
    EXPECT_EQ(p->card->screenRect.Top, symbol->Top + d);
    // Hidden or shown, a vehicle on the card is on it; beside it, not.
    const TRect r = p->card->screenRect;
    // The vehicle's left half overlaps the card. The card is still hidden here, so the test must
    // go by its rectangle and not by Visible.
    PlaceVehicle(r.Right - vehicle->Width() / 2, r.Top);
    EXPECT_TRUE(p->OnCard());
    // Clear by 20 pixels on both axes: right of the card, and with the vehicle's lower edge above
    // the card's top.
    PlaceVehicle(r.Right + 20, r.Top - vehicle->Height() - 20);
    EXPECT_FALSE(p->OnCard());
  }
}

TEST_F(Frame, PictureCardClickPlaysTheInstructionDoubleClickRestarts) {
  auto p = MakeProbe();
  p->SetIdentifier("S9");
  p->BuildSymbolAndCard(5);
  // The card is built hidden and has to be shown before it can take mouse clicks.
  p->card->Visible = true;
  Application->MainForm = owner.get();
  owner->Show();
  // Lets the window finish showing before the card's centre is turned into desktop coordinates.
  platform::test::RunPending();
  const TRect r = p->card->screenRect;
  const TPoint at = platform::test::ToDesktop(owner.get(), r.Left + r.Width() / 2, r.Top + r.Height() / 2);
  // Silences and forgets earlier sounds, so the one record checked below must come from the click.
  platform::test::StopSound();
  platform::test::ClearRecords();
  platform::test::LeftClick(at.x, at.y);
  platform::test::RunPending();
  auto sounds = platform::test::SoundRecords();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].file, "Data\\Res\\Snd\\Pol\\S9.snd");
  // Lets time pass so that the single click is not taken together with the pair that follows.
  platform::test::RunFor(600);
  platform::test::DoubleClick(at.x, at.y);
  platform::test::RunPending();
  // Exactly one over both steps, so the single click must not have restarted the exercise.
  EXPECT_EQ(p->restarts, 1);
  owner->Hide();
  // The form belongs to the fixture, so the application must not keep pointing at it after the
  // test.
  Application->MainForm = nullptr;
}

TEST_F(Frame, InstructionPlaysTheFileOfTheIdentifierOnce) {
  auto p = MakeProbe();
  p->SetIdentifier("S3_4a");
  platform::test::StopSound();
  platform::test::ClearRecords();
  p->PlayInstruction(nullptr);
  auto records = platform::test::SoundRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].file, "Data\\Res\\Snd\\Pol\\S3_4a.snd");
  // The record alone shows the name that was asked for; this shows that the data set really has
  // the file.
  EXPECT_TRUE(FileExists(records[0].file));

  // A missing instruction plays nothing and raises nothing.
  p->SetIdentifier("S99");
  platform::test::StopSound();
  platform::test::ClearRecords();
  p->PlayInstruction(nullptr);
  EXPECT_TRUE(platform::test::SoundRecords().empty());
}

}  // namespace
