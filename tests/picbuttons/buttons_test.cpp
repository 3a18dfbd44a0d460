// The picture buttons on a real form: the faces they draw for each state, the mouse (enter,
// leave, press, click) only while their form is active, the toggle, and failed constructors.
#include "cards/board.h"

#include "_cblad.h"
#include "_cbutton.h"
#include "_rysowanie.h"
#include "buttons/butt.h"

namespace {

using namespace board;

// Fixture that gives each test a form, a counted action and helpers to compare the background
// bitmap with library pictures. The buttons receive the background's canvas to draw on, so Shows
// and Reset work on that bitmap and the form shows it through its paint handler.
class Buttons : public Board {
protected:
  void SetUp() override {
    // The base runs first because the lines after it already use the form.
    Board::SetUp();
    // The form shows its background picture, as the menu does.
    form->OnPaint = [this](TObject*) {
      ++paints;
      form->Canvas->CopyRect(Rect(0, 0, 1024, 768), background->Canvas(), Rect(0, 0, 1024, 768));
    };
    // The form owns the action, so the fixture keeps a plain pointer and has nothing to delete.
    action = new TAction(form);
    action->OnExecute = [this](TObject* sender) {
      ++executed;
      lastSender = sender;
    };
  }

  // The picture that the masked draw of the library's `face` through `mask` leaves over the
  // board's background colour.
  static std::unique_ptr<TBitmap> Expected(const std::string& face, const std::string& mask) {
    // EXPECT is used here because the fatal ASSERT form does not compile in a function that
    // returns a value.
    TBitmap f, m;
    EXPECT_TRUE(BOtworzBMP(face, &f)) << face;
    auto out = Filled(f.Width(), f.Height(), kBackground);
    // An empty mask name stands for a face without a mask, which is copied as a full rectangle;
    // the toggles made without a mask are compared this way.
    if (mask.empty()) {
      out->Canvas()->Draw(0, 0, &f);
    } else {
      EXPECT_TRUE(BOtworzBMP(mask, &m)) << mask;
      MaskedDraw(out->Canvas(), 0, 0, &m, &f);
    }
    return out;
  }
  // Whether the background at (x, y) shows exactly that picture.
  ::testing::AssertionResult Shows(int x, int y, const std::string& face, const std::string& mask) {
    // Stops at the first differing pixel and reports its place inside the face. Pixels around the
    // face are not looked at, so a test that cares about spill reads them itself.
    auto e = Expected(face, mask);
    for (int j = 0; j < e->Height(); ++j)
      for (int i = 0; i < e->Width(); ++i)
        if (background->Canvas()->Pixel(x + i, y + j) != e->Canvas()->Pixel(i, j))
          return ::testing::AssertionFailure() << face << " differs at " << i << "," << j;
    return ::testing::AssertionSuccess() << face;
  }
  // Wipes an area before an action that must not draw; otherwise the old face would still be there
  // and hide the difference between drawing nothing and drawing the same face again.
  void Reset(int x, int y, int w, int h) {
    background->Canvas()->Brush->Color = kBackground;
    background->Canvas()->FillRect(Rect(x, y, x + w, y + h));
  }

  // The fixed place matters to the tests: a 76 x 76 button at (100, 200) covers x 100 to 175 and y
  // 200 to 275, so (130, 230) is a point on it and (138, 238) its centre.
  CButton* Push(const char* name = "dalej", const char* shape = "kwadrat", TAction* a = nullptr) {
    return new CButton(form, background->Canvas(), 100, 200, name, shape, a);
  }

