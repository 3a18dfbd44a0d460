// The score: the sums over a game's exercises, and the digits drawn over the score button.
#include <gtest/gtest.h>

#include <memory>

#include "_cwynik.h"
#include "_cblad.h"
#include "support.h"

namespace {

// Checks CWynik's sums and its drawing against exercises whose tries are set up by hand. Add fills
// `slots`, which CWynik reads through a pointer, and a null slot stands for an exercise not
// started. DrawScore paints on `display`, where DigitAt compares the result pixel by pixel with
// the picture files that Digit loads.
class Score : public ::testing::Test {
public:
  void SetUp() override {
    UseScreen(1024, 768);
    for (TBitmap* b : {&display, &background, &scene}) b->SetSize(1024, 768);
    // A plain black ground, so that a digit can only be found where DrawScore put it.
    display.Canvas()->Brush->Color = clBlack;
    display.Canvas()->FillRect(Rect(0, 0, 1024, 768));
  }

  // The slot owns the exercise; the pointer returned is good until `slots` is cleared.
  TestExercise* Add() {
    auto* e = new TestExercise(display.Canvas(), background.Canvas(), scene.Canvas(), nullptr, nullptr);
    slots.emplace_back(e);
    return e;
  }

  // Whether the display holds `digit`'s picture from its column `fromColumn` on, at (x, y).
  bool DigitAt(TBitmap& digit, int x, int y, int fromColumn = 0) {
    for (int j = 0; j < digit.Height(); ++j)
      for (int i = fromColumn; i < digit.Width(); ++i)
        if (display.Canvas()->Pixel(x + i, y + j) != digit.Canvas()->Pixel(i, j)) return false;
    return true;
  }

  TBitmap display, background, scene;
  // Declared after the bitmaps and so destroyed before them: the exercises hold their canvases.
  std::vector<std::unique_ptr<CSuperSchemat>> slots;
};

TEST_F(Score, SumsOverTheGame) {
  struct Case {
    const char* what;
    std::function<void(Score&)> build;
    uint16_t points;
    uint32_t unsolved, hints;
    uint16_t notStarted;
  } cases[] = {
      {"stopped at the first exercise without a choice",
       [](Score& s) {
         s.Add();
         for (int i = 0; i < 4; ++i) s.slots.push_back(nullptr);
       },
       0, 1, 0, 4},
      {"solved, restarted, solved again",
       [](Score& s) {
         // Restart after a solution opens a second try and abandons none: two solved tries give 2
         // points and 0 unsolved.
         TestExercise* e = s.Add();
         e->SetSolved(true);
         e->Restart();
         e->SetSolved(true);
       },
       2, 0, 0, 0},
      {"restarted twice without solving",
       [](Score& s) {
         // Two abandoned tries and the open third one make 3 unsolved.
         TestExercise* e = s.Add();
         e->Restart();
         e->Restart();
       },
       0, 3, 0, 0},
      {"several exercises with hints",
       [](Score& s) {
         // Hints add up over all tries: 1 for a, 1 + 2 for b, so 4. The abandoned and the open try
         // of b are the 2 unsolved.
         TestExercise* a = s.Add();
         a->Stat().IncHints();
         a->SetSolved(true);
         TestExercise* b = s.Add();
         b->Stat().IncHints();
         b->Restart();
         b->Stat().IncHints();
         b->Stat().IncHints();
         s.slots.push_back(nullptr);
       },
       1, 2, 4, 1},
  };
  for (const Case& c : cases) {
    // The cases share the fixture, so the exercises of the one before must go first.
    slots.clear();
    c.build(*this);
    CWynik score(&slots, display.Canvas());
    EXPECT_EQ(score.Points(), c.points) << c.what;
    EXPECT_EQ(score.Unsolved(), c.unsolved) << c.what;
    EXPECT_EQ(score.HintsUsed(), c.hints) << c.what;
    EXPECT_EQ(score.NotStarted(), c.notStarted) << c.what;
  }
}

std::unique_ptr<TBitmap> Digit(int d, const char* suffix) {
  auto b = std::make_unique<TBitmap>();
  b->LoadFromFile(AnsiString("Data/Res/Wyncyf/") + IntToStr(d) + suffix + ".xbi");
  return b;
}

TEST_F(Score, OneDigitCentredOverTheButton) {
  Add();
  CWynik score(&slots, display.Canvas());
  score.DrawScore();
  auto zero = Digit(0, "_b");
  EXPECT_TRUE(DigitAt(*zero, 978 - zero->Width() / 2, 438 - zero->Height() / 2));
}

TEST_F(Score, TwoDigitsOverlapAndTheTensAreDrawnLast) {
  TestExercise* e = Add();
  // A new exercise already has one try. Eleven solved tries are closed here and SetSolved solves
  // the twelfth, which gives 12 points.
  for (int i = 0; i < 11; ++i) e->Stat().NextTry(true);
  e->SetSolved(true);
  CWynik score(&slots, display.Canvas());
  ASSERT_EQ(score.Points(), 12);
  score.DrawScore();
  auto one = Digit(1, "_b"), two = Digit(2, "_b");
  // Units from x = 978 - 2, tens ending at the centre, over the first two columns of the units.
  EXPECT_TRUE(DigitAt(*two, 976, 438 - two->Height() / 2, 2));
  // Compared in full, from column 0: units drawn last would cover the end of the tens.
  EXPECT_TRUE(DigitAt(*one, 978 - one->Width(), 438 - one->Height() / 2));
}

TEST_F(Score, FromAHundredOnlyTheLastTwoDigits) {
  TestExercise* e = Add();
  for (int i = 0; i < 104; ++i) e->Stat().NextTry(true);
  e->SetSolved(true);
  CWynik score(&slots, display.Canvas());
  ASSERT_EQ(score.Points(), 105);
  score.DrawScore();
  auto zero = Digit(0, "_b"), five = Digit(5, "_b");
  // 105 leaves 05: the hundreds are dropped, but the zero of the tens is still drawn.
  EXPECT_TRUE(DigitAt(*five, 976, 438 - five->Height() / 2, 2));
  EXPECT_TRUE(DigitAt(*zero, 978 - zero->Width(), 438 - zero->Height() / 2));
}

TEST_F(Score, SmallSetAt800x600) {
  UseScreen(800, 600);
  Add();
  CWynik score(&slots, display.Canvas());
  score.DrawScore();
  auto zero = Digit(0, "_s");
  // The button's middle (978, 438) x 0.78125 = (764.06, 342.19).
  EXPECT_TRUE(DigitAt(*zero, int(764.0625 - zero->Width() / 2), int(342.1875 - zero->Height() / 2)));
}

TEST_F(Score, MissingDigitPictureIsMissingData) {
  Add();
  CWynik score(&slots, display.Canvas());
  // Taken away only after the score object is built, so the error has to come from DrawScore.
  DataWithout data({"Res/Wyncyf/0_b.xbi"});
  try {
    score.DrawScore();
    FAIL() << "no error";
  } catch (const CBlad& e) {
    EXPECT_EQ(e.Code(), 1);
    EXPECT_STREQ(e.Text().c_str(), kMissingDataText);
  }
}

}  // namespace
