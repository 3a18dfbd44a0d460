// The results screen: its picture, its labels laid out for the screen, the four sums, and Esc.
#include <gtest/gtest.h>

#include <memory>

#include "Wynik.h"
#include "_cblad.h"
#include "_cwynik.h"
#include "game.h"

namespace {

// Checks the results screen built over an open game. Each test brings the game into some state,
// mostly through its first exercise, then constructs TfmWynik, whose labels and layout are ready
// to read once the constructor returns. The layout depends on the screen size measured beforehand,
// and a constructor that fails must leave no component behind in the game.
TEST_F(GameTest, ResultsOfAGameStoppedAtOnce) {
  Open();
  TfmWynik w(game.get());
  EXPECT_EQ(w.LPunkty->Caption, AnsiString("Punkty:"));
  EXPECT_EQ(w.LNieRoz->Caption, AnsiString("Nierozwiązane:"));
  EXPECT_EQ(w.LPomoc->Caption, AnsiString("Podpowiedzi:"));
  EXPECT_EQ(w.LNieRozp->Caption, AnsiString("Nierozpoczęte:"));
  EXPECT_EQ(w.LWPunkty->Caption, AnsiString("0"));
  // An exercise that is open but not solved already counts here; with the four not started below
  // it makes up the five slots.
  EXPECT_EQ(w.LWNieRoz->Caption, AnsiString("1"));
  EXPECT_EQ(w.LWPomoc->Caption, AnsiString("0"));
  EXPECT_EQ(w.LWNieRozp->Caption, AnsiString("4"));
  EXPECT_EQ(w.Caption, AnsiString("Zelmira Cz.I Demo"));
}

TEST_F(GameTest, ResultsCountWhatWasPlayed) {
  Open();
  TestExercise* e = game->First();
  e->Stat().IncHints();
  e->SetSolved(true);
  // Restart closes the solved try and opens a new one, so the hint and the solution that follow
  // are booked separately: two points and 1 + 1 hints.
  e->Restart();
  e->Stat().IncHints();
  e->SetSolved(true);
  TfmWynik w(game.get());
  EXPECT_EQ(w.LWPunkty->Caption, AnsiString("2"));
  EXPECT_EQ(w.LWNieRoz->Caption, AnsiString("0"));
  EXPECT_EQ(w.LWPomoc->Caption, AnsiString("2"));
  EXPECT_EQ(w.LWNieRozp->Caption, AnsiString("4"));
}

TEST_F(GameTest, ResultsLayoutAtBothSizes) {
  // The second row is the first times 0.78125, cut to whole numbers: 440 gives 343.75 and so 343,
  // font 25 gives 19.53 and so 19.
  struct Case {
    int w, h;
    const char* picture;
    int font, left, top, valueLeft, buttonLeft, buttonTop;
  } cases[] = {
      {1024, 768, "Data/Intf/wyn_b.xji", 25, 240, 100, 440, 500, 338},
      {800, 600, "Data/Intf/wyn_s.xji", 19, 187, 78, 343, 390, 264},
  };
  for (const Case& c : cases) {
    // The size must be set before Open, because the game and the results screen are laid out for
    // it.
    UseScreen(c.w, c.h);
    Open();
    TJPEGImage picture;
    picture.LoadFromFile(c.picture);
    auto owned = std::make_unique<TfmWynik>(game.get());
    TfmWynik& w = *owned;
    EXPECT_EQ(w.ClientWidth, picture.Width());
    EXPECT_EQ(w.ClientHeight, picture.Height());
    EXPECT_EQ(w.StopButton()->Left, c.buttonLeft);
    EXPECT_EQ(w.StopButton()->Top, c.buttonTop);
    EXPECT_EQ(w.LPunkty->Left, c.left);
    EXPECT_EQ(w.LPunkty->Top, c.top);
    EXPECT_EQ(w.LWPunkty->Left, c.valueLeft);
    EXPECT_EQ(w.LWPunkty->Top, c.top);
    TLabel* captions[] = {w.LPunkty, w.LNieRoz, w.LPomoc, w.LNieRozp};
    TLabel* values[] = {w.LWPunkty, w.LWNieRoz, w.LWPomoc, w.LWNieRozp};
    for (int i = 0; i < 4; ++i) {
      for (TLabel* l : {captions[i], values[i]}) {
        EXPECT_EQ(int(l->Font->Size), c.font);
        EXPECT_EQ(l->Font->Color, clNavy);
        EXPECT_EQ(l->Font->Name, AnsiString("Tahoma"));
        EXPECT_TRUE(l->Transparent);
      }
      // Right edges aligned to the first caption, values in one column beside their captions.
      EXPECT_EQ(captions[i]->Left + captions[i]->Width, w.LPunkty->Left + w.LPunkty->Width) << i;
      EXPECT_EQ(values[i]->Top, captions[i]->Top) << i;
      EXPECT_EQ(values[i]->Left, c.valueLeft) << i;
      if (i > 0) {
        TLabel* above = captions[i - 1];
        EXPECT_EQ(captions[i]->Top, int(above->Top + above->Height + 10 * ScreenScale)) << i;
      }
    }
    // The results screen goes first: the game is its owner, and destroying the game before it
    // would delete it a second time through owned.
    owned.reset();
    game.reset();
  }
}

TEST_F(GameTest, ResultsCloseOnEsc) {
  Open();
  TfmWynik w(game.get());
  // ShowModal does not return until the screen closes, so the key has to be waiting in the queue
  // beforehand.
  pt::KeyTap(VK_ESCAPE);
  w.ShowModal();
  EXPECT_FALSE(w.Showing());
}

TEST_F(GameTest, ResultsWithoutTheirPictureAreMissingData) {
  Open();
  int before = game->ComponentCount();
  // Taken away only after Open, so that the game itself starts with full data and the failure
  // belongs to the results screen.
  DataWithout data({"Intf/wyn_b.xji"});
  try {
    TfmWynik w(game.get());
    FAIL() << "built";
  } catch (const CBlad& e) {
    EXPECT_EQ(e.Code(), 1);
    EXPECT_STREQ(e.Text().c_str(), kMissingDataText);
  }
  EXPECT_EQ(game->ComponentCount(), before);  // nothing of it stays with the game
}

}  // namespace
