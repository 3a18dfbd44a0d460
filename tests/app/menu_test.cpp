// The main menu on the real forms and buttons: its settings toggles, the start rule, its keys,
// its music, the info screen and a failing constructor.
#include <unistd.h>

#include <tuple>

#include "About.h"
#include "Main.h"
#include "_cblad.h"
#include "_cbutton.h"
#include "_cmid.h"
#include "_ekran.h"
#include "buttons/butt.h"
#include "program.h"
#include "screens.h"

namespace {

class MenuTest : public ScreenTest {
protected:
  // The menu as the main form, shown and active.
  TfmMain* OpenMenu() {
    Application->CreateForm(fmMain);
    fmMain->Show();
    Settle();
    EXPECT_EQ(Screen->ActiveForm, fmMain);
    return fmMain;
  }
  void Click(const TControl* c) {
    ClickControl(fmMain, c);
    Settle();
  }
  std::vector<bool> Amounts() const {
    return {fmMain->AmountToggle(0)->Checked(), fmMain->AmountToggle(1)->Checked(),
            fmMain->AmountToggle(2)->Checked()};
  }
  std::vector<bool> Levels() const {
    std::vector<bool> v;
    for (int i = 0; i < 4; ++i) v.push_back(fmMain->LevelToggle(i)->Checked());
    return v;
  }
  bool Sent(const std::string& command) const {
    for (const auto& r : pt::MciRecords())
      if (r.command == command) return true;
    return false;
  }
};

TEST_F(MenuTest, StartsWithTheDefaultSettingsChecked) {
  OpenMenu();
  EXPECT_EQ(fmMain->Settings().ilosc, 1);
  EXPECT_EQ(fmMain->Settings().poziom, 1);
  EXPECT_EQ(fmMain->Settings().gloski, 4);
  EXPECT_EQ(Amounts(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Levels(), (std::vector<bool>{true, false, false, false}));
  EXPECT_TRUE(fmMain->GroupIIIToggle()->Checked());
  EXPECT_FALSE(fmMain->GroupIIToggle()->Checked());
  EXPECT_FALSE(fmMain->GroupIToggle()->Checked());
  EXPECT_TRUE(fmMain->StartButton()->Enabled);
  EXPECT_EQ(fmMain->Caption, "Zelmira Cz.I Demo");
  EXPECT_EQ(fmMain->WindowState, wsMaximized);
}

// The menu's picture carries the three headings of butt at their places, in the picture set of
// the screen: amount, level and sound groups.
TEST_F(MenuTest, DrawsItsThreeHeadings) {
  struct Heading {
    const char* word;
    int x, y;
  };
  const Heading headings[] = {{"ilosc", 100, 200}, {"poziom", 200, 350}, {"gloski", 280, 538}};
  for (auto [w, h, suffix] : {std::tuple{1024, 768, "_maxi"}, std::tuple{800, 600, "_mini"}}) {
    UseScreen(w, h);
    OpenMenu();
    const double scale = w / 1024.0;
    for (const Heading& hd : headings) {
      SCOPED_TRACE(std::string(hd.word) + suffix);
      TBitmap heading;
      ASSERT_TRUE(BOtworzBMP(AnsiString(hd.word) + suffix, &heading));
      const int left = int(hd.x * scale), top = int(hd.y * scale);
      int same = 0, all = 0;
      for (int y = 0; y < heading.Height(); y += 2)
        for (int x = 0; x < heading.Width(); x += 2, ++all)
          same += pt::FormPixel(fmMain, left + x, top + y) == heading.Canvas()->Pixel(x, y);
      EXPECT_GT(all, 100);
      EXPECT_EQ(same, all);
    }
    pt::ResetApplication();
    fmMain = nullptr;
  }
}

// Amount and level toggles act as radio groups, clicked with the mouse.
TEST_F(MenuTest, AmountAndLevelTogglesChooseOneEach) {
  OpenMenu();
  struct Step {
    int amount;  // toggle clicked, -1 none
    int level;
    int16_t ilosc, poziom;
  };
  const Step steps[] = {{1, -1, 2, 1}, {2, -1, 4, 1}, {-1, 2, 4, 4}, {-1, 3, 4, 8},
                        {2, 1, 4, 2}, {0, 0, 1, 1}, {0, 0, 1, 1}};
  for (const Step& s : steps) {
    if (s.amount >= 0) Click(fmMain->AmountToggle(s.amount));
    if (s.level >= 0) Click(fmMain->LevelToggle(s.level));
    EXPECT_EQ(fmMain->Settings().ilosc, s.ilosc);
    EXPECT_EQ(fmMain->Settings().poziom, s.poziom);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Amounts()[i], fmMain->Settings().ilosc == (1 << i));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Levels()[i], fmMain->Settings().poziom == (1 << i));
  }
  // The picture follows: the checked face of "s" differs from its unchecked face.
  TControl* s = fmMain->AmountToggle(1);
  TColor before = pt::FormPixel(fmMain, s->Left + 10, s->Top + s->GetHeight() / 2);
  Click(s);
  TColor after = pt::FormPixel(fmMain, s->Left + 10, s->Top + s->GetHeight() / 2);
  EXPECT_NE(before, after);
}

