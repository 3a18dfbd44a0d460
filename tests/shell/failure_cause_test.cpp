// A failure shown to the user as missing data leaves its cause on standard error: one line
// "brisko: <where>: <cause>" that names the file, written before the message is shown, while the
// user sees the same message as ever.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Komunikat.h"
#include "_cblad.h"
#include "_cgra.h"
#include "_losowanie.h"
#include "support.h"

namespace {

// The lines of `text` that start with "brisko: ".
std::vector<std::string> CauseLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("brisko: ", 0) == 0) lines.push_back(line);
  return lines;
}

// Replaces `rel` in the sandbox's Data by its first half.
void CutToHalf(const std::string& rel) {
  std::ifstream in(std::filesystem::path(BRISKO_DATA_DIR) / rel, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(std::filesystem::path("Data") / rel);
  std::ofstream(std::filesystem::path("Data") / rel, std::ios::binary)
      .write(bytes.data(), std::streamsize(bytes.size() / 2));
}

class FailureCause : public ::testing::Test {
protected:
  void SetUp() override {
    UseScreen(1024, 768);
    pt::ClearMessageBoxes();
  }
  void TearDown() override {
    CBlad::MessageScreen = nullptr;
    pt::ClearMessageBoxes();
  }
};

// A game's own start and stop, the message screen and the game screen's build, each with one
// file of the data set missing or damaged.
TEST_F(FailureCause, TheCauseLineComesBeforeTheSameMessage) {
  auto start = [] {
    RandomSeed(7);
    CGra game(nullptr, CWybor(1, 1, 4));
    game.Start();
  };
  auto startAndStop = [] {
    RandomSeed(7);
    CGra game(nullptr, CWybor(1, 1, 4));
    game.Start();
    game.A_StopExecute(&game);
  };
  struct Case {
    const char* what;
    std::vector<std::string> missing;
    const char* cut;  // cut to half instead, or null
    std::function<void()> act;
    const char* where;
    const char* file;  // as the cause line names it
    bool shown;        // false: the error reaches the caller, which shows it
  } cases[] = {
      {"results picture missing", {"Intf/wyn_b.xji"}, nullptr, startAndStop, "results screen",
       "\"Data\\Intf\\wyn_b.xji\"", true},
      {"results picture cut to half", {}, "Intf/wyn_b.xji", startAndStop, "results screen",
       "\"Data\\Intf\\wyn_b.xji\": JPEG error", true},
      // Written where the digit is loaded, not again by the set-up and the start it fails.
      {"score digit missing", {"Res/Wyncyf/0_b.xbi"}, nullptr, start, "score digit",
       "\"Data\\Res\\Wyncyf\\0_b.xbi\"", true},
      {"every board missing", {"Res/t1_b.xji", "Res/t2_b.xji", "Res/t3_b.xji"}, nullptr, start,
       "exercise set-up", ".xji\"", true},
      {"message screen picture missing", {"kom_b.xji"}, nullptr,
       [] {
         InstallMessageScreen();
         CBlad(1, kMissingDataText).Show();
       },
       "message screen", "\"Data\\kom_b.xji\"", true},
      {"vehicle picture missing", {"pojazd_b_2.xbi"}, nullptr,
       [] {
         try {
           CGra game(nullptr, CWybor(1, 1, 4));
           ADD_FAILURE() << "built";
         } catch (const CBlad& e) {
           EXPECT_STREQ(e.Text().c_str(), kMissingDataText);
         }
       },
       "game screen", "pojazd_b_2.xbi\"", false},
  };
  for (const Case& c : cases) {
    std::set<std::string> missing(c.missing.begin(), c.missing.end());
    if (c.cut) missing.insert(c.cut);
    DataWithout data(missing);
    if (c.cut) CutToHalf(c.cut);
    pt::ClearMessageBoxes();
    testing::internal::CaptureStderr();
    c.act();
    const std::string err = testing::internal::GetCapturedStderr();
    CBlad::MessageScreen = nullptr;

    const std::vector<std::string> lines = CauseLines(err);
    if (lines.size() != 1) {
      ADD_FAILURE() << c.what << ": " << lines.size() << " cause lines in\n" << err;
      continue;
    }
    EXPECT_EQ(lines[0].rfind(std::string("brisko: ") + c.where + ": ", 0), 0u) << c.what << ": " << lines[0];
    EXPECT_NE(lines[0].find(c.file), std::string::npos) << c.what << ": " << lines[0];

    const auto boxes = pt::MessageBoxes();
    if (!c.shown) {
      EXPECT_TRUE(boxes.empty()) << c.what;
      continue;
    }
    if (boxes.size() != 1) {
      ADD_FAILURE() << c.what << ": " << boxes.size() << " messages";
      continue;
    }
    EXPECT_EQ(boxes[0].text, kMissingDataText) << c.what;
    EXPECT_EQ(boxes[0].caption, "Błąd") << c.what;
    // The headless box writes its text to standard error too: the cause comes first.
    EXPECT_LT(err.find(lines[0]), err.find(std::string("Błąd: ") + kMissingDataText)) << c.what;
  }
}

// Whatever is being handled, one line; the missing-data error alone is not written again.
TEST_F(FailureCause, OneLineForEachKindOfException) {
  struct Case {
    std::function<void()> raise;
    const char* line;  // empty: nothing written
  } cases[] = {
      {[] { throw EFOpenError("Cannot open file \"Data\\x.xbi\""); },
       "brisko: here: Cannot open file \"Data\\x.xbi\""},
      {[] { throw CBlad(100, kNoLibraryBitmapText); }, "brisko: here: error 100: Brak Bitmapy w dll"},
      {[] { throw CBlad(1, kMissingDataText); }, ""},
      {[] { throw std::runtime_error("two\nlines"); }, "brisko: here: two lines"},
      {[] { throw 7; }, "brisko: here: unknown exception"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    try {
      c.raise();
    } catch (...) {
      LogFailureCause("here");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, *c.line ? std::string(c.line) + "\n" : std::string()) << c.line;
  }
  // Outside a catch block: nothing.
  testing::internal::CaptureStderr();
  LogFailureCause("here");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
