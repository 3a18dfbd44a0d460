// The error type: codes and texts, thrown by value and caught by reference.
#include <gtest/gtest.h>

#include "_cblad.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/testapi.h"
#include "platform/win/msgbox.h"

namespace {

TEST(Error, CarriesItsCodeAndTextOverTheBaseMessage) {
  struct Case {
    int16_t code;
    const char* text;
  };
  const Case cases[] = {{1, "Brak Zasobów\nPrzeinstaluj Zelmira"},
                        {2, "Zmień Rozdzielczośc na conajmniej 800x600"},
                        {3, "Powtórzone losowanie obiektów"},
                        {100, "Brak Bitmapy w dll"},
                        {1, ""}};
  // Pins the wording of the shared constants to literals; the last case has no constant and covers
  // an empty text.
  EXPECT_STREQ(kMissingDataText, cases[0].text);
  EXPECT_STREQ(kScreenTooSmallText, cases[1].text);
  EXPECT_STREQ(kPlacementFailedText, cases[2].text);
  EXPECT_STREQ(kNoLibraryBitmapText, cases[3].text);
  for (const Case& c : cases) {
    try {
      throw CBlad(c.code, c.text);
    } catch (Exception& e) {
      // The base message is the same for every code, so a handler that sees only Exception cannot
      // tell the errors apart; code and text need the derived type.
      EXPECT_EQ(e.Message, "Blad");
      // The cast succeeds because the handler holds a reference to the thrown object; catching by
      // value would slice it to the base.
      CBlad* blad = dynamic_cast<CBlad*>(&e);
      ASSERT_NE(blad, nullptr);
      EXPECT_EQ(blad->Code(), c.code);
      EXPECT_EQ(blad->Text(), c.text);
    }
  }
}

TEST(Error, ARethrownErrorKeepsItsCode) {
  try {
    try {
      throw CBlad(3, kPlacementFailedText);
    } catch (CBlad&) {
      // A bare throw passes on the same object rather than a copy made from the handler's
      // reference.
      throw;
    }
  } catch (CBlad& e) {
    EXPECT_EQ(e.Code(), 3);
  }
}

class ErrorShow : public ::testing::Test {
protected:
  void SetUp() override { platform::test::ClearMessageBoxes(); }
  // MessageScreen is static and outlives the test, while a screen set below captures a local by
  // reference, so it must be dropped here.
  void TearDown() override { CBlad::MessageScreen = nullptr; }
};

TEST_F(ErrorShow, UsesTheMessageScreenWhenThereIsOne) {
  std::vector<std::string> shown;
  CBlad::MessageScreen = [&](const AnsiString& text) { shown.push_back(text.str()); };
  CBlad(1, kMissingDataText).Show();
  EXPECT_EQ(shown, std::vector<std::string>{kMissingDataText});
  EXPECT_TRUE(platform::test::MessageBoxes().empty());
}

TEST_F(ErrorShow, FallsBackToTheStandardBoxWithItsOwnText) {
  // Covers no screen at all and screens failing with the error type itself, a standard exception
  // and a plain int. Show has to absorb each of them.
  const std::vector<std::function<void(const AnsiString&)>> screens = {
      nullptr,                                                      // none registered
      [](const AnsiString&) { throw CBlad(1, kMissingDataText); },  // its picture is missing
      [](const AnsiString&) { throw CBlad(100, kNoLibraryBitmapText); },
      [](const AnsiString&) { throw std::runtime_error("no window"); },
      [](const AnsiString&) { throw 42; },
  };
  for (size_t i = 0; i < screens.size(); ++i) {
    SCOPED_TRACE(i);
    // Each round expects exactly one box, so those of the round before must go.
    platform::test::ClearMessageBoxes();
    CBlad::MessageScreen = screens[i];
    EXPECT_NO_THROW(CBlad(2, kScreenTooSmallText).Show());
    auto boxes = platform::test::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The box carries the text of the error being shown, not that of the error thrown by the
    // screen.
    EXPECT_EQ(boxes[0].text, kScreenTooSmallText);
    EXPECT_EQ(boxes[0].caption, "Błąd");
    // The mask checks the icon alone and leaves other flags free.
    EXPECT_EQ(boxes[0].flags & MB_ICONERROR, MB_ICONERROR);
  }
}

TEST_F(ErrorShow, AnEmptyTextIsShownEmpty) {
  // With no screen registered this takes the box path; an empty text does not suppress the box.
  CBlad(1, "").Show();
  auto boxes = platform::test::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "");
}

}  // namespace
