// The game on the real game screen and exercises: the factory's draws, refusals, failures and
// bound, and a game played from the menu through its slots to the results and back.
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <typeinfo>

#include "Main.h"
#include "Wynik.h"
#include "_cblad.h"
#include "_cbutton.h"
#include "_cgra.h"
#include "_cludek.h"
#include "_cwynik.h"
#include "_ekran.h"
#include "_losowanie.h"
#include "exercises/_crownanie.h"
#include "exercises/_mechanika.h"
#include "exercises/_schemat1.h"
#include "exercises/_schemat10.h"
#include "exercises/_schemat12.h"
#include "exercises/_schemat15.h"
#include "exercises/_schemat17.h"
#include "exercises/_cpara.h"
#include "exercises/_schemat1_2.h"
#include "exercises/_schemat1_6.h"
#include "exercises/_schemat1_8.h"
#include "exercises/_schemat2.h"
#include "exercises/_schemat2_1.h"
#include "exercises/_schemat3.h"
#include "exercises/_schemat3_11.h"
#include "exercises/_schemat3_4a.h"
#include "exercises/_schemat4.h"
#include "exercises/_schemat4_4.h"
#include "exercises/_schemat5.h"
#include "exercises/_schemat9.h"
#include "program.h"
#include "screens.h"

