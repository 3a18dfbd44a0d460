// The message screen: sized to its picture, the text centred at a quarter of its height, the
// stop button in the picture, closed by Esc or the button; the standard box when it cannot be
// built.
#include <gtest/gtest.h>

#include <vector>

#include "Komunikat.h"
#include "_cblad.h"
#include "_cbutton.h"
#include "support.h"

namespace {

class Message : public ::testing::Test {
protected:
  void SetUp() override {
    pt::SetTimeScale(1.0);
    UseScreen(1024, 768);
    pt::ResetApplication();
    pt::ClearMessageBoxes();
    // Errors shown through CBlad reach the message screen only with this in place, so it follows
    // the reset for each test.
    InstallMessageScreen();
  }
  void TearDown() override { pt::ResetApplication(); }
};

TEST_F(Message, SizedToItsPictureWithTheTextAtAQuarter) {
  struct Case {
    int w, h;
    const char* picture;
    int buttonLeft, buttonTop;
  } cases[] = {{1024, 768, "Data/kom_b.xji", 310, 153}, {800, 600, "Data/kom_s.xji", 242, 119}};
  for (const Case& c : cases) {
    UseScreen(c.w, c.h);
    TJPEGImage picture;
    // The expected size is read from the picture itself, so the test holds for a picture of
    // another size. The button positions, by contrast, are fixed numbers for each layout.
    picture.LoadFromFile(c.picture);
    TfmKom one(nullptr, "Brak Zasobów");
    TfmKom two(nullptr, "Brak Zasobów\nPrzeinstaluj Zelmira");
    for (TfmKom* f : {&one, &two}) {
      EXPECT_EQ(f->ClientWidth, picture.Width());
      EXPECT_EQ(f->ClientHeight, picture.Height());
      EXPECT_EQ(f->Caption, AnsiString("Zelmira Cz.I Demo"));
      f->Show();
      f->Repaint();
      int W = f->ClientWidth, H = f->ClientHeight;
      // The middle of the text, not its top, lies at a quarter of the height: a form 400 high with
      // text 30 high gives 100 - 15 = 85.
      EXPECT_EQ(f->PKomunikat->Top, H / 4 - f->PKomunikat->Height / 2);
      EXPECT_EQ(f->PKomunikat->Left, W / 2 - f->PKomunikat->Width / 2);
      EXPECT_EQ(f->StopButton()->Left, c.buttonLeft);
      EXPECT_EQ(f->StopButton()->Top, c.buttonTop);
      f->Hide();
    }
    EXPECT_EQ(two.PKomunikat->Caption, AnsiString("Brak Zasobów\nPrzeinstaluj Zelmira"));
    // Two lines must be more than one and a half times as high as one: if one line takes 20, this
    // needs at least 31.
    EXPECT_GT(two.PKomunikat->Height, one.PKomunikat->Height * 3 / 2);  // two lines
  }
}

TEST_F(Message, EscOrTheStopButtonCloses) {
  {
    TfmKom f(nullptr, "Esc");
    // ShowModal returns only once the form closes, so the key is queued beforehand.
    pt::KeyTap(VK_ESCAPE);
    f.ShowModal();
  }
  {
    TfmKom f(nullptr, "Stop");
    auto* t = new TTimer(&f);
    t->Interval = 50;
    // The click needs the button's place on the desktop, so it waits until the modal loop runs.
    // The timer stops itself first, so that a single click is sent.
    t->OnTimer = [&](TObject*) {
      t->Enabled = false;
      CButton* b = f.StopButton();
      TPoint p = pt::ToDesktop(&f, b->Left + b->Width / 2, b->Top + b->Height / 2);
      pt::LeftClick(p.x, p.y);
    };
    t->Enabled = true;
    f.ShowModal();
  }
  EXPECT_TRUE(pt::MessageBoxes().empty());
}

// An error shown through the error type comes up on the message screen with its own text.
TEST_F(Message, ErrorsAreShownOnIt) {
  std::vector<AnsiString> seen;
  TTimer look(nullptr);
  look.Interval = 20;
  // Show blocks until the screen closes, so this timer reads the text and sends Esc from within
  // the modal loop. It stays on for both errors, and the exact comparison below requires that each
  // text was seen once.
  look.OnTimer = [&](TObject*) {
    if (auto* k = dynamic_cast<TfmKom*>(Screen->ActiveForm)) {
      seen.push_back(k->PKomunikat->Caption);
      pt::KeyTap(VK_ESCAPE);
    }
  };
  look.Enabled = true;
  CBlad(1, kMissingDataText).Show();
  CBlad(2, "Inny błąd").Show();
  EXPECT_EQ(seen, (std::vector<AnsiString>{kMissingDataText, "Inny błąd"}));
  EXPECT_TRUE(pt::MessageBoxes().empty());
}

TEST_F(Message, TheStandardBoxWhenItCannotBeBuilt) {
  struct Case {
    const char* what;
    int w, h;
    const char* missing;
  } cases[] = {
      {"a screen below 800x600", 640, 480, ""},
      {"the big picture missing", 1024, 768, "kom_b.xji"},
      {"the small picture missing", 800, 600, "kom_s.xji"},
  };
  for (const Case& c : cases) {
    UseScreen(c.w, c.h);
    DataWithout data({c.missing});
    // Cleared on each pass, so the count of one below covers this case alone.
    pt::ClearMessageBoxes();
    try {
      TfmKom f(nullptr, "x");
      ADD_FAILURE() << c.what << ": built";
    } catch (const CBlad& e) {
      EXPECT_EQ(e.Code(), 1) << c.what;
    }
    // The box must carry the text of this error, not that of the failure to build the message
    // screen.
    CBlad(2, kScreenTooSmallText).Show();
    auto boxes = pt::MessageBoxes();
    // A failed ASSERT ends the test here, before boxes[0] could read from an empty list.
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_EQ(boxes[0].text, kScreenTooSmallText) << c.what;
    EXPECT_EQ(boxes[0].caption, "Błąd") << c.what;
  }
}

}  // namespace
