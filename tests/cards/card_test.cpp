// The word card with the generated pictures: building, drawing, frames and their rectangles,
// erasing, moving, speaking, the right-click enlargement, and its failures.
#include "board.h"

#include "_cblad.h"
#include "_ckarta.h"
#include "_cpow.h"
#include "_cslowo.h"
#include "platform/win/sound.h"

namespace {

using namespace board;

// Drives CKarta on the shared board and checks it by reading pixels back from the display and
// scene surfaces, which differ in colour so that a missed or misplaced draw shows. Cards come
// mostly from Make, which looks the word up in WordTable and hangs the card on the board's form.
// The live count and the four frame pictures are static and outlast single cards, so the fixture
// checks the one and empties the other before each test. The failure and silence tests use
// pictures written to a scratch directory instead.
const char* const kNormal = "Data//Res//Kar//Nor//";

// Hands out a reference into WordTable itself. An unknown word throws, which fails the test at
// once instead of building a card from a wrong entry.
const CSlowo& Word(const char* text) {
  for (const CSlowo& w : WordTable)
    if (w.word == text) return w;
  throw std::runtime_error(text);
}

class Card : public Board {
protected:
  void SetUp() override {
    Board::SetUp();
    // The count rests at 1 with no card alive, so one card makes it 2. The check also catches a
    // card left over from an earlier test, since many tests do not delete theirs.
    ASSERT_EQ(CKarta::LiveCount, 1);
    // Frames already loaded are kept, so without this the small-set test could meet the large
    // frames of an earlier test.
    for (auto& f : CKarta::Frames) f.reset();  // as at the start of a run
  }
  CKarta* Make(int x, int y, const char* word = "apteczka", bool active = true, const char* dir = kNormal) {
    return new CKarta(x, y, display->Canvas(), background->Canvas(), scene->Canvas(), Word(word), dir, form, false,
                      active);
  }
  // The frame's own colour, at its top-left corner.
  static TColor FrameColour(int state) { return CKarta::Frames[state - 1]->Canvas()->Pixel(0, 0); }
};

TEST_F(Card, IsBuiltFromItsPictureAndDrawsItIntoDisplayAndScene) {
  CKarta* c = Make(100, 200);
  EXPECT_EQ(CKarta::LiveCount, 2);
  ASSERT_EQ(c->Width, 90);  // apteczka_b.xji
  ASSERT_EQ(c->Height, 90);
  EXPECT_EQ(c->Left, 100);
  EXPECT_EQ(c->Top, 200);
  EXPECT_TRUE(c->Visible);
  EXPECT_EQ(c->GetParent(), form);
  EXPECT_EQ(c->screenRect, Rect(100, 200, 190, 290));
  EXPECT_EQ(c->sourceRect, Rect(0, 0, 90, 90));
  EXPECT_EQ(c->frameState, FrameNone);
  for (auto& f : CKarta::Frames) EXPECT_NE(f, nullptr);

  TBitmap* p = c->Picture();
  EXPECT_EQ(Display(150, 250), kDisplay);  // drawn only when asked
  c->Draw();
  for (auto [x, y] : {std::pair{0, 0}, {45, 45}, {89, 89}, {10, 70}}) {
    EXPECT_EQ(Display(100 + x, 200 + y), p->Canvas()->Pixel(x, y));
    EXPECT_EQ(Scene(100 + x, 200 + y), p->Canvas()->Pixel(x, y));
  }
  // Right and bottom edges are exclusive: a 90-wide card at 100 covers columns 100 to 189, so 99
  // and 190 must keep the display's colour.
  EXPECT_EQ(Display(99, 200), kDisplay);
  EXPECT_EQ(Display(190, 289), kDisplay);

  delete c;
  EXPECT_EQ(CKarta::LiveCount, 1);
}

TEST_F(Card, TakesTheSmallPictureAtTheSmallSet) {
  // The mode must be set before the card is built, because the constructor picks the picture size
  // and loads the frames.
  SetMode(1);
  CKarta* c = Make(0, 0);
  EXPECT_EQ(c->Width, 70);  // apteczka_s.xji
  EXPECT_EQ(CKarta::Frames[1]->Width(), 78);  // ramka_green_s
}

TEST_F(Card, FrameRectangleIsCentredAndTruncated) {
  struct Case {
    int cardW, frameW, left, right;
  } cases[] = {
      {100, 120, 90, 210},   // 10 on each side
      {100, 121, 90, 210},   // 10.5 truncated
      {100, 100, 100, 200},  // same size
      {100, 99, 100, 200},   // -0.5 truncated toward zero
      {100, 97, 101, 199},   // smaller frame: inside
  };
  for (const Case& c : cases) {
    // The margin is half the difference of the sizes, truncated toward zero. For 97 around 100 it
    // is -1.5, cut to -1, so the left edge moves in from 100 to 101 and the right from 200 to 199.
    TRect r = CKarta::FrameRectFor(Rect(100, 50, 100 + c.cardW, 50 + c.cardW), c.frameW, c.frameW);
    // Card and frame are square, so the vertical edges take the same margins: left 90 is 10
    // outside, which gives top 40 and bottom 160.
    EXPECT_EQ(r, Rect(c.left, 50 - (100 - c.left), c.right, 50 + c.cardW + (c.right - 100 - c.cardW)))
        << c.cardW << " in " << c.frameW;
  }
  CKarta* card = Make(300, 100);
  card->ShowFrame(FrameGreen);
  EXPECT_EQ(card->frameRect, Rect(295, 95, 395, 195));  // 100 x 100 frame around 90 x 90
  EXPECT_EQ(card->frameSourceRect, Rect(0, 0, 100, 100));
  // Moving returns the card's new rectangle and carries the frame along with the same margin of 5.
  EXPECT_EQ(card->MoveTo(10, 20), Rect(10, 20, 100, 110));
  EXPECT_EQ(card->frameRect, Rect(5, 15, 105, 115));
  EXPECT_EQ(card->Left, 10);
  EXPECT_EQ(card->Top, 20);
}

TEST_F(Card, ShowFrameDrawsTheLoadedFramesOfStatesOneToFour) {
  CKarta* c = Make(300, 100);
  c->Draw();
  TColor inside = Display(345, 145);
  for (int16_t state : {FrameRed, FrameGreen, FrameYellow, FrameBlue}) {
    c->ShowFrame(state);
    EXPECT_EQ(c->frameState, state);
    EXPECT_EQ(Display(295, 95), FrameColour(state)) << state;   // the ring outside the card
    EXPECT_EQ(Scene(394, 194), FrameColour(state)) << state;
    EXPECT_EQ(Display(345, 145), inside) << state;                // white lets the card through
  }
  EXPECT_NE(FrameColour(FrameRed), FrameColour(FrameGreen));
  // States outside 1 to 4 are ignored: the last valid one, blue, stays both in the field and on
  // the screen.
  for (int16_t state : {int16_t(0), int16_t(5), int16_t(-1)}) {
    c->ShowFrame(state);
    EXPECT_EQ(c->frameState, FrameBlue) << state;
    EXPECT_EQ(Display(295, 95), FrameColour(FrameBlue)) << state;
  }
  // Draw repeats the frame of the state.
  display->Canvas()->Brush->Color = kDisplay;
  display->Canvas()->FillRect(Rect(0, 0, 1024, 768));
  CKarta* other = Make(0, 0, "kosz");
  other->ShowFrame(FrameRed);
  other->MoveTo(600, 300);
  // ShowFrame ran at the old place, so the ring at 595, 295 shows that the frame moved with the
  // card and is kept by its state.
  other->Draw();
  EXPECT_EQ(Display(595, 295), FrameColour(FrameRed));
}

TEST_F(Card, HideFrameOnlyForAnActiveFramedVisibleCard) {
  CKarta* active = Make(100, 100, "kosz", true);
  CKarta* inactive = Make(400, 100, "kosz", false);
  for (CKarta* c : {active, inactive}) {
    c->Draw();
    c->ShowFrame(FrameYellow);
  }
  TColor picture = Display(145, 145);
  inactive->HideFrame();
  EXPECT_EQ(inactive->frameState, FrameYellow);
  EXPECT_EQ(Display(395, 95), FrameColour(FrameYellow));

  // Hiding restores the background over the whole frame, which also covers the card, so the card
  // has to be drawn again afterwards.
  active->HideFrame();
  EXPECT_EQ(active->frameState, FrameNone);
  EXPECT_EQ(Display(95, 95), kBackground);  // the ring: background again
  EXPECT_EQ(Scene(194, 194), kBackground);
  EXPECT_EQ(Display(145, 145), picture);    // the card itself drawn again
  EXPECT_EQ(Scene(100, 100), active->Picture()->Canvas()->Pixel(0, 0));

  active->ShowFrame(FrameRed);
  active->Visible = false;
  active->HideFrame();
  EXPECT_EQ(active->frameState, FrameRed);
}

TEST_F(Card, EraseRestoresTheBackgroundUnderTheCardOnly) {
  CKarta* c = Make(100, 100);
  c->Draw();
  c->ShowFrame(FrameRed);
  c->Erase();
  EXPECT_EQ(Display(100, 100), kBackground);
  EXPECT_EQ(Scene(189, 189), kBackground);
  EXPECT_EQ(Display(95, 95), FrameColour(FrameRed));  // the ring outside the card stays
  EXPECT_EQ(c->frameState, FrameRed);
}

TEST_F(Card, FramesAreLoadedOnceForTheWholeRun) {
  CKarta* a = Make(0, 0);
  TBitmap* frames[4];
  for (int i = 0; i < 4; ++i) frames[i] = CKarta::Frames[i].get();
  delete a;
  EXPECT_EQ(CKarta::LiveCount, 1);
  CKarta* b = Make(0, 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(CKarta::Frames[i].get(), frames[i]) << i;
  // With all four present, neither argument may replace a picture; the pointers would change if
  // one were loaded anew.
  CKarta::LoadFrames(0);
  CKarta::LoadFrames(1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(CKarta::Frames[i].get(), frames[i]) << i;
  // A frame lost is loaded again by the next call that asks for it.
  CKarta::Frames[2].reset();
  CKarta::LoadFrames(0);
  EXPECT_EQ(CKarta::Frames[2], nullptr);
  CKarta::LoadFrames(1);
  ASSERT_NE(CKarta::Frames[2], nullptr);
  EXPECT_TRUE(CKarta::Frames[2]->Transparent);
  EXPECT_EQ(CKarta::Frames[2]->TransparentColor, clWhite);
  delete b;
}

TEST_F(Card, WithoutAFrameTheFrameLiesOnTheCard) {
  CKarta* c = Make(50, 60);
  std::array<std::unique_ptr<TBitmap>, 4> kept;
  // Moving the pictures out imitates frames that could not be loaded. ShowFrame must then leave
  // the state at none and shrink the frame rectangle to the card's own.
  for (int i = 0; i < 4; ++i) kept[i] = std::move(CKarta::Frames[i]);
  c->ShowFrame(FrameGreen);
  EXPECT_EQ(c->frameState, FrameNone);
  EXPECT_EQ(c->frameRect, c->screenRect);
  for (int i = 0; i < 4; ++i) CKarta::Frames[i] = std::move(kept[i]);
}

TEST_F(Card, AMissingOrDamagedPictureFailsWithCodeOne) {
  ScratchDir scratch;
  WritePicture("Pics/good_b.xji", 40, 30, clRed);
  WritePicture("Pics/bad_b.xji", 40, 30, clRed);
  // Cut to 300 bytes, the file still exists but no longer holds a whole picture, so this tests
  // decoding and not just the search for the file.
  std::filesystem::resize_file("Pics/bad_b.xji", 300);
  std::filesystem::create_directories("Pics/empty_b.xji");  // a folder, not a file
  int components = form->ComponentCount();
  for (const char* word : {"missing", "bad", "empty"}) {
    CSlowo w;
    w.word = word;
    try {
      // C++ does not run a class's destructor when its constructor throws, so the constructor
      // itself must leave the count and the form's lists as they were.
      new CKarta(0, 0, display->Canvas(), background->Canvas(), scene->Canvas(), w, "Pics//", form, false, true);
      ADD_FAILURE() << word;
    } catch (CBlad& e) {
      EXPECT_EQ(e.Code(), 1) << word;
      EXPECT_EQ(e.Text(), kMissingDataText);
    }
    EXPECT_EQ(CKarta::LiveCount, 1) << word;
    EXPECT_EQ(form->ComponentCount(), components) << word;
    EXPECT_EQ(form->ControlCount(), components) << word;
  }
  CSlowo w;
  w.word = "good";
  CKarta* c = new CKarta(0, 0, display->Canvas(), background->Canvas(), scene->Canvas(), w, "Pics//", form, false, true);
  EXPECT_EQ(c->Width, 40);
  EXPECT_EQ(CKarta::LiveCount, 2);
}

TEST_F(Card, SpeaksItsWordAndWaitsForIt) {
  // Speak waits for the end of the recording; the faster clock keeps that wait short.
  pt::SetTimeScale(20);
  CKarta* c = Make(0, 0, "kosz");
  EXPECT_TRUE(c->Speak());
  auto records = pt::SoundRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].file, "Data\\Res\\Snd\\kosz.snd");
  // Without SND_ASYNC the call returns only after the sound ends, and SND_NOSTOP keeps it from
  // cutting off a sound already playing.
  EXPECT_EQ(records[0].flags & SND_ASYNC, 0u);
  EXPECT_NE(records[0].flags & SND_NOSTOP, 0u);
  EXPECT_FALSE(pt::SoundPlaying());  // it returned after the end

  // A word without its recording says nothing.
  pt::ClearRecords();
  ScratchDir scratch;
  WritePicture("Pics/cicho_b.xji", 20, 20, clRed);
  CSlowo quiet;
  quiet.word = "cicho";
  CKarta* q = new CKarta(0, 0, display->Canvas(), background->Canvas(), scene->Canvas(), quiet, "Pics//", form, false,
                         true);
  // The result is false and no sound record appears, so the absence is noticed before anything is
  // played.
  EXPECT_FALSE(q->Speak());
  EXPECT_TRUE(pt::SoundRecords().empty());
}

}  // namespace