namespace {

// The level-I type of each number.
int LevelOneNumber(const CSuperSchemat* e) {
  if (dynamic_cast<const CSchemat12*>(e)) return 1;
  if (dynamic_cast<const CSchemat15*>(e)) return 2;
  if (dynamic_cast<const CSchemat17*>(e)) return 3;
  if (dynamic_cast<const CSchemat1_8*>(e)) return 5;  // before 1_2: not derived from it
  if (dynamic_cast<const CSchemat1_2*>(e)) return 4;
  if (dynamic_cast<const CSchemat3_4a*>(e)) return 6;
  return 0;
}

// The level-II number of each type, by identifier (S6 derives from S1_2's class).
int LevelTwoNumber(const CSuperSchemat* e) {
  const std::string id = e->Identifier().str();
  if (id == "S11") return 1;
  if (id == "S1721" || id == "S1722") return 2;
  if (id == "S3_11") return 3;
  if (id == "S6") return 4;
  if (id == "S1_6") return 5;
  if (id == "S2_1") return 6;
  return 0;
}

bool Told(const std::string& text) {
  for (const auto& b : pt::MessageBoxes())
    if (b.text == text) return true;
  return false;
}

// A working directory whose data set lacks some files, for the test's lifetime.
class MissingFiles {
public:
  explicit MissingFiles(std::initializer_list<const char*> files) {
    for (const char* f : files) box.Remove(f);
    EXPECT_NE(getcwd(old, sizeof old), nullptr);
    EXPECT_EQ(chdir(box.Dir().c_str()), 0);
  }
  ~MissingFiles() { EXPECT_EQ(chdir(old), 0); }
  // One more file gone, from now on.
  void Remove(const char* file) { box.Remove(file); }

private:
  app_test::Sandbox box;
  char old[4096];
};

class FactoryTest : public ScreenTest {
protected:
  std::unique_ptr<CGra> Game(int16_t level, int16_t mask) {
    RandomSeed(7);
    return std::make_unique<CGra>(Application, CWybor(1, level, mask));
  }
};

// Any three numbers accepted one after the other differ, and each number builds its type.
TEST_F(FactoryTest, ThreeAcceptedNumbersInARowDiffer) {
  auto game = Game(1, 4);
  std::vector<int> accepted;
  for (int i = 0; i < 60; ++i) {
    std::unique_ptr<CSuperSchemat> e(game->CreateExercise(false));
    if (!e) continue;
    EXPECT_EQ(LevelOneNumber(e.get()), game->LastType());
    accepted.push_back(game->LastType());
  }
  ASSERT_GE(accepted.size(), 40u);
  for (size_t i = 2; i < accepted.size(); ++i) {
    EXPECT_NE(accepted[i], accepted[i - 1]);
    EXPECT_NE(accepted[i], accepted[i - 2]);
  }
  EXPECT_EQ(std::set<int>(accepted.begin(), accepted.end()), (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(pt::MessageBoxes().empty());
}

// Level I refuses the number searches (1 and 6) for every mask but 1, 4 and 5: nothing is built
// and the last-two memory stays.
TEST_F(FactoryTest, RefusalsByMaskBuildNothing) {
  for (int16_t mask : {6, 7}) {
    auto game = Game(1, mask);
    int refused = 0;
    for (int i = 0; i < 80; ++i) {
      int last = game->LastType(), beforeLast = game->BeforeLastType();
      std::unique_ptr<CSuperSchemat> e(game->CreateExercise(false));
      if (e) {
        int r = LevelOneNumber(e.get());
        EXPECT_TRUE(r >= 2 && r <= 5) << r;
        continue;
      }
      EXPECT_EQ(game->LastOutcome(), CGra::Outcome::Refused);
      EXPECT_TRUE(game->LastDrawn() == 1 || game->LastDrawn() == 6) << game->LastDrawn();
      EXPECT_EQ(game->LastType(), last);
      EXPECT_EQ(game->BeforeLastType(), beforeLast);
      ++refused;
    }
    EXPECT_GT(refused, 5);
  }
}

// The first exercise of a level-II game comes from the level-I row and is built with level I;
// the game's level is whole again afterwards.
TEST_F(FactoryTest, FirstExerciseComesFromTheRowBelow) {
  auto game = Game(2, 4);
  for (int i = 0; i < 30; ++i) {
    std::unique_ptr<CSuperSchemat> e(game->CreateExercise(true));
    EXPECT_EQ(game->Settings().poziom, 2);
    ASSERT_NE(e, nullptr);
    EXPECT_NE(LevelOneNumber(e.get()), 0);
    EXPECT_EQ(e->Settings().poziom, 1);
  }
  // Later ones use the level's own row.
  for (int i = 0; i < 30; ++i) {
    std::unique_ptr<CSuperSchemat> e(game->CreateExercise(false));
    EXPECT_EQ(game->Settings().poziom, 2);
    if (!e) continue;
    EXPECT_EQ(LevelTwoNumber(e.get()), game->LastType());
    // The pairs read their settings argument without keeping a copy in the frame.
    const bool pairs = game->LastType() == 1 || game->LastType() == 4 || game->LastType() == 5;
    EXPECT_EQ(e->Settings().poziom, pairs ? 1 : 2);
  }
}

// The word-group types: level word 2 from the level-II row, 4 from the level-III row, also as
// the first exercise of a level-III or a level-IV game; the level-III row refuses them for the
// masks 1 and 4.
TEST_F(FactoryTest, WordGroupTypesByRowAndMask) {
  const struct {
    int16_t level;
    bool first;
    int16_t mask;
    int search, row;    // their numbers in the row drawn from
    int16_t levelWord;  // 0: refused
  } table[] = {
      {2, false, 4, 3, 6, 2}, {4, true, 4, 3, 6, 2}, {4, false, 5, 4, 7, 4},
      {4, false, 7, 4, 7, 4}, {8, true, 6, 4, 7, 4}, {4, false, 4, 4, 7, 0},
      {4, false, 1, 4, 7, 0},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(testing::Message() << t.level << (t.first ? " first" : "") << " mask " << t.mask);
    auto game = Game(t.level, t.mask);
    std::set<int> built;
    int drawn = 0;
    for (int i = 0; i < 80; ++i) {
      std::unique_ptr<CSuperSchemat> e(game->CreateExercise(t.first));
      const int r = game->LastDrawn();
      if (r != t.search && r != t.row) continue;
      ++drawn;
      if (t.levelWord == 0) {
        EXPECT_EQ(e, nullptr);
        EXPECT_EQ(game->LastOutcome(), CGra::Outcome::Refused);
        continue;
      }
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->Settings().poziom, t.levelWord);
      const CKarta* model = r == t.search ? dynamic_cast<CSchemat3_11&>(*e).Object(0)
                                          : dynamic_cast<CSchemat2_1&>(*e).Card(0);
      if (t.levelWord == 4) {
        EXPECT_EQ(std::string(model->Word().word), "warzywa");
      }
      built.insert(r);
    }
    EXPECT_GT(drawn, 0);
    if (t.levelWord) {
      EXPECT_EQ(built, (std::set<int>{t.search, t.row}));
    }
  }
}

// The order, word and missing-sound rows of levels III and IV: the order types get (set,
// ascending) as their row says, the missing sound as many choices as its level, and the first
// exercise of a level-IV game the level-III arguments.
TEST_F(FactoryTest, OrderWordAndMissingSoundRows) {
  struct Seen {
    std::set<std::string> ids;
    std::set<int> firstValues;
    std::set<int> choiceCounts;
  };
  auto play = [&](int16_t level, bool first, int draws) {
    auto game = Game(level, 4);
    Seen seen;
    for (int i = 0; i < draws; ++i) {
      std::unique_ptr<CSuperSchemat> e(game->CreateExercise(first));
      if (!e) continue;
      const int row = first ? level / 2 : level;
      if (auto* o = dynamic_cast<CKolejnosc*>(e.get())) {
        EXPECT_EQ(game->LastType(), dynamic_cast<CSchemat1*>(o) ? 1 : 2);
        seen.ids.insert(o->Identifier().str());
        // The set flag: 1..6 at level III, {0, 1, 3, ...} or {1, 3, 5, ...} at level IV.
        seen.firstValues.insert(o->Value(1) - o->Value(0));
        if (row == 4) {
          EXPECT_TRUE(o->Ascending());
        }
      } else if (auto* m = dynamic_cast<CSchemat9*>(e.get())) {
        EXPECT_EQ(game->LastType(), row == 4 ? 3 : 6);
        seen.choiceCounts.insert(m->ChoiceCount());
        seen.ids.insert("S9");
      } else if (dynamic_cast<CSchemat10*>(e.get())) {
        EXPECT_EQ(row, 8);
        EXPECT_EQ(game->LastType(), 7);
        seen.ids.insert("S10");
      }
    }
    return seen;
  };
  Seen three = play(4, false, 80);
  EXPECT_EQ(three.ids, (std::set<std::string>{"S1a", "S2a", "S9"}));
  EXPECT_EQ(three.firstValues, std::set<int>{1});
  EXPECT_EQ(three.choiceCounts, std::set<int>{3});
  Seen four = play(8, false, 150);
  EXPECT_EQ(four.ids, (std::set<std::string>{"S1a", "S1b", "S2a", "S2b", "S9", "S10"}));
  EXPECT_EQ(four.firstValues, (std::set<int>{1, 2}));  // 0, 1, 3, ... and 1, 3, 5, ...
  EXPECT_EQ(four.choiceCounts, std::set<int>{5});
  Seen firstOfFour = play(8, true, 80);
  EXPECT_EQ(firstOfFour.ids, (std::set<std::string>{"S1a", "S2a", "S9"}));
  EXPECT_EQ(firstOfFour.firstValues, std::set<int>{1});
  EXPECT_EQ(firstOfFour.choiceCounts, std::set<int>{3});
}

// What a built board of levels III and IV shows of the arguments it was built with: the
// identifier, the tiles' names and codes and which of them starts on the road, the choices, the
// model, the answer, the pairs' level, the row of the sum with its covered term, the letters.
std::string Shows(const CSuperSchemat& e, const CGra& game) {
  std::string text = e.Identifier().str();
  auto name = [](const CLitCyf* t) { return std::string(t->Name().str()); };
  if (auto* o = dynamic_cast<const CKolejnosc*>(&e)) {
    for (int i = 0; i < CKolejnosc::kTiles; ++i) text += " " + name(o->Tile(i)) + ":" + std::to_string(o->Tile(i)->code);
    for (int i = 0; i < CKolejnosc::kTiles; ++i)
      if (!o->Tile(i)->active) text += " first " + name(o->Tile(i));
  } else if (auto* m = dynamic_cast<const CSchemat9*>(&e)) {
    for (int i = 0; i < m->ChoiceCount() && i < 4; ++i) text += " " + name(m->Choice(i));
    text += " of " + std::to_string(m->ChoiceCount());
  } else if (auto* w = dynamic_cast<const CSchemat10*>(&e)) {
    for (int i = 0; i < w->LetterCount(); ++i) text += " " + name(w->Letter(i));
  } else if (auto* g = dynamic_cast<const CSchemat3_11*>(&e)) {
    text += " model " + g->Object(0)->Word().word.str();
  } else if (auto* c = dynamic_cast<const CSchemat2_1*>(&e)) {
    text += " answer " + c->Card(0)->Word().word.str();
  } else if (auto* p = dynamic_cast<const CSchemat1_6*>(&e)) {
    for (int k = 0; k < kPairCount; ++k)
      if (WordTable[game.Pairs()[k].wordA].word == p->Object(0)->Word().word)
        text += " pairs of level " + std::to_string(game.Pairs()[k].level);
  } else if (auto* b = dynamic_cast<const CRownanie*>(&e)) {
    // The row as built, left to right, the covered tile as "?", then the right choice.
    std::vector<int> row;
    for (int i = 0; i < b->FirstChoice(); ++i) row.push_back(i);
    std::sort(row.begin(), row.end(), [&](int x, int y) { return b->Tile(x)->Left < b->Tile(y)->Left; });
    for (int i : row) text += " " + (i == b->CoveredIndex() ? std::string("?") : name(b->Tile(i)));
    text += " right " + name(b->Tile(b->RightChoice()));
  }
  return text;
}

// Each row of levels III and IV, and the level-III row as the first exercise of a level-IV
// game, builds its type with the arguments of its row, seen in what the board shows: the set
// or not, ascending or either way, the level (the choices, the covered term, the word, the
// model, the pairs) and the mask (the fixed wrong sounds s, si, ś of mask 7).
TEST_F(FactoryTest, EveryRowOfLevelsThreeAndFourShowsItsArguments) {
  const std::string s1 = "S1a jeden:1 dwa:2 trzy:3 cztery:4 piec:5 szesc:6 first jeden";
  const std::string s2 = "S2a b:1 c:2 d:3 e:4 f:5 g:6 first b";
  const std::map<int, std::set<std::string>> three = {
      {1, {s1}},
      {2, {s2}},
      {3, {"S9 sz s si of 3"}},
      {4, {"S3_11 model warzywa"}},
      {5, {"S1_6 pairs of level 4"}},
      {6, {"S4_4 d1 plus d4 rowny ? right d5"}},
      {7, {"S2_1 answer warzywa"}},
  };
  const std::map<int, std::set<std::string>> four = {
      {1,
       {"S1a zero:0 jeden:1 trzy:3 piec:5 siedem:7 dziewiec:9 first zero",
        "S1b zero:0 jeden:1 trzy:3 piec:5 siedem:7 dziewiec:9 first dziewiec"}},
      {2, {"S2a b:1 d:3 f:5 h:7 j:9 l:11 first b", "S2b b:1 d:3 f:5 h:7 j:9 l:11 first l"}},
      {3, {"S3 jeden plus cztery rowny ? right piec"}},
      {4, {"S4a dwa ? trzy rowny piec right plus"}},
      {5, {"S5 d1 ? d2 right mniejszy"}},
      {6, {"S9 sz s si ss of 5"}},
      {7, {"S10 g r u sz_red k a"}},
      {8, {"S1_6 pairs of level 8"}},
      {9, {"S4_4 d1 plus ? rowny d5 right d4"}},
  };
  const struct {
    int16_t level;
    bool first;
    const std::map<int, std::set<std::string>>& rows;
  } cases[] = {{4, false, three}, {8, false, four}, {8, true, three}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << (c.first ? " first" : ""));
    auto game = Game(c.level, 7);
    std::map<int, std::set<std::string>> seen;
    for (int i = 0; i < 400 && seen != c.rows; ++i) {
      std::unique_ptr<CSuperSchemat> e(game->CreateExercise(c.first));
      if (e) seen[game->LastType()].insert(Shows(*e, *game));
    }
    for (const auto& [r, shows] : c.rows) EXPECT_EQ(seen[r], shows) << "number " << r;
    EXPECT_EQ(seen.size(), c.rows.size());
    EXPECT_TRUE(pt::MessageBoxes().empty());
  }
}

// The pairs of levels II to IV by row and mask; the associated pictures show the pairs of the
// level word the row is drawn at (the first exercise's from the level below).
TEST_F(FactoryTest, PairTypesByRowAndMask) {
  const struct {
    int16_t level;
    bool first;
    int16_t mask;
    int r;
    const char* identifier;  // "": refused
    int16_t pairLevel;       // the associated pictures' level word
  } table[] = {
      {2, false, 4, 1, "S11", 0}, {2, false, 6, 4, "S6", 0},   {2, false, 4, 5, "S1_6", 2},
      {4, true, 7, 5, "S1_6", 2}, {4, false, 4, 5, "S1_6", 4}, {8, true, 5, 5, "S1_6", 4},
      {8, false, 7, 8, "S1_6", 8}, {2, false, 1, 5, "", 0},   {4, false, 1, 5, "", 0},
      {8, false, 1, 8, "", 0},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(testing::Message() << t.level << (t.first ? " first" : "") << " mask " << t.mask << " r " << t.r);
    auto game = Game(t.level, t.mask);
    int drawn = 0;
    for (int i = 0; i < 80; ++i) {
      std::unique_ptr<CSuperSchemat> e(game->CreateExercise(t.first));
      if (game->LastDrawn() != t.r) continue;
      ++drawn;
      if (!*t.identifier) {
        EXPECT_EQ(e, nullptr);
        EXPECT_EQ(game->LastOutcome(), CGra::Outcome::Refused);
        continue;
      }
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->Identifier(), t.identifier);
      if (auto* pairs = dynamic_cast<CSchemat1_6*>(e.get())) {
        int level = 0;
        for (int k = 0; k < kPairCount; ++k)
          if (WordTable[game->Pairs()[k].wordA].word == pairs->Object(0)->Word().word) level = game->Pairs()[k].level;
        EXPECT_EQ(level, t.pairLevel);
      }
    }
    EXPECT_GT(drawn, 0);
  }
}

