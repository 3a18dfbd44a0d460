// The error type: codes and texts, thrown by value and caught by reference.
#include <gtest/gtest.h>

#include "_cblad.h"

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
  EXPECT_STREQ(kMissingDataText, cases[0].text);
  EXPECT_STREQ(kScreenTooSmallText, cases[1].text);
  EXPECT_STREQ(kPlacementFailedText, cases[2].text);
  EXPECT_STREQ(kNoLibraryBitmapText, cases[3].text);
  for (const Case& c : cases) {
    try {
      throw CBlad(c.code, c.text);
    } catch (Exception& e) {
      EXPECT_EQ(e.Message, "Blad");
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
      throw;
    }
  } catch (CBlad& e) {
    EXPECT_EQ(e.Code(), 3);
  }
}

}  // namespace