// Group toggles flip their bits; the start button and Enter work exactly while group III is
// checked.
TEST_F(MenuTest, GroupTogglesAndTheStartRule) {
  OpenMenu();
  struct Step {
    CButtonCheck* (TfmMain::*toggle)() const;
    int16_t mask;
    bool startEnabled;
  };
  const Step steps[] = {
      {&TfmMain::GroupIIIToggle, 0, false}, {&TfmMain::GroupIIToggle, 2, false},
      {&TfmMain::GroupIToggle, 3, false},   {&TfmMain::GroupIIIToggle, 7, true},
      {&TfmMain::GroupIIToggle, 5, true},   {&TfmMain::GroupIToggle, 4, true},
      {&TfmMain::GroupIIIToggle, 0, false}, {&TfmMain::GroupIToggle, 1, false},
  };
  for (const Step& s : steps) {
    Click((fmMain->*s.toggle)());
    EXPECT_EQ(fmMain->Settings().gloski, s.mask);
    EXPECT_EQ(fmMain->StartButton()->Enabled, s.startEnabled) << "mask " << s.mask;
    EXPECT_EQ(fmMain->GroupIIIToggle()->Checked(), (s.mask & 4) != 0);
    EXPECT_EQ(fmMain->GroupIIToggle()->Checked(), (s.mask & 2) != 0);
    EXPECT_EQ(fmMain->GroupIToggle()->Checked(), (s.mask & 1) != 0);
  }
  // Without group III neither Enter nor a click on the start button does anything.
  pt::ClearRecords();
  pt::KeyTap(VK_RETURN);
  Settle();
  Click(fmMain->StartButton());
  EXPECT_FALSE(Sent("stop MIDPLAY_MIDI wait"));
  EXPECT_TRUE(pt::MessageBoxes().empty());
  EXPECT_FALSE(Application->Terminated());
  EXPECT_EQ(fmMain->RunningGame(), nullptr);
  EXPECT_EQ(Screen->ActiveForm, fmMain);
}

// The disabled start button shows its disabled face.
TEST_F(MenuTest, StartButtonFaceFollowsTheRule) {
  OpenMenu();
  TControl* start = fmMain->StartButton();
  TColor enabled = pt::FormPixel(fmMain, start->Left + start->GetWidth() / 2, start->Top + start->GetHeight() / 2);
  Click(fmMain->GroupIIIToggle());
  TColor disabled = pt::FormPixel(fmMain, start->Left + start->GetWidth() / 2, start->Top + start->GetHeight() / 2);
  EXPECT_NE(enabled, disabled);
  // A second click on the same place within the double-click time would be a double click.
  pt::RunFor(700);
  Click(fmMain->GroupIIIToggle());
  EXPECT_EQ(pt::FormPixel(fmMain, start->Left + start->GetWidth() / 2, start->Top + start->GetHeight() / 2), enabled);
}