// A build that fails is shown, returns null, leaves the memory and the level as they were, and
// the next draw builds another.
TEST_F(FactoryTest, AFailedBuildIsShownAndDrawnAgain) {
  MissingFiles missing({"Res/sluch_b.xbi"});  // the pair exercises' task symbol
  auto game = Game(2, 4);
  int failures = 0, built = 0;
  for (int i = 0; i < 60 && (failures < 3 || built < 3); ++i) {
    int last = game->LastType(), beforeLast = game->BeforeLastType();
    pt::ClearMessageBoxes();
    std::unique_ptr<CSuperSchemat> e(game->CreateExercise(true));
    EXPECT_EQ(game->Settings().poziom, 2);
    if (e) {
      ++built;
      EXPECT_TRUE(pt::MessageBoxes().empty());
      continue;
    }
    EXPECT_EQ(game->LastOutcome(), CGra::Outcome::Failed);
    EXPECT_TRUE(game->LastDrawn() == 4 || game->LastDrawn() == 5) << game->LastDrawn();
    EXPECT_TRUE(Told(kMissingDataText));
    EXPECT_EQ(pt::MessageBoxes().size(), 1u);
    EXPECT_EQ(game->LastType(), last);
    EXPECT_EQ(game->BeforeLastType(), beforeLast);
    ++failures;
  }
  EXPECT_GE(failures, 3);
  EXPECT_GE(built, 3);
}

