// The button picture library: every bitmap by name, case-insensitive, and nothing on a miss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buttons/butt.h"

namespace {

// Checks the lookup BOtworzBMP against a table of names and sizes built here, and then against its
// own answers for other spellings of a name. AllBitmaps feeds the size test. Pixels flattens a
// bitmap to bytes, so that two lookups, or one bitmap before and after a failed lookup, can be
// compared whole. The last test pairs faces with masks and checks their colours pixel by pixel.
// The tests share no bitmaps, so their order does not matter.
struct Expected {
  std::string name;
  int w, h;
};

// The library's 156 bitmaps, family by family, with their sizes.
std::vector<Expected> AllBitmaps() {
  // The groups add up to 156: 7 words x 4 faces x 2 sizes = 56, the two shapes 4, the ten check
  // words 10 x 2 x 2 x 2 = 80, AUTORZY and OPIS 8, the GLOSKI group 6 and AMATRYCA 2. A new bitmap
  // needs a row here and a new total in the size test.
  std::vector<Expected> all;
  for (const char* word : {"DALEJ", "INFO", "POMOC", "START", "STOP", "WSTECZ", "WYNIK"})
    for (const char* face : {"A", "C", "D", "NA"}) {
      all.push_back({std::string(word) + "_" + face + "_B", 76, 76});
      all.push_back({std::string(word) + "_" + face + "_S", 59, 59});
    }
  for (const char* shape : {"KWADRAT", "OSMIOKAT"}) {
    all.push_back({std::string(shape) + "_B", 76, 76});
    all.push_back({std::string(shape) + "_S", 59, 59});
  }
  for (const char* word : {"D", "M", "S", "PI", "PII", "PIII", "PIV", "SSZZZCCDZZZ", "SZCDZ", "SZZZCZDZZ"})
    for (const char* state : {"A", "NA"})
      for (const char* check : {"C", "NC"}) {
        all.push_back({std::string(word) + "_MAXI_" + state + "_" + check, 155, 33});
        all.push_back({std::string(word) + "_MINI_" + state + "_" + check, 121, 26});
      }
  for (const char* word : {"AUTORZY", "OPIS"})
    for (const char* check : {"C", "NC"}) {
      all.push_back({std::string(word) + "_MAXI_A_" + check, 551, 549});
      all.push_back({std::string(word) + "_MINI_A_" + check, 430, 429});
    }
  for (const char* word : {"GLOSKI", "ILOSC", "POZIOM"}) {
    all.push_back({std::string(word) + "_MAXI", 155, 33});
    all.push_back({std::string(word) + "_MINI", 121, 26});
  }
  all.push_back({"AMATRYCA_MAXI", 551, 549});
  all.push_back({"AMATRYCA_MINI", 430, 429});
  return all;
}

std::vector<uint8_t> Pixels(TBitmap& b) {
  std::vector<uint8_t> p;
  // Takes exactly 3 bytes a pixel from each row, so padding at the end of a row cannot enter a
  // comparison. An empty bitmap gives an empty vector.
  for (int y = 0; y < b.Height(); ++y) p.insert(p.end(), b.ScanLine(y), b.ScanLine(y) + 3 * b.Width());
  return p;
}

TEST(Butt, HoldsEveryBitmapAtItsSize) {
  auto all = AllBitmaps();
  ASSERT_EQ(all.size(), 156u);
  for (const Expected& e : all) {
    TBitmap b;
    ASSERT_TRUE(BOtworzBMP(e.name, &b)) << e.name;
    EXPECT_EQ(b.Width(), e.w) << e.name;
    EXPECT_EQ(b.Height(), e.h) << e.name;
  }
}

TEST(Butt, NamesMatchWithoutRegardToCase) {
  TBitmap upper, lower, mixed;
  ASSERT_TRUE(BOtworzBMP("STOP_A_B", &upper));
  ASSERT_TRUE(BOtworzBMP("stop_a_b", &lower));
  ASSERT_TRUE(BOtworzBMP("Stop_A_B", &mixed));
  EXPECT_EQ(Pixels(upper), Pixels(lower));
  EXPECT_EQ(Pixels(upper), Pixels(mixed));
  // As the check buttons ask: upper-case parts in a lower-case name.
  TBitmap check;
  EXPECT_TRUE(BOtworzBMP("pIII_mini_A_NC", &check));
  // Asked for by no screen, yet there.
  TBitmap opis;
  EXPECT_TRUE(BOtworzBMP("opis_maxi_a_c", &opis));
}

TEST(Butt, AMissLeavesTheBitmapAsItWas) {
  TBitmap fresh;
  EXPECT_FALSE(BOtworzBMP("dalej_a", &fresh));
  EXPECT_EQ(fresh.Width(), 0);
  EXPECT_EQ(fresh.Height(), 0);

  TBitmap held;
  ASSERT_TRUE(BOtworzBMP("info_d_s", &held));
  const std::vector<uint8_t> before = Pixels(held);
  // Near misses on real names: no size suffix, a space on either side, a letter too many. The
  // 11-byte string has a zero byte after a valid name, so a lookup that stopped at the zero would
  // find DALEJ_A_B.
  const std::string misses[] = {"",
                                "dalej_a",
                                "dalej_a_b ",
                                " dalej_a_b",
                                "dalej_a_bb",
                                "żółw_a_b",
                                std::string("DALEJ_A_B\0X", 11),
                                std::string(5000, 'A'),
                                "\xff\xfe"};
  for (const std::string& name : misses) {
    EXPECT_FALSE(BOtworzBMP(name, &held)) << name.size();
    EXPECT_EQ(held.Width(), 59);
    EXPECT_EQ(Pixels(held), before);
  }
  // A valid name with nowhere to put the picture must return false as well.
  EXPECT_FALSE(BOtworzBMP("start_a_b", nullptr));
}

TEST(Butt, ASecondPictureReplacesTheFirst) {
  TBitmap b;
  ASSERT_TRUE(BOtworzBMP("autorzy_maxi_a_c", &b));
  EXPECT_EQ(b.Width(), 551);
  // From 551x549 down to 59x59: size and pixels must equal those of a fresh lookup, with nothing
  // left of the larger picture.
  ASSERT_TRUE(BOtworzBMP("kwadrat_s", &b));
  EXPECT_EQ(b.Width(), 59);
  TBitmap fresh;
  ASSERT_TRUE(BOtworzBMP("kwadrat_s", &fresh));
  EXPECT_EQ(Pixels(b), Pixels(fresh));
}

// The masked draw relies on these: masks are black or white, faces white outside the mask.
TEST(Butt, FacesAreWhiteOutsideTheirMask) {
  struct Pair {
    const char* word;
    const char* shape;
  };
  const Pair pairs[] = {{"dalej", "kwadrat"}, {"info", "kwadrat"}, {"pomoc", "kwadrat"}, {"start", "kwadrat"},
                        {"stop", "osmiokat"}, {"wstecz", "kwadrat"}, {"wynik", "kwadrat"}};
  // An ASSERT inside the lambda leaves only the lambda, so one bad pair does not stop the loops
  // below from checking the rest.
  auto check = [](const std::string& faceName, const std::string& maskName) {
    TBitmap face, mask;
    ASSERT_TRUE(BOtworzBMP(faceName, &face)) << faceName;
    ASSERT_TRUE(BOtworzBMP(maskName, &mask)) << maskName;
    ASSERT_EQ(face.Width(), mask.Width());
    ASSERT_EQ(face.Height(), mask.Height());
    int inside = 0;
    for (int y = 0; y < mask.Height(); ++y) {
      const uint8_t* m = mask.ScanLine(y);
      const uint8_t* f = face.ScanLine(y);
      for (int x = 0; x < 3 * mask.Width(); x += 3) {
        bool white = m[x] == 255 && m[x + 1] == 255 && m[x + 2] == 255;
        bool black = m[x] == 0 && m[x + 1] == 0 && m[x + 2] == 0;
        ASSERT_TRUE(white || black) << maskName << " at " << x / 3 << "," << y;
        inside += white;
        if (black) {
          ASSERT_TRUE(f[x] == 255 && f[x + 1] == 255 && f[x + 2] == 255) << faceName << " at " << x / 3 << "," << y;
        }
      }
    }
    // A mask that is black almost everywhere could still obey the colour rule, so over a quarter
    // must be white: more than 1444 of the 5776 pixels at 76x76.
    EXPECT_GT(inside, mask.Width() * mask.Height() / 4) << maskName;
  };
  for (const Pair& p : pairs)
    for (const char* face : {"_a", "_c", "_d", "_na"})
      for (const char* size : {"_b", "_s"}) check(std::string(p.word) + face + size, std::string(p.shape) + size);
  for (const char* c : {"_c", "_nc"})
    for (const char* m : {"_maxi", "_mini"}) check(std::string("autorzy") + m + "_a" + c, std::string("amatryca") + m);
}

}  // namespace