TEST_F(MenuTest, EscClosesTheMenu) {
  OpenMenu();
  pt::KeyTap(VK_ESCAPE);
  Settle();
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(MenuTest, StopButtonClosesTheMenu) {
  OpenMenu();
  Click(fmMain->StopButton());
  EXPECT_TRUE(Application->Terminated());
}

// The music opens and plays once the menu is up.
TEST_F(MenuTest, MusicPlaysWhileTheMenuIsUp) {
  OpenMenu();
  Settle(50);
  EXPECT_TRUE(Sent("open sequencer!Data\\Res\\Snd\\Men\\s.snd alias MIDPLAY_MIDI wait"));
  EXPECT_TRUE(fmMain->Music()->IsOpen());
  EXPECT_TRUE(Sent("play MIDPLAY_MIDI notify"));
}

// At 800x600 every place is scaled by 0.78125 and truncated.
TEST_F(MenuTest, LayoutAt800x600) {
  UseScreen(800, 600);
  OpenMenu();
  EXPECT_EQ(fmMain->AmountToggle(0)->Left, 214);
  EXPECT_EQ(fmMain->AmountToggle(0)->Top, 156);
  EXPECT_EQ(fmMain->StartButton()->Left, 734);
  EXPECT_EQ(fmMain->StartButton()->Top, 299);
  EXPECT_EQ(fmMain->StartButton()->GetWidth(), 59);
  EXPECT_EQ(fmMain->GroupIToggle()->Top, 482);
  EXPECT_EQ(fmMain->GroupIToggle()->GetWidth(), 121);
}

// On a screen larger than the layout the menu is a centred 1024x768 window with a caption.
TEST_F(MenuTest, WindowOnALargerScreen) {
  UseScreen(1280, 1024);
  OpenMenu();
  EXPECT_EQ(fmMain->WindowState, wsNormal);
  EXPECT_EQ(fmMain->BorderStyle, bsSingle);
  EXPECT_EQ(fmMain->ClientWidth, 1024);
  EXPECT_EQ(fmMain->ClientHeight, 768);
  EXPECT_EQ(fmMain->StartButton()->Left, 940);
}

// The info button shows the about screen in info mode over the hidden menu; when it closes the
// menu comes back.
TEST_F(MenuTest, InfoShowsTheCreditsAndTheMenuComesBack) {
  OpenMenu();
  bool checked = false;
  Script script([&](double ms) {
    if (ms < 50) return false;
    auto* about = dynamic_cast<TfmAbout*>(Screen->ActiveForm);
    EXPECT_NE(about, nullptr);
    if (about) {
      EXPECT_FALSE(about->StartMode());
      EXPECT_TRUE(about->CreditsPageShown());
      EXPECT_NE(about->StopButton(), nullptr);
      EXPECT_EQ(about->StartButton(), nullptr);
    }
    EXPECT_FALSE(fmMain->GetVisible());
    checked = true;
    pt::KeyTap(VK_ESCAPE);
    return true;
  });
  Click(fmMain->InfoButton());
  EXPECT_TRUE(checked);
  Settle();
  EXPECT_TRUE(fmMain->GetVisible());
  EXPECT_EQ(Screen->ActiveForm, fmMain);
  EXPECT_FALSE(Application->Terminated());
}

// The about screen built at start greets the user when the menu first becomes active, once.
TEST_F(MenuTest, StartModeAboutShowsOnceOnFirstActivation) {
  fmAbout = new TfmAbout(nullptr, true);
  int shown = 0;
  Script script([&](double) {
    if (dynamic_cast<TfmAbout*>(Screen->ActiveForm)) {
      ++shown;
      EXPECT_EQ(fmAbout, nullptr) << "the global is cleared before the screen runs";
      pt::KeyTap(VK_ESCAPE);
      return true;
    }
    return false;
  });
  OpenMenu();
  Settle();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(fmAbout, nullptr);
  EXPECT_EQ(Screen->ActiveForm, fmMain);
}

// A missing menu picture: the constructor gives up with the missing-data error.
TEST_F(MenuTest, MissingPictureFailsWithMissingData) {
  app_test::Sandbox box;
  box.Remove("Intf/T_b.xji");
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(box.Dir().c_str()), 0);
  try {
    TfmMain menu(Application);
    ADD_FAILURE() << "built without its picture";
  } catch (CBlad& e) {
    EXPECT_EQ(e.Code(), 1);
    EXPECT_EQ(e.Text(), "Brak Zasobów\nPrzeinstaluj Zelmira");
  }
  ASSERT_EQ(chdir(old), 0);
}

}  // namespace