// The equation boards take the level of the row they are drawn from as their level word: level
// III's number 6 and the first exercise of a level-IV game get 4, level IV's numbers 3, 4, 5 and
// 9 get 8.
TEST_F(FactoryTest, EquationBoardsGetTheLevelAsTheirWord) {
  struct Case {
    int16_t level;
    bool first;
    std::map<int, std::pair<std::string, int>> built;  // number -> identifier, level word
  } cases[] = {
      {4, false, {{6, {"S4_4", 4}}}},
      {8, true, {{6, {"S4_4", 4}}}},
      {8, false, {{3, {"S3", 8}}, {4, {"S4a", 8}}, {5, {"S5", 8}}, {9, {"S4_4", 8}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.first ? " first" : ""));
    auto game = Game(c.level, 4);
    std::set<int> seen;
    for (int i = 0; i < 200 && seen.size() < c.built.size(); ++i) {
      std::unique_ptr<CSuperSchemat> e(game->CreateExercise(c.first));
      auto* board = dynamic_cast<CRownanie*>(e.get());
      auto want = c.built.find(game->LastDrawn());
      if (want == c.built.end()) {
        EXPECT_EQ(board, nullptr) << game->LastDrawn();
        continue;
      }
      ASSERT_NE(board, nullptr) << game->LastDrawn();
      EXPECT_EQ(std::string(board->Identifier()), want->second.first);
      EXPECT_EQ(board->LevelWord(), want->second.second);
      seen.insert(game->LastDrawn());
    }
    EXPECT_EQ(seen.size(), c.built.size());
    EXPECT_TRUE(pt::MessageBoxes().empty());
  }
}

// The slots of a game: 5, 10 or 15 for the amounts 1, 2 and 4, all empty until reached.
TEST_F(FactoryTest, TheAmountGivesTheSlots) {
  for (auto [amount, slots] : {std::pair{1, 5u}, std::pair{2, 10u}, std::pair{4, 15u}}) {
    CGra game(Application, CWybor(int16_t(amount), 1, 4));
    EXPECT_EQ(game.Slots().size(), slots) << amount;
    for (CSuperSchemat* e : game.Slots()) EXPECT_EQ(e, nullptr);
  }
}

// The game's own start and its way forward arm the timer that begins the new exercise one
// second later (on the test clock, exactly); coming back to an exercise begins nothing, and
// coming back to the first switches the back button off.
TEST_F(FactoryTest, EachNewExerciseBeginsOneSecondAfterItComesUp) {
  pt::UseTestClock(true);
  RandomSeed(7);
  auto game = std::make_unique<CGra>(Application, CWybor(1, 1, 4));
  auto beginsAfter = [&] {
    const double armed = platform::NowMs();
    if (!game->Timer->Enabled) return -1.0;
    if (!pt::RunUntil([&] { return !game->Timer->Enabled; }, 5000)) return -2.0;
    return platform::NowMs() - armed;
  };
  game->Show();
  pt::RunPending();
  ASSERT_NE(game->CurrentExercise(), nullptr);
  EXPECT_NEAR(beginsAfter(), 1000, 5);
  EXPECT_FALSE(game->BackButton()->Enabled);

  game->A_DalejExecute(game.get());
  ASSERT_EQ(game->CurrentIndex(), 1);
  EXPECT_NEAR(beginsAfter(), 1000, 5);
  EXPECT_TRUE(game->BackButton()->Enabled);

  game->A_WsteczExecute(game.get());
  ASSERT_EQ(game->CurrentIndex(), 0);
  EXPECT_FALSE(game->Timer->Enabled);
  EXPECT_FALSE(game->BackButton()->Enabled);
  EXPECT_TRUE(game->ForwardButton()->Enabled);
  game->A_DalejExecute(game.get());
  ASSERT_EQ(game->CurrentIndex(), 1);
  EXPECT_FALSE(game->Timer->Enabled);
}

// ---- a game from the menu ---------------------------------------------------------------

class GamePlayTest : public ScreenTest {
protected:
  void SetUp() override {
    ScreenTest::SetUp();
    pt::SetTimeScale(4.0);
    Application->CreateForm(fmMain);
    fmMain->Show();
    Settle();
    // The menu seeds the generator from the clock; the games here draw the same exercises.
    RandomSeed(11);
  }
  static CGra* Game() { return dynamic_cast<CGra*>(Screen->ActiveForm); }
  static bool Sent(const std::string& command) {
    for (const auto& r : pt::MciRecords())
      if (r.command == command) return true;
    return false;
  }
};

// Five exercises at level I: forward through them, forward off on the last and Enter doing
// nothing there, back shows the fourth as it was left, stop shows the results of what was done,
// and the menu comes back with its music.
TEST_F(GamePlayTest, FiveSlotsForwardBackStopResults) {
  int phase = 0;
  double since = 0;
  CSuperSchemat* fourth = nullptr;
  TRect fourthVehicle{};
  std::vector<TColor> fourthPicture;
  auto picture = [](CGra* g) {
    std::vector<TColor> p;
    for (int y = 40; y < 640; y += 7)
      for (int x = 40; x < 910; x += 7) p.push_back(g->DisplayBitmap()->Canvas()->Pixel(x, y));
    return p;
  };
  std::string results;
  CGra* playing = nullptr;
  // The pair exercises count a hint only while an object is selected.
  int hints = 0;
  auto hint = [&](CGra* g) {
    if (dynamic_cast<CSchemat1_2*>(g->CurrentExercise()) || dynamic_cast<CSchemat1_8*>(g->CurrentExercise())) return;
    pt::TypeText(hints % 2 ? "p" : "P");
    ++hints;
  };
  Script script([&](double ms) {
    CGra* g = Game();
    switch (phase) {
      case 0:  // the first exercise is up
        if (!g || !g->CurrentExercise()) return false;
        playing = g;
        EXPECT_FALSE(fmMain->GetVisible());
        EXPECT_TRUE(g->ForwardButton()->Enabled);
        EXPECT_FALSE(g->BackButton()->Enabled);
        EXPECT_EQ(g->Slots().size(), 5u);
        EXPECT_TRUE(Sent("stop MIDPLAY_MIDI wait"));
        pt::ClearRecords();
        phase = 1;
        return false;
      case 1:  // Enter moves on, slot by slot, after a hint where one counts
        hint(g);
        if (g->CurrentIndex() < 3) {
          pt::KeyTap(VK_RETURN);
          return false;
        }
        // Wait on the fourth exercise until its fade-in is over.
        since = ms;
        phase = 2;
        return false;
      case 2:
        if (ms - since < 4000) return false;
        fourth = g->CurrentExercise();
        fourthVehicle = g->Vehicle()->position;
        fourthPicture = picture(g);
        pt::KeyTap(VK_RETURN);
        phase = 3;
        return false;
      case 3:
        if (g->CurrentIndex() != 4) return false;
        EXPECT_FALSE(g->ForwardButton()->Enabled);
        EXPECT_TRUE(g->BackButton()->Enabled);
        for (int i = 0; i < 5; ++i) EXPECT_NE(g->Slots()[size_t(i)], nullptr);
        pt::KeyTap(VK_RETURN);  // nothing on the last slot
        since = ms;
        phase = 4;
        return false;
      case 4:
        if (ms - since < 200) return false;
        EXPECT_EQ(g->CurrentIndex(), 4);
        pt::KeyTap(VK_BACK);
        phase = 5;
        return false;
      case 5:
        if (g->CurrentIndex() != 3) return false;
        EXPECT_EQ(g->CurrentExercise(), fourth);
        EXPECT_EQ(g->Vehicle()->position, fourthVehicle);
        EXPECT_EQ(picture(g), fourthPicture);
        EXPECT_TRUE(g->ForwardButton()->Enabled);
        pt::KeyTap(VK_ESCAPE);  // stop
        phase = 6;
        return false;
      case 6: {
        auto* w = dynamic_cast<TfmWynik*>(Screen->ActiveForm);
        if (!w) return false;
        for (TLabel* l : {w->LWPunkty, w->LWNieRoz, w->LWPomoc, w->LWNieRozp}) results += l->GetCaption().str() + " ";
        for (CButton* b : {playing->ForwardButton(), playing->BackButton(), playing->StopButton(),
                           playing->HelpButton()})
          EXPECT_FALSE(b->Enabled);
        pt::KeyTap(VK_ESCAPE);
        phase = 7;
        return true;
      }
      default:
        return true;
    }
  });
  pt::KeyTap(VK_RETURN);  // start on the menu
  ASSERT_TRUE(pt::RunUntil([&] { return script.Done() && Screen->ActiveForm == fmMain; }, 120000)) << phase;
  // Points, unsolved, hints used, not started: nothing solved, five tries, the hints asked for,
  // all started.
  EXPECT_GT(hints, 0);
  EXPECT_EQ(results, "0 5 " + std::to_string(hints) + " 0 ");
  EXPECT_EQ(fmMain->RunningGame(), nullptr);
  EXPECT_FALSE(GameScreenExists());
  EXPECT_TRUE(fmMain->GetVisible());
  EXPECT_TRUE(Sent("play MIDPLAY_MIDI notify"));
  EXPECT_TRUE(pt::MessageBoxes().empty());
}

// Level III: the first exercise comes from the level-II row. Then, with a picture of the
// level-4 pairs missing and every random placement failing, only the hidden term in digits
// builds at level III (group III alone refuses the word groups), which cannot come twice
// running, so forward soon gives up with a message and the menu comes back.
TEST_F(GamePlayTest, NothingToBuildEndsTheGameWithAMessage) {
  MissingFiles missing({"Res/Kar/Nor/szyja_b.xji", "Res/Kar/Nor/szyja_s.xji"});
  struct DrawsBack {
    ~DrawsBack() { exercises::test::SetPlacementDraws(nullptr); }
  } drawsBack;
  ClickControl(fmMain, fmMain->LevelToggle(2));
  Settle();
  ASSERT_EQ(fmMain->Settings().poziom, 4);
  int reached = -1;
  Script script([&](double) {
    CGra* g = Game();
    if (!g) {
      if (dynamic_cast<TfmWynik*>(Screen->ActiveForm)) pt::KeyTap(VK_ESCAPE);
      return reached >= 0;  // the game is over
    }
    if (!g->CurrentExercise() || g->CurrentIndex() == reached) return false;
    reached = g->CurrentIndex();
    if (reached == 0) {
      EXPECT_NE(LevelTwoNumber(g->CurrentExercise()), 0);
      exercises::test::SetPlacementDraws([](int) { return 0; });  // never inside the play area
    } else {
      EXPECT_NE(dynamic_cast<CSchemat4_4*>(g->CurrentExercise()), nullptr);
    }
    EXPECT_EQ(g->Settings().poziom, 4);
    if (size_t(reached) + 1 < g->Slots().size()) {
      pt::KeyTap(VK_RETURN);
    } else {
      ADD_FAILURE() << "every slot was built";
      pt::KeyTap(VK_ESCAPE);
    }
    return false;
  });
  pt::KeyTap(VK_RETURN);
  ASSERT_TRUE(pt::RunUntil([&] { return script.Done() && Screen->ActiveForm == fmMain; }, 60000));
  EXPECT_TRUE(reached == 0 || reached == 1) << reached;  // 1 unless the first was number 6 too
  EXPECT_TRUE(Told(kNoExerciseText));
  EXPECT_EQ(fmMain->RunningGame(), nullptr);
  EXPECT_FALSE(Application->Terminated());
}

// When nothing more can be built on the way forward, the game says so and still shows the
// results of what the child did: here one exercise with a hint, left unsolved, and four never
// reached. (The task symbols go once the first exercise is up, so every later build fails.)
TEST_F(GamePlayTest, NothingMoreToBuildEndsTheGameWithItsResults) {
  MissingFiles missing({});
  int phase = 0;
  std::string results;
  CGra* g = nullptr;
  Script script([&](double) {
    switch (phase) {
      case 0:
        g = Game();
        if (!g || !g->CurrentExercise()) return false;
        if (dynamic_cast<CSchemat1_2*>(g->CurrentExercise()) || dynamic_cast<CSchemat1_8*>(g->CurrentExercise())) {
          phase = 1;  // a pair exercise counts a hint only while an object is selected
        } else {
          pt::TypeText("p");
          phase = 2;
        }
        missing.Remove("Res/sluch_b.xbi");
        missing.Remove("Res/mysl_b.xbi");
        pt::KeyTap(VK_RETURN);
        return false;
      case 1:
      case 2: {
        auto* w = dynamic_cast<TfmWynik*>(Screen->ActiveForm);
        if (!w) return false;
        EXPECT_EQ(w->Owner(), g);
        EXPECT_EQ(g->CurrentIndex(), 0);
        EXPECT_EQ(g->Slots()[1], nullptr);
        for (TLabel* l : {w->LWPunkty, w->LWNieRoz, w->LWPomoc, w->LWNieRozp}) results += l->GetCaption().str() + " ";
        results += std::to_string(phase - 1);
        pt::KeyTap(VK_ESCAPE);
        phase = 3;
        return true;
      }
      default:
        return true;
    }
  });
  pt::KeyTap(VK_RETURN);
  ASSERT_TRUE(pt::RunUntil([&] { return script.Done() && Screen->ActiveForm == fmMain; }, 60000)) << phase;
  // Points, unsolved, hints, not started; and the hint the player asked for.
  EXPECT_TRUE(results == "0 1 0 4 0" || results == "0 1 1 4 1") << results;
  EXPECT_TRUE(Told(kNoExerciseText));
  EXPECT_EQ(fmMain->RunningGame(), nullptr);
  EXPECT_FALSE(Application->Terminated());
}

// One type whose data is missing does not end a game: the others fill all fifteen slots.
TEST_F(GamePlayTest, AMissingTypeLeavesTheOthersToFillTheGame) {
  MissingFiles missing({"Res/sluch_b.xbi"});  // the pair exercises' task symbol
  ClickControl(fmMain, fmMain->AmountToggle(2));
  Settle();
  ASSERT_EQ(fmMain->Settings().ilosc, 4);
  std::vector<int> numbers;
  Script script([&](double) {
    if (dynamic_cast<TfmWynik*>(Screen->ActiveForm)) {
      pt::KeyTap(VK_ESCAPE);
      return true;
    }
    CGra* g = Game();
    if (!g || !g->CurrentExercise() || numbers.size() != size_t(g->CurrentIndex())) return false;
    numbers.push_back(LevelOneNumber(g->CurrentExercise()));
    pt::KeyTap(size_t(g->CurrentIndex()) + 1 < g->Slots().size() ? VK_RETURN : VK_ESCAPE);
    return false;
  });
  pt::KeyTap(VK_RETURN);
  ASSERT_TRUE(pt::RunUntil([&] { return script.Done() && Screen->ActiveForm == fmMain; }, 120000));
  ASSERT_EQ(numbers.size(), 15u);
  for (int r : numbers) EXPECT_TRUE(r == 1 || r == 2 || r == 3 || r == 6) << r;
  EXPECT_FALSE(Told(kNoExerciseText));
  EXPECT_TRUE(Told(kMissingDataText));
}

// When every exercise of the row fails to build, the game gives up once each number has failed
// its few times: never sooner, never endlessly.
TEST_F(GamePlayTest, RepeatedFailuresEndTheGame) {
  MissingFiles missing({"Res/sluch_b.xbi", "Res/mysl_b.xbi"});
  pt::KeyTap(VK_RETURN);
  ASSERT_TRUE(pt::RunUntil([&] { return Told(kNoExerciseText) && Screen->ActiveForm == fmMain; }, 60000));
  int failures = 0;
  for (const auto& b : pt::MessageBoxes()) failures += b.text == kMissingDataText;
  EXPECT_EQ(failures, 6 * CGra::kMaxFailedBuilds);  // the six numbers of the level-I row
  EXPECT_EQ(fmMain->RunningGame(), nullptr);
  EXPECT_FALSE(Application->Terminated());
}

// A results screen that cannot be built is reported and the game screen closes all the same.
TEST_F(GamePlayTest, MissingResultsPictureDoesNotTrapTheChild) {
  MissingFiles missing({"Intf/wyn_b.xji"});
  Script script([&](double) {
    CGra* g = Game();
    if (!g || !g->CurrentExercise()) return false;
    pt::KeyTap(VK_ESCAPE);
    return true;
  });
  pt::KeyTap(VK_RETURN);
  ASSERT_TRUE(pt::RunUntil([&] { return script.Done() && Screen->ActiveForm == fmMain; }, 60000));
  EXPECT_TRUE(Told(kMissingDataText));
  EXPECT_EQ(fmMain->RunningGame(), nullptr);
}

}  // namespace
