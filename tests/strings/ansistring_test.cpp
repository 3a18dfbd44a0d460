// AnsiString: 1-based byte operations and the code-point walks over UTF-8 text.
#include <gtest/gtest.h>

#include <map>

#include "platform/vcl/types.h"

namespace {

TEST(AnsiString, ByteOperationsAreOneBased) {
  AnsiString s = "Data\\Res\\Kar\\";
  EXPECT_EQ(s.Length(), 13);
  EXPECT_FALSE(s.IsEmpty());
  EXPECT_EQ(s[1], 'D');
  EXPECT_EQ(s[13], '\\');
  // Reading just outside 1 to Length() gives 0 at either end.
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(s[14], 0);
  EXPECT_EQ(s.Pos("Res"), 6);
  EXPECT_EQ(s.Pos("//"), 0);
  EXPECT_EQ(s.Pos(""), 0);
  // The range is clipped to the text, not shifted: {-3, 5} covers indexes -3 to 1, of which only 1
  // exists, giving "D"; {12, 10} keeps 12 and 13.
  const struct {
    int index, count;
    const char* expected;
  } subs[] = {{1, 4, "Data"}, {6, 3, "Res"}, {12, 10, "r\\"}, {14, 1, ""}, {0, 2, "D"}, {-3, 5, "D"}, {3, 0, ""}, {3, -1, ""}};
  for (const auto& c : subs) EXPECT_EQ(s.SubString(c.index, c.count), c.expected) << c.index << "," << c.count;
  AnsiString word = "gruszka_b.xji";
  // The length is 13, so this deletes indexes 10 to 13, the ".xji".
  word.Delete(word.Length() - 3, 4);  // drop the last four characters
  EXPECT_EQ(word, "gruszka_b");
  // Unlike SubString, Delete does not clip a start below 1: Delete(0, 3) removes nothing.
  word.Delete(0, 3).Delete(100, 1).Delete(2, 0);
  EXPECT_EQ(word, "gruszka_b");
  word[1] = 'G';
  word[50] = 'x';  // ignored
  EXPECT_EQ(word, "Gruszka_b");
  EXPECT_EQ(AnsiString().c_str(), std::string());
  EXPECT_TRUE(AnsiString(nullptr).IsEmpty());
}

TEST(AnsiString, JoiningComparingAndNumbers) {
  AnsiString s = AnsiString("S172") + IntToStr(-5);
  EXPECT_EQ(s, "S172-5");
  EXPECT_EQ("a" + AnsiString("b") + "c", "abc");
  s += std::string("!");
  EXPECT_EQ(s, AnsiString("S172-5!"));
  EXPECT_NE(AnsiString("Sz"), AnsiString("sz"));  // byte-exact
  EXPECT_EQ(AnsiString("sz_red").UpperCase(), "SZ_RED");
  EXPECT_EQ(AnsiString("DALEJ_A_B").LowerCase(), "dalej_a_b");
  // An integer becomes its decimal digits, not the character with that code.
  EXPECT_EQ(AnsiString(42), "42");
  const std::string plain = AnsiString("kot");
  EXPECT_EQ(plain, "kot");
  // Use as a map key needs an ordering; "a" comes first although it was inserted second.
  std::map<AnsiString, int> m{{"b", 2}, {"a", 1}};
  EXPECT_EQ(m.begin()->second, 1);
}

TEST(AnsiString, CodePointsOfPolishText) {
  const AnsiString s = "\xC5\xBC\xC3\xB3\xC5\x82w";  // żółw
  // Length counts bytes: three letters of two bytes each and one of a single byte.
  EXPECT_EQ(s.Length(), 7);
  EXPECT_EQ(s.CodePointCount(), 4);
  EXPECT_EQ(s.CodePoint(1), "\xC5\xBC");
  EXPECT_EQ(s.CodePoint(3), "\xC5\x82");
  EXPECT_EQ(s.CodePoint(4), "w");
  EXPECT_EQ(s.CodePoint(5), "");
  EXPECT_EQ(s.CodePoint(0), "");
  EXPECT_EQ(s.ToU32(), std::u32string(U"\u017C\u00F3\u0142w"));
  EXPECT_EQ(AnsiString::FromU32(U"\u017B\u00D3\u0141W\U0001F600"), "\xC5\xBB\xC3\x93\xC5\x81W\xF0\x9F\x98\x80");
  // A malformed byte counts as one code point of its own.
  const AnsiString bad = "a\xC5" "b\xFF";
  // 0xC5 announces a second byte, but "b" cannot be one, so it stands alone; 0xFF is never valid
  // in UTF-8. That makes a, C5, b and FF.
  EXPECT_EQ(bad.CodePointCount(), 4);
  EXPECT_EQ(bad.CodePoint(2), "\xC5");
}

TEST(Exception, MessageAndWhatAgree) {
  try {
    throw EInvalidGraphic("Bitmap image is not valid");
  } catch (const std::exception& e) {
    // Caught through the standard base class, so handlers that know nothing of Exception still get
    // the text.
    EXPECT_STREQ(e.what(), "Bitmap image is not valid");
  }
  try {
    throw EFOpenError("Cannot open file");
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Cannot open file");
  }
}

}  // namespace
