// The application object: the standard boxes, exceptions in handlers, actions.
#include "fixture.h"

TEST_F(LayerTest, MessageBoxWorksBeforeAnyFormAndIsRecorded) {
  testing::internal::CaptureStderr();
  // The box needs no form and no user: the call returns IDOK, writes its text to stderr and adds
  // itself to the list that pt::MessageBoxes() returns. The capture has to start before the call,
  // or the search below finds nothing.
  EXPECT_EQ(Application->MessageBox("Zmień Rozdzielczośc na conajmniej 800x600", "Błąd", MB_ICONERROR), IDOK);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Zmień Rozdzielczośc"), std::string::npos);
  auto boxes = pt::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Błąd");
  EXPECT_EQ(boxes[0].flags, MB_ICONERROR);
}

TEST_F(LayerTest, HandlerExceptionsGoToTheStandardErrorBoxAndTheProgramGoesOn) {
  Application->Title = "Zelmira Cz.I Demo";
  TForm* f = ColourForm(Application, 0, 0, 100, 100, clWhite);
  Application->MainForm = f;
  int keys = 0;
  f->OnKeyPress = [&](TObject*, char& k) {
    ++keys;
    if (k == 'a') throw Exception("Blad");
    if (k == 'b') throw std::runtime_error("other");
    // A thrown int carries no message, so its box falls back to "Unknown error."
    if (k == 'c') throw 7;
  };
  f->Show();
  pt::TypeText("abcd");
  testing::internal::CaptureStderr();
  pt::RunFor(20);
  testing::internal::GetCapturedStderr();
  // The fourth key, 'd', throws nothing. Four calls but three boxes show that keys still arrive
  // after each throw.
  EXPECT_EQ(keys, 4);
  auto boxes = pt::MessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "Blad.");
  EXPECT_EQ(boxes[0].caption, "Zelmira Cz.I Demo");
  EXPECT_EQ(boxes[1].text, "other.");
  EXPECT_EQ(boxes[2].text, "Unknown error.");
}

TEST_F(LayerTest, ShowExceptionKeepsAFinalFullStop) {
  testing::internal::CaptureStderr();
  Application->ShowException(Exception("Gotowe."));
  Exception e("Brak");
  // ShowException takes a reference or a pointer. "Brak" gains a full stop, while "Gotowe." does
  // not get a second one.
  Application->ShowException(&e);
  testing::internal::GetCapturedStderr();
  auto boxes = pt::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Gotowe.");
  EXPECT_EQ(boxes[1].text, "Brak.");
}

TEST_F(LayerTest, ActionsRunTheirHandlerAndJoinTheirList) {
  TForm* f = ColourForm(Application, 0, 0, 100, 100, clWhite);
  auto* list = new TActionList(f);
  auto* a = new TAction(f);
  TObject* sender = nullptr;
  a->OnExecute = [&](TObject* s) { sender = s; };
  a->ActionList = list;
  EXPECT_EQ(list->ActionCount(), 1);
  EXPECT_EQ(list->Actions(0), a);
  EXPECT_TRUE(a->Execute());
  EXPECT_EQ(sender, a);
  auto* img = new TImage(f);
  img->OnClick = a->OnExecute;  // a control's click runs the action's handler directly
  img->Click();
  // The sender is now the image, not the action, because Click passes the control itself.
  EXPECT_EQ(sender, img);
  delete a;
  EXPECT_EQ(list->ActionCount(), 0);
}

TEST_F(LayerTest, OwnedComponentsGoWithTheirOwner) {
  auto* owner = new TForm(nullptr);
  auto* child = new TForm(owner);
  auto* timer = new TTimer(child);
  auto* img = new TImage(owner);
  img->Parent = owner;
  delete timer;  // deleted before: not deleted twice
  EXPECT_EQ(child->ComponentCount(), 0);
  // The owner counts the child form and the image as components; the timer belonged to the child.
  // Only the image has a Parent, so there is one control.
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->ControlCount(), 1);
  delete owner;
}
