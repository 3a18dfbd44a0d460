// Building the pair exercises: columns, content, start point, and builds that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "../exercises/board.h"
#include "table.h"
#include "widgets/_cblad.h"
#include "widgets/_cslowo.h"

namespace {

using pairtest::Key;
using pairtest::Table;

// E is not used in the body. It only makes each listed exercise type a suite of its own, and the
// tests pass it on as TypeParam to Make and Usual.
template <class E>
class PairBuild : public Table {};
using PairTypes = ::testing::Types<CSchemat1_2, CSchemat1_8, CSchemat11, CSchemat6, CSchemat1_6>;

// CSchemat1_6 has no test of its own and falls through to the last return, so a type added to
// PairTypes without a line here would be compared with "S1_6". Plain ifs are enough because each
// branch compiles for any E.
template <class E>
const char* IdentifierOf() {
  if (std::is_same_v<E, CSchemat1_2>) return "S1_2";
  if (std::is_same_v<E, CSchemat1_8>) return "S1_8";
  if (std::is_same_v<E, CSchemat11>) return "S11";
  if (std::is_same_v<E, CSchemat6>) return "S6";
  return "S1_6";
}
TYPED_TEST_SUITE(PairBuild, PairTypes);
// Untyped fixtures for what holds only for words or only for digits. As they are no templates,
// their tests can call Make and reach screen without this->.
class PictureBuild : public Table {};
class DigitBuild : public Table {};

// The start point is half-way between the left edges of the two columns and at half the screen
// height: (150 + 700) / 2 = 425 and (117 + 546) / 2 = 331 after truncation. Scaling 425 by
// 800/1024 would give 332, so the smaller screen tells the two ways of computing it apart.
TYPED_TEST(PairBuild, ColumnsAndStartPointAtBothSizes) {
  struct Case {
    int width, height;
    TPoint left, right, start;
  } cases[] = {
      {1024, 768, {150, 110}, {700, 110}, {425, 384}},
      {800, 600, {117, 85}, {546, 85}, {331, 300}},
  };
  // In unscaled pixels; ScreenScale is applied where the next row is worked out.
  const double spacing = std::is_same_v<TypeParam, CSchemat1_8> ? 10 : 20;
  for (const Case& c : cases) {
    // The exercise of the previous pass went out of scope with the loop body, so the screen is
    // closed with no exercise of this test left on it.
    this->Close();
    this->Open(c.width, c.height);
    auto e = this->template Make<TypeParam>();
    EXPECT_EQ(e->Identifier(), IdentifierOf<TypeParam>());
    // One height serves all ten objects, so an object of another height would show up as a wrong
    // Top in the row below it.
    int height = e->Object(0)->Height;
    for (int column = 0; column < 2; ++column) {
      TPoint top = column == 0 ? c.left : c.right;
      double y = top.y;
      for (int k = 0; k < 5; ++k) {
        auto* o = e->Object(column * 5 + k);
        EXPECT_EQ(o->screenRect.Left, top.x) << c.width << " object " << column * 5 + k;
        EXPECT_EQ(o->screenRect.Top, int(y)) << c.width << " object " << column * 5 + k;
        EXPECT_EQ(e->SavedPlace(column * 5 + k).x, o->screenRect.Left);
        EXPECT_EQ(e->SavedPlace(column * 5 + k).y, o->screenRect.Top);
        EXPECT_TRUE(o->active);
        EXPECT_TRUE(o->Visible);
        // The position is cut to whole pixels at each row, so fractions do not add up down the
        // column. A scaled gap of 15.6 counts as 15 each time, which makes 60 over four gaps and
        // not 62.
        y = int(int(y) + height + spacing * ScreenScale);
      }
    }
    EXPECT_EQ(e->StartPosition(this->vehicle.get()), c.start);
    // The listening symbol in the bottom-left corner, on the screen's bottom edge.
    ASSERT_NE(e->TaskSymbol(), nullptr);
    EXPECT_EQ(e->TaskSymbol()->Left, int(30 * ScreenScale));
    EXPECT_EQ(e->TaskSymbol()->Top + int(e->TaskSymbol()->Height), ScreenHeight);
    EXPECT_EQ(e->Selected(), -1);
    EXPECT_EQ(e->PairCount(), 0);
  }
}

// Every object has exactly one partner, in the other column, and the objects of a column differ.
TYPED_TEST(PairBuild, EveryObjectHasExactlyOnePartner) {
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    RandomSeed(seed);
    CWybor settings = this->template Usual<TypeParam>();
    // Runs through the masks 5, 6, 7, 4 and round again as the seed grows.
    settings.gloski = int16_t(4 + seed % 4);
    auto e = this->template Make<TypeParam>(settings);
    // A set drops repeated keys, so a size of five proves that the five objects of the column
    // differ.
    std::set<std::string> left, right;
    for (int i = 0; i < 5; ++i) left.insert(Key(*e, i));
    for (int i = 5; i < 10; ++i) right.insert(Key(*e, i));
    EXPECT_EQ(left.size(), 5u) << seed;
    EXPECT_EQ(right.size(), 5u) << seed;
    for (int i = 0; i < 10; ++i) {
      int partners = 0, own = 0;
      for (int m = 0; m < 10; ++m) {
        if (m == i || !pairtest::Partners(*e, i, m)) continue;
        // Sorts the partner by column: for i = 2, m = 7 counts in partners and m = 4 in own, which
        // has to stay 0.
        ++((m < 5) == (i < 5) ? own : partners);
      }
      EXPECT_EQ(partners, 1) << seed << " object " << i;
      EXPECT_EQ(own, 0) << seed << " object " << i;
    }
  }
}

