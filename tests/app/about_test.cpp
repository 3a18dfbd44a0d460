// The about/help screen on the real forms and buttons: its two pages, the splash it removes in
// start mode, its keys, the two contact lines and a failing constructor.
#include <unistd.h>

#include <memory>

#include "About.h"
#include "Splash.h"
#include "_cblad.h"
#include "_cbutton.h"
#include "_ekran.h"
#include "program.h"
#include "screens.h"

namespace {

class AboutTest : public ScreenTest {
protected:
  // Shows `about` modally while `step` runs inside its loop every 10 ms (layer time); the step
  // returns true when it is done, and the screen then gets Esc.
  void RunModal(TfmAbout* about, std::function<bool(double)> step) {
    Script script([&](double ms) {
      if (Screen->ActiveForm != about) return false;
      if (!step(ms)) return false;
      pt::KeyTap(VK_ESCAPE);
      return true;
    });
    about->ShowModal();
    EXPECT_TRUE(script.Done());
  }
  static bool Shows(TfmAbout* about, bool credits) {
    return about->CreditsPageShown() == credits && about->PageToggle()->Checked() == credits &&
           about->LAbout->GetVisible() == !credits && about->LabelK6->GetVisible() == credits &&
           about->LabelWl1->GetVisible() == credits;
  }
};

// In info mode: the credits page first; the page toggle switches to the help page and back.
TEST_F(AboutTest, InfoModeTogglesBetweenCreditsAndHelp) {
  auto about = std::make_unique<TfmAbout>(Application, false);
  EXPECT_TRUE(Shows(about.get(), true));
  int phase = 0;
  RunModal(about.get(), [&](double) {
    TControl* toggle = about->PageToggle();
    switch (phase++) {
      case 0:
        EXPECT_TRUE(Shows(about.get(), true));
        ClickControl(about.get(), toggle, 400, 40);  // the help tab
        return false;
      case 1:
        EXPECT_TRUE(Shows(about.get(), false));
        EXPECT_EQ(about->LAbout->GetCaption().SubString(1, 19), "Kierowanie pojazdem");
        ClickControl(about.get(), toggle, 100, 40);
        return false;
      default:
        EXPECT_TRUE(Shows(about.get(), true));
        return true;
    }
  });
  EXPECT_EQ(phase, 3);
}

// The help text is the game's own, paragraph by paragraph.
TEST_F(AboutTest, HelpPageText) {
  TfmAbout about(Application, false);
  const std::string text = about.LAbout->GetCaption().str();
  EXPECT_EQ(text.rfind("Kierowanie pojazdem odbywa się za pomocą kursorów (Lewo, Prawo, Góra, Dół).\n\n", 0), 0u);
  EXPECT_NE(text.find("\n\nOdpowiedniki klawiszowe dostępnych akcji:\nPonowne rozpoczęcie zadania - Klawisz N\n"
                      "Przejście do następnego zadania - Klawisz Enter\nPrzejście do poprzedniego zadania - "
                      "Klawisz Backspace\nUzyskanie pomocy - Klawisz P\n\nŻyczymy miłej zabawy!"),
            std::string::npos);
  EXPECT_TRUE(about.LAbout->WordWrap);
  EXPECT_EQ(about.LAbout->Alignment, taCenter);
  EXPECT_EQ(about.LAbout->Font->Color, clWhite);
  // The whole text stands inside the page.
  EXPECT_LE(about.LAbout->Top + about.LAbout->GetHeight(), 700);
}

// In start mode with the splash up: the help page at once, the splash in front of it for two
// seconds, then the splash is gone and the help page stays.
TEST_F(AboutTest, StartModeShowsHelpAndRemovesTheSplashAfterTwoSeconds) {
  fmSplash = new TfmSplash(nullptr);
  fmSplash->Show();
  fmSplash->Repaint();
  auto about = std::make_unique<TfmAbout>(nullptr, true);
  EXPECT_EQ(about->StopButton(), nullptr);
  ASSERT_NE(about->StartButton(), nullptr);
  const int cx = 512, cy = 384;
  double splashGoneAt = -1;
  RunModal(about.get(), [&](double ms) {
    EXPECT_TRUE(Shows(about.get(), false)) << ms;
    bool splashInFront = pt::WindowPixel(cx, cy) != pt::FormPixel(about.get(), cx, cy);
    if (fmSplash) {
      EXPECT_TRUE(splashInFront) << ms;
      return false;
    }
    if (splashGoneAt < 0) splashGoneAt = ms;
    EXPECT_FALSE(splashInFront) << ms;
    return ms > splashGoneAt + 300;
  });
  EXPECT_GE(splashGoneAt, 1990);
  EXPECT_LE(splashGoneAt, 3500);
  EXPECT_EQ(fmSplash, nullptr);
}

// The start button leaves the start-mode screen, as Esc does.
TEST_F(AboutTest, StartButtonCloses) {
  auto about = std::make_unique<TfmAbout>(nullptr, true);
  Script script([&](double) {
    if (Screen->ActiveForm != about.get()) return false;
    ClickControl(about.get(), about->StartButton());
    return true;
  });
  about->ShowModal();
  EXPECT_TRUE(script.Done());
  EXPECT_FALSE(about->GetVisible());
}

// The two contact lines ask the shell to open their fixed targets, nothing else.
TEST_F(AboutTest, ContactLinesOpenTheirFixedTargets) {
  auto about = std::make_unique<TfmAbout>(Application, false);
  int phase = 0;
  RunModal(about.get(), [&](double) {
    switch (phase++) {
      case 0:
        ClickControl(about.get(), about->LabelK6);
        return false;
      case 1:
        ClickControl(about.get(), about->LabelK7);
        return false;
      case 2:
        // Neither the other credits lines nor the page itself open anything.
        ClickControl(about.get(), about->LabelK2);
        ClickControl(about.get(), about->LabelWl1);
        return false;
      default:
        return true;
    }
  });
  auto shell = pt::ShellRecords();
  ASSERT_EQ(shell.size(), 2u);
  EXPECT_EQ(shell[0].verb, "open");
  EXPECT_EQ(shell[0].file, "https://example.org/brisko");
  EXPECT_EQ(shell[0].show, SW_SHOWMAXIMIZED);
  EXPECT_EQ(shell[0].argv, (std::vector<std::string>{"xdg-open", "https://example.org/brisko"}));
  EXPECT_EQ(shell[1].verb, "open");
  EXPECT_EQ(shell[1].file, "mailto:brisko@example.org?subject=Wiadomosc%20z%20Dorvani");
  EXPECT_EQ(shell[1].show, SW_SHOWNORMAL);
  EXPECT_FALSE(shell[0].executed);
  EXPECT_EQ(about->LabelK6->Cursor, crHandPoint);
  EXPECT_EQ(about->LabelK7->Cursor, crHandPoint);
  // The clickable lines lie clear of the page toggle's clickable strip and of the button.
  for (TLabel* link : {about->LabelK6, about->LabelK7}) {
    EXPECT_GE(link->Top, about->PageToggle()->Top + about->PageToggle()->GetHeight());
    EXPECT_LE(link->Left + link->GetWidth(), about->StopButton()->Left);
  }
}

// At 800x600 the small picture set and scaled places.
TEST_F(AboutTest, LayoutAt800x600) {
  UseScreen(800, 600);
  TfmAbout about(Application, true);
  EXPECT_EQ(about.ClientWidth, 800);
  EXPECT_EQ(about.ClientHeight, 600);
  EXPECT_EQ(about.StartButton()->Left, 735);
  EXPECT_EQ(about.StartButton()->Top, 475);
  EXPECT_EQ(about.PageToggle()->Left, 270);
  EXPECT_EQ(about.PageToggle()->Top, 119);
  EXPECT_EQ(about.PageToggle()->GetHeight(), 62);
  EXPECT_EQ(about.LAbout->Left, 312);
  EXPECT_EQ(about.LAbout->Top, 203);
}

// A missing help picture: the missing-data error, nothing left behind.
TEST_F(AboutTest, MissingPictureFailsWithMissingData) {
  app_test::Sandbox box;
  box.Remove("Intf/ab_b.xji");
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(box.Dir().c_str()), 0);
  int before = Application->ComponentCount();
  try {
    TfmAbout about(Application, true);
    ADD_FAILURE() << "built without its picture";
  } catch (CBlad& e) {
    EXPECT_EQ(e.Code(), 1);
    EXPECT_EQ(e.Text(), "Brak Zasobów\nPrzeinstaluj Zelmira");
  }
  EXPECT_EQ(Application->ComponentCount(), before);
  ASSERT_EQ(chdir(old), 0);
}

// A splash without its picture cannot be built.
TEST_F(AboutTest, SplashNeedsItsPicture) {
  app_test::Sandbox box;
  box.Remove("sph.xji");
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(box.Dir().c_str()), 0);
  EXPECT_THROW(TfmSplash splash(nullptr), CBlad);
  ASSERT_EQ(chdir(old), 0);
  TfmSplash splash(nullptr);
  EXPECT_GT(splash.ClientWidth, 0);
  EXPECT_LE(splash.ClientWidth, 800);
  EXPECT_EQ(splash.BorderStyle, bsNone);
  EXPECT_EQ(splash.Position, poScreenCenter);
}

}  // namespace