  TAction* action = nullptr;
  int executed = 0;
  TObject* lastSender = nullptr;
};

TEST_F(Buttons, APushButtonDrawsItsNormalFaceAtOnce) {
  CButton* b = Push("dalej", "kwadrat", action);
  EXPECT_EQ(b->GetParent(), form);
  EXPECT_EQ(b->Width, 76);
  EXPECT_EQ(b->Height, 76);
  // No message has been run yet, so the constructor itself must have drawn this. The face name is
  // the button's name, a state and a size suffix, and the mask is the shape with the same size
  // suffix.
  EXPECT_TRUE(Shows(100, 200, "dalej_d_b", "kwadrat_b"));
  EXPECT_EQ(background->Canvas()->Pixel(99, 200), kBackground);
  // The copy mode stays set on a canvas, so a mode left over from the masked draw would change how
  // the next plain copy looks.
  EXPECT_EQ(background->Canvas()->CopyMode, SRCCOPY);

  // The mode is changed before the second button is made, and that button then uses the "_s"
  // pictures.
  SetMode(1);
  auto* small = new CButton(form, background->Canvas(), 300, 200, "stop", "osmiokat", nullptr);
  EXPECT_EQ(small->Width, 59);
  EXPECT_TRUE(Shows(300, 200, "stop_d_s", "osmiokat_s"));
}

TEST_F(Buttons, FollowsThePointerAndThePressAndRunsItsAction) {
  CButton* b = Push("dalej", "kwadrat", action);
  pt::RunPending();
  // Pointer calls are followed by RunPending so that their messages are handled before the picture
  // is checked.
  pt::MouseMove(130, 230);
  pt::RunPending();
  EXPECT_TRUE(Shows(100, 200, "dalej_a_b", "kwadrat_b"));
  EXPECT_EQ(pt::FormPixel(form, 138, 238), background->Canvas()->Pixel(138, 238));  // repainted
  pt::LeftDown(130, 230);
  pt::RunPending();
  EXPECT_TRUE(b->Pressed());
  EXPECT_TRUE(Shows(100, 200, "dalej_c_b", "kwadrat_b"));
  EXPECT_EQ(executed, 0);
  pt::LeftUp(130, 230);
  pt::RunPending();
  EXPECT_FALSE(b->Pressed());
  // The release brings back the normal "_d" face, not the "_a" face, although the pointer is still
  // over the button.
  EXPECT_TRUE(Shows(100, 200, "dalej_d_b", "kwadrat_b"));
  EXPECT_EQ(executed, 1);
  EXPECT_EQ(lastSender, b);
  pt::MouseMove(600, 600);
  pt::RunPending();
  EXPECT_TRUE(Shows(100, 200, "dalej_d_b", "kwadrat_b"));

  // The action's handler as it is at the time of the click.
  int other = 0;
  // The handler is replaced after the button was built. A button that had kept a copy of the old
  // handler would leave this count at 0.
  action->OnExecute = [&](TObject*) { ++other; };
  pt::RunFor(600);
  pt::LeftClick(130, 230);
  pt::RunPending();
  EXPECT_EQ(other, 1);
}

TEST_F(Buttons, ADisabledButtonAlwaysShowsItsDisabledFace) {
  CButton* b = Push("wstecz", "kwadrat", action);
  b->Enabled = false;
  b->Redraw();
  EXPECT_TRUE(Shows(100, 200, "wstecz_na_b", "kwadrat_b"));
  pt::RunPending();
  for (unsigned msg : {unsigned(CM_MOUSEENTER), unsigned(CM_MOUSELEAVE)}) {
    // The area is wiped before each message, so any drawing at all would change the centre pixel.
    Reset(100, 200, 76, 76);
    b->Perform(msg);
    EXPECT_EQ(background->Canvas()->Pixel(138, 238), kBackground) << msg;  // draws nothing
  }
  // Perform hands the message straight to the control, past the layer's filtering. The loop left
  // the area blank, so finding the face here proves that the press itself drew it.
  b->Perform(WM_LBUTTONDOWN, 0, MakeMouseLParam(5, 5));
  EXPECT_TRUE(Shows(100, 200, "wstecz_na_b", "kwadrat_b"));
  b->Perform(WM_LBUTTONUP, 0, MakeMouseLParam(5, 5));
  EXPECT_TRUE(Shows(100, 200, "wstecz_na_b", "kwadrat_b"));
  executed = 0;
  pt::LeftClick(130, 230);  // the layer gives a disabled control no clicks
  pt::RunPending();
  EXPECT_EQ(executed, 0);
  b->Enabled = true;
  b->Redraw();
  EXPECT_TRUE(Shows(100, 200, "wstecz_d_b", "kwadrat_b"));
  b->Visible = false;
  Reset(100, 200, 76, 76);
  b->Redraw();
  EXPECT_EQ(background->Canvas()->Pixel(138, 238), kBackground);
}

TEST_F(Buttons, NothingChangesWhileAnotherFormIsActive) {
  CButton* b = Push("dalej", "kwadrat", action);
  pt::RunPending();
  pt::MouseMove(130, 230);
  pt::RunPending();
  // The hover face is the starting point that must survive the modal part, so the test stops here
  // if it is not there.
  ASSERT_TRUE(Shows(100, 200, "dalej_a_b", "kwadrat_b"));
  WhileModal([&] {
    pt::RunPending();  // the pointer has left the board for the layer: that leave is dropped
    b->Perform(WM_LBUTTONDOWN, 0, MakeMouseLParam(5, 5));
    b->Perform(WM_LBUTTONUP, 0, MakeMouseLParam(5, 5));
    b->Perform(CM_MOUSELEAVE);
  });
  // Confirms that another form really was active; without that the checks below would prove
  // nothing.
  EXPECT_NE(activeDuringBody, form);
  EXPECT_FALSE(b->Pressed());
  EXPECT_EQ(executed, 0);
  EXPECT_TRUE(Shows(100, 200, "dalej_a_b", "kwadrat_b"));
}

TEST_F(Buttons, AMissingBitmapFailsWithCodeOneHundredAndKeepsNothing) {
  // Both counts are taken before the failures, since a constructor that throws must leave the
  // half-built button in neither of the form's lists.
  int components = form->ComponentCount();
  int controls = form->ControlCount();
  struct Case {
    const char* name;
    const char* shape;
  } cases[] = {{"brak", "kwadrat"}, {"dalej", "kolo"}, {"", ""}, {"opis", "kwadrat"}};
  // The first two cases separate the causes: "brak" fails with a shape that exists, and "kolo"
  // fails with a face that exists.
  for (const Case& c : cases) {
    Reset(0, 0, 1024, 768);
    try {
      Push(c.name, c.shape);
      ADD_FAILURE() << c.name;
    } catch (CBlad& e) {
      EXPECT_EQ(e.Code(), 100) << c.name;
      EXPECT_EQ(e.Text(), kNoLibraryBitmapText);
    }
    EXPECT_EQ(form->ComponentCount(), components) << c.name;
    EXPECT_EQ(form->ControlCount(), controls) << c.name;
    // Nothing may be drawn before the failure is known, which matters most when the face is found
    // and its mask is not.
    EXPECT_EQ(background->Canvas()->Pixel(138, 238), kBackground) << c.name;
  }
  SetMode(0);  // no picture set: no names to find
  EXPECT_THROW(Push(), CBlad);
}

TEST_F(Buttons, AToggleShowsItsStateAndOnlyItsOwnerChangesIt) {
  // The two flags are checked, then enabled. They choose the name's ending: false and true give
  // "_A_NC", true and false give "_NA_C".
  auto* t = new CButtonCheck(form, background->Canvas(), 50, 60, "m", false, true, action);
  EXPECT_EQ(t->Width, 155);
  EXPECT_EQ(t->Height, 33);
  EXPECT_FALSE(t->Checked());
  EXPECT_TRUE(Shows(50, 60, "m_maxi_A_NC", ""));
  // Toggle returns the state from before the change: false on this call, which checks the button,
  // and true on the next.
  EXPECT_FALSE(t->Toggle());
  EXPECT_TRUE(t->Checked());
  EXPECT_TRUE(Shows(50, 60, "m_maxi_A_C", ""));
  EXPECT_TRUE(t->Toggle());
  EXPECT_FALSE(t->Checked());
  t->SetChecked(true);
  EXPECT_TRUE(Shows(50, 60, "m_maxi_A_C", ""));

  pt::RunPending();
  pt::LeftClick(60, 70);
  pt::RunPending();
  EXPECT_EQ(executed, 1);
  EXPECT_TRUE(t->Checked());  // the click itself changes nothing

  WhileModal([&] {
    t->Perform(WM_LBUTTONDOWN, 0, MakeMouseLParam(5, 5));
    t->Perform(WM_LBUTTONUP, 0, MakeMouseLParam(5, 5));
  });
  EXPECT_EQ(executed, 1);
}

TEST_F(Buttons, AToggleMadeDisabledKeepsItsDisabledFaces) {
  SetMode(1);
  auto* t = new CButtonCheck(form, background->Canvas(), 50, 60, "pII", true, false, nullptr);
  EXPECT_FALSE(t->Enabled);
  EXPECT_TRUE(Shows(50, 60, "pII_mini_NA_C", ""));
  // The disabled faces are chosen at construction, so enabling the control later still draws "_NA"
  // pictures.
  t->Enabled = true;
  t->SetChecked(false);
  EXPECT_TRUE(Shows(50, 60, "pII_mini_NA_NC", ""));
}

TEST_F(Buttons, AToggleWithAMaskDrawsThroughIt) {
  auto* t = new CButtonCheck(form, background->Canvas(), 10, 10, "autorzy", "amatryca", true, true, nullptr);
  EXPECT_EQ(t->Width, 551);
  // The mask name carries the size but no state, so one mask serves both the checked and the
  // unchecked face.
  EXPECT_TRUE(Shows(10, 10, "autorzy_maxi_A_C", "amatryca_maxi"));
  t->Toggle();
  EXPECT_TRUE(Shows(10, 10, "autorzy_maxi_A_NC", "amatryca_maxi"));

  int components = form->ComponentCount();
  for (bool withMask : {false, true}) {
    try {
      if (withMask)
        new CButtonCheck(form, background->Canvas(), 10, 10, "autorzy", "brak", true, true, nullptr);
      else
        new CButtonCheck(form, background->Canvas(), 10, 10, "autorzy", true, false, nullptr);  // no "_NA"
      ADD_FAILURE();
    } catch (CBlad& e) {
      EXPECT_EQ(e.Code(), 100);
    }
    EXPECT_EQ(form->ComponentCount(), components);
  }
}

}  // namespace