// Over seeds the right column opens with the partner of each left-hand object in turn: the
// draw of the right column's random start reaches every pair.
TYPED_TEST(PairBuild, EachPairCanComeFirstInTheRightColumn) {
  std::set<int> firsts;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    RandomSeed(seed * 13);
    auto e = this->template Make<TypeParam>();
    // Object 5 is the top of the right column, and its partner's index says which left-hand object
    // came first there.
    firsts.insert(pairtest::PartnerOf(*e, 5));
  }
  EXPECT_EQ(firsts, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(DigitBuild, DigitsZeroToFourInBothColumns) {
  auto e = Make<CSchemat1_8>();
  // Five objects giving five different names means that each digit stands exactly once in the
  // column.
  std::set<std::string> left, right;
  for (int i = 0; i < 5; ++i) left.insert(e->Object(i)->Name().str());
  for (int i = 5; i < 10; ++i) right.insert(e->Object(i)->Name().str());
  const std::set<std::string> digits{"d0", "d1", "d2", "d3", "d4"};
  EXPECT_EQ(left, digits);
  EXPECT_EQ(right, digits);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(CSuperSchemat::SymbolName(e->Object(i)->code), e->Object(i)->Name());
}

TEST_F(PictureBuild, WordsMeetTheMaskOfTheGroups) {
  for (int16_t mask : {4, 5, 6, 7}) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
      // The masks differ by at most 3 and the seeds step by 7, so no two builds of this test share
      // a random sequence.
      RandomSeed(seed * 7 + uint64_t(mask));
      auto e = Make<CSchemat1_2>(CWybor(1, 1, mask));
      for (int i = 0; i < 10; ++i) {
        EXPECT_NE(e->Object(i)->Word().code & CSuperSchemat::WordMask(mask), 0) << mask;
        EXPECT_EQ(e->Object(i)->Directory(), "Data//Res//Kar//Nor//");
      }
    }
  }
}

// Over seeds every word the mask allows comes up, on the picture cards and on the contours: the
// word draw reaches the whole word table.
TEST_F(PictureBuild, EveryWordOfTheMaskComesUp) {
  for (int16_t mask : {4, 5, 6, 7}) {
    std::set<std::string> allowed;
    for (int r = 0; r < WordCount; ++r)
      if (WordTable[r].code & CSuperSchemat::WordMask(mask)) allowed.insert(WordTable[r].word.str());
    for (bool contours : {false, true}) {
      SCOPED_TRACE(testing::Message() << "mask " << mask << (contours ? ", contours" : ", pictures"));
      std::set<std::string> shown;
      // Stops as soon as the sets are equal; 200 seeds is the limit after which a word still
      // missing fails the test. A word outside the mask also fails it, as the sets can then never
      // become equal.
      for (uint64_t seed = 1; seed <= 200 && shown != allowed; ++seed) {
        RandomSeed(seed * 19 + uint64_t(mask));
        std::unique_ptr<CSchemat1_2> e;
        if (contours)
          e = Make<CSchemat6>(CWybor(1, 2, mask));
        else
          e = Make<CSchemat1_2>(CWybor(1, 1, mask));
        for (int i = 0; i < 10; ++i) shown.insert(e->Object(i)->Word().word.str());
        // Clears the screen's reference while e is still alive, so that none remains to the
        // exercise destroyed at the end of the pass.
        screen->exercise = nullptr;
      }
      EXPECT_EQ(shown, allowed);
    }
  }
}

