// The pairs of level II: number words to digits, pictures to contours and associated pictures:
// what each column holds, which objects are partners, and the builds that cannot succeed.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../shell/support.h"
#include "table.h"
#include "widgets/_cblad.h"
#include "widgets/_cpow.h"
#include "widgets/_cslowo.h"

namespace {

using pairtest::Table;
namespace pt = platform::test;

class LevelTwoPairs : public Table {
protected:
  // The object of `e` among `count` from `from` whose key (tile name or card word) is `key`.
  template <class E>
  static int Find(const E& e, const std::string& key, int from = 0, int count = 10) {
    for (int i = from; i < from + count; ++i)
      if (pairtest::Key(e, i) == key) return i;
    ADD_FAILURE() << "no object " << key;
    return from;
  }

  // Selects object a, then drives into object b: a pair, or a wrong choice.
  template <class E>
  void JudgeAt(E& e, int a, int b, bool pair) {
    screen->Touch(a);
    ASSERT_EQ(e.Selected(), a);
    screen->Touch(b);
    EXPECT_EQ(e.PairCount(), pair ? 2 : 0);
    EXPECT_EQ(e.Stat().LastRight(), pair ? 1 : 0);
    EXPECT_EQ(e.Stat().LastErrors(), pair ? 0 : 1);
    EXPECT_EQ(e.Object(b)->frameState, pair ? FrameGreen : FrameRed);
    EXPECT_EQ(e.Selected(), pair ? -1 : a);
  }

  // The same by keys; every key of the board differs.
  template <class E>
  void Judge(const std::string& first, const std::string& second, bool pair, CWybor settings) {
    SCOPED_TRACE(first + " then " + second);
    RandomSeed(3);
    auto e = Make<E>(settings);
    Bring(*e);
    const int a = Find(*e, first);
    JudgeAt(*e, a, Find(*e, second), pair);
  }

  // A build that must fail: CBlad code 1, no card or tile left, the help button on.
  template <class E>
  void ExpectFailedBuild(CWybor settings, const std::string& what) {
    SCOPED_TRACE(what);
    const int cards = CKarta::LiveCount, tiles = CLitCyf::LiveCount, components = screen->ComponentCount();
    screen->help = true;
    try {
      Make<E>(settings);
      ADD_FAILURE() << "built";
    } catch (CBlad& e) {
      EXPECT_EQ(e.Code(), 1);
    }
    screen->exercise = nullptr;
    EXPECT_EQ(CKarta::LiveCount, cards);
    EXPECT_EQ(CLitCyf::LiveCount, tiles);
    EXPECT_EQ(screen->ComponentCount(), components);
    EXPECT_TRUE(screen->help);
  }
};

TEST_F(LevelTwoPairs, NumberWordsInOrderOnTheLeftTheirDigitsOnTheRight) {
  std::set<std::vector<std::string>> orders;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    RandomSeed(seed);
    auto e = Make<CSchemat11>();
    std::vector<std::string> left, right;
    for (int i = 0; i < 5; ++i) left.push_back(e->Object(i)->Name().str());
    for (int i = 5; i < 10; ++i) right.push_back(e->Object(i)->Name().str());
    EXPECT_EQ(left, (std::vector<std::string>{"zero", "jeden", "dwa", "trzy", "cztery"}));
    EXPECT_EQ(std::set<std::string>(right.begin(), right.end()),
              (std::set<std::string>{"d0", "d1", "d2", "d3", "d4"}));
    orders.insert(right);
  }
  EXPECT_GT(orders.size(), 3u);  // the digits in a random order
}

TEST_F(LevelTwoPairs, ANumberWordAndItsDigitArePartnersEitherWay) {
  struct Case {
    const char *first, *second;
    bool pair;
  } cases[] = {
      {"dwa", "d2", true}, {"d2", "dwa", true}, {"cztery", "d4", true}, {"dwa", "d3", false},
      {"d3", "dwa", false}, {"dwa", "trzy", false},
  };
  for (const Case& c : cases) Judge<CSchemat11>(c.first, c.second, c.pair, Usual<CSchemat11>());
}

TEST_F(LevelTwoPairs, AHintWithADigitSelectedFramesItsNumberWord) {
  RandomSeed(9);
  auto e = Make<CSchemat11>();
  Bring(*e);
  screen->Touch(Find(*e, "d4"));
  e->Hint();
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(e->Object(i)->frameState == FrameBlue, e->Object(i)->Name() == "cztery") << i;
  EXPECT_EQ(e->Stat().LastHints(), 1);
}

TEST_F(LevelTwoPairs, ContoursOfExactlyTheLeftHandWords) {
  for (uint64_t seed = 1; seed <= 15; ++seed) {
    RandomSeed(seed);
    auto e = Make<CSchemat6>(CWybor(1, 2, int16_t(4 + seed % 4)));
    std::set<std::string> left, right;
    for (int i = 0; i < 5; ++i) {
      left.insert(pairtest::Key(*e, i));
      EXPECT_EQ(e->Object(i)->Directory(), "Data//Res//Kar//Nor//");
    }
    for (int i = 5; i < 10; ++i) {
      right.insert(pairtest::Key(*e, i));
      EXPECT_EQ(e->Object(i)->Directory(), "Data//Res//Kar//Kon//");
    }
    EXPECT_EQ(left.size(), 5u);
    EXPECT_EQ(left, right) << seed;
  }
  // A picture and its own contour are partners; a picture and another word's contour are not.
  for (bool own : {true, false}) {
    RandomSeed(6);
    auto e = Make<CSchemat6>();
    Bring(*e);
    const int contour = pairtest::PartnerOf(*e, 0);
    JudgeAt(*e, 0, own ? contour : (contour == 9 ? 5 : contour + 1), own);
  }
}

// The enlarged picture of a contour comes from the contour folder's own enlargements: with that
// file gone the right click reports it, with the picture card's enlargement gone it does not.
// Both times the word is spoken.
TEST_F(LevelTwoPairs, ARightClickOnAContourEnlargesItFromTheContourFolder) {
  new CPow(display(), scene(), vehicle.get(), screen.get());
  Application->MainForm = screen.get();
  screen->Show();
  pt::RunPending();
  RandomSeed(4);
  auto e = Make<CSchemat6>();
  Bring(*e);
  ASSERT_EQ(static_cast<TForm*>(Screen->ActiveForm), static_cast<TForm*>(screen.get()));
  CKarta* contour = e->Object(7);
  const std::string word = contour->Word().word.str();
  for (const char* folder : {"Nor", "Kon"}) {
    SCOPED_TRACE(folder);
    DataWithout data({std::string("Res/Kar/") + folder + "/Pow/" + word + "_b.xji"});
    pt::ClearMessageBoxes();
    pt::ClearRecords();
    contour->Perform(WM_RBUTTONUP, 0, MakeMouseLParam(5, 5));
    pt::RunPending();
    EXPECT_EQ(pt::MessageBoxes().size(), std::string(folder) == "Kon" ? 1u : 0u);
    ASSERT_EQ(pt::SoundRecords().size(), 1u);
    EXPECT_EQ(pt::SoundRecords()[0].file, "Data\\Res\\Snd\\" + word + ".snd");
  }
  Application->MainForm = nullptr;
}

TEST_F(LevelTwoPairs, AMissingContourFailsTheBuildAndFreesEveryCardOnce) {
  std::set<std::string> contours;
  for (const CSlowo& w : WordTable)
    for (const char* size : {"_b.xji", "_s.xji"}) contours.insert("Res/Kar/Kon/" + w.word.str() + size);
  DataWithout data(contours);
  ExpectFailedBuild<CSchemat6>(CWybor(1, 2, 4), "no contours");
}

// The level word picks the five pairs of the table; only their order is random.
TEST_F(LevelTwoPairs, AssociatedPicturesShowExactlyThePairsOfTheLevelWord) {
  for (int16_t level : {2, 4, 8}) {
    std::set<std::pair<std::string, std::string>> table;
    for (int e = 0; e < kPairCount; ++e) {
      const CPara& p = screen->pools.pairs[e];
      if (p.level == level) table.insert({WordTable[p.wordA].word.str(), WordTable[p.wordB].word.str()});
    }
    ASSERT_EQ(table.size(), 5u);
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
      RandomSeed(seed);
      auto e = Make<CSchemat1_6>(CWybor(1, level, int16_t(4 + seed % 4)));
      std::set<std::pair<std::string, std::string>> shown;
      std::set<const CKarta*> right;
      for (int i = 0; i < 5; ++i) {
        const int partner = pairtest::PartnerOf(*e, i);
        ASSERT_GE(partner, 5);
        shown.insert({pairtest::Key(*e, i), pairtest::Key(*e, partner)});
        right.insert(e->Object(i + 5));
      }
      EXPECT_EQ(shown, table);
      EXPECT_EQ(right.size(), 5u);  // each second card once
    }
  }
}

TEST_F(LevelTwoPairs, AssociatedPicturesPairByTheirPair) {
  struct Case {
    const char *first, *second;
    bool pair;
  } cases[] = {
      {"roza", "zonkil", true}, {"zonkil", "roza", true}, {"roza", "kosz", false}, {"roza", "koszyk", false},
  };
  for (const Case& c : cases) Judge<CSchemat1_6>(c.first, c.second, c.pair, CWybor(1, 2, 4));
}

// Draws that can never find five pairs or five words fail instead of drawing for ever; so does
// a second card that cannot be loaded, with the second cards of the pairs before it held.
TEST_F(LevelTwoPairs, BuildsThatCannotSucceedFailAndLeaveNothing) {
  struct Case {
    int16_t level, mask;
  } draws[] = {{1, 4}, {2, 2}, {2, 3}, {3, 7}};
  for (const Case& c : draws)
    ExpectFailedBuild<CSchemat1_6>(CWybor(1, c.level, c.mask),
                                   "level " + std::to_string(c.level) + " mask " + std::to_string(c.mask));
  for (int16_t mask : {1, 2, 3})
    ExpectFailedBuild<CSchemat6>(CWybor(1, 2, mask), "contours under mask " + std::to_string(mask));

  DataWithout data({"Res/Kar/Nor/zonkil_b.xji", "Res/Kar/Nor/zonkil_s.xji"});
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    RandomSeed(seed);
    ExpectFailedBuild<CSchemat1_6>(CWybor(1, 2, 4), "no zonkil, seed " + std::to_string(seed));
  }
}

}  // namespace