// These masks lack the bit 4 that the masks 4 to 7 share. The build has to end in a CBlad, free
// the cards it made and leave the help button as it was set before.
TEST_F(PictureBuild, GroupsWithoutWordsFailInsteadOfDrawingForEver) {
  for (int16_t mask : {1, 2, 3}) {
    int cards = CKarta::LiveCount;
    screen->help = true;
    try {
      Make<CSchemat1_2>(CWybor(1, 1, mask));
      ADD_FAILURE() << "built with mask " << mask;
    } catch (CBlad& e) {
      EXPECT_EQ(e.Code(), 1);
    }
    EXPECT_EQ(CKarta::LiveCount, cards);
    EXPECT_TRUE(screen->help) << mask;
  }
}

// Needs no screen, as it calls the draw directly with bits of the word codes. A word fits when it
// shares at least one bit with the mask, so 0x0008 | 0x0004 takes words of either bit.
TEST(WordDraw, DifferentWordsOfTheMaskAndNoEndlessDraw) {
  RandomSeed(5);
  for (uint16_t wordMask : {uint16_t(0x000F), uint16_t(0x0001), uint16_t(0x0008 | 0x0004)}) {
    int available = 0;
    for (int r = 0; r < WordCount; ++r) available += (WordTable[r].code & wordMask) != 0;
    int count = std::min(available, 5);
    auto rows = DrawDifferentWords(wordMask, count);
    std::set<std::string> words;
    for (int r : rows) {
      EXPECT_NE(WordTable[r].code & wordMask, 0);
      words.insert(WordTable[r].word.str());
    }
    EXPECT_EQ(int(words.size()), count);
    // One more than there are fitting rows cannot be drawn without a repeat, so the draw must
    // throw and not go on looking.
    EXPECT_THROW(DrawDifferentWords(wordMask, available + 1), CBlad);
  }
}

// A build that fails leaves the help button on for the exercises that follow, and keeps no
// object and no task symbol.
TEST_F(PictureBuild, FailedBuildsLeaveTheHelpButtonOnAndNothingBehind) {
  struct Case {
    bool symbol;    // the listening symbol is there, the card pictures are not
    bool pictures;  // CSchemat1_2, else CSchemat1_8
  } cases[] = {{false, true}, {false, false}, {true, true}};
  for (const Case& c : cases) {
    // data has to outlive the build, since the reduced data set must be in place while Make loads
    // its pictures. The list type is spelled out because make_unique cannot deduce it from braces.
    auto data = c.symbol ? std::make_unique<exercisetest::PartialData>(
                               std::initializer_list<const char*>{"sluch_b.xbi", "msluch_b.xbi"})
                         : std::make_unique<exercisetest::PartialData>(std::initializer_list<const char*>{});
    // The counters are shared by the whole program, so the checks compare with the values before
    // the build and not with zero.
    int cards = CKarta::LiveCount;
    int tiles = CLitCyf::LiveCount;
    int components = screen->ComponentCount();
    screen->help = true;
    try {
      if (c.pictures)
        Make<CSchemat1_2>();
      else
        Make<CSchemat1_8>();
      ADD_FAILURE() << "built";
    } catch (CBlad& e) {
      EXPECT_EQ(e.Code(), 1);
      // Code 1 also comes from groups without words, so only the text shows that missing data
      // stopped this build.
      EXPECT_EQ(e.Text(), kMissingDataText);
    }
    EXPECT_TRUE(screen->help);
    EXPECT_EQ(CKarta::LiveCount, cards);
    EXPECT_EQ(CLitCyf::LiveCount, tiles);
    // A task symbol left behind on the screen would raise this count, which the card and tile
    // counters would not notice.
    EXPECT_EQ(screen->ComponentCount(), components);
    screen->exercise = nullptr;
  }
}

}  // namespace
