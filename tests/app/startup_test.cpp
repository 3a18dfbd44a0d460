// The real program started as a child process: the order of start-up, the single running copy
// and every way start-up can fail, with the exit codes the shell sees.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "program.h"

using app_test::Outcome;
using app_test::Sandbox;

namespace {

const std::string kMissingData = "Brak Zasobów\nPrzeinstaluj Zelmira";
const std::string kHelpStart = "Kierowanie pojazdem";

bool WaitForTrace(const Sandbox& box, const std::string& name, const std::string& prefix, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    for (const std::string& line : box.TraceSoFar(name))
      if (line.rfind(prefix, 0) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::string Escaped(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

// The text reached the user on the message screen, in front of everything else.
bool Told(const Outcome& run, const std::string& text) {
  return run.Find("active TfmKom front=1 [" + Escaped(text) + "]") >= 0;
}

}  // namespace

// Splash, then the help page over the menu with the splash in front for two seconds, then the
// help page alone; Esc leaves it for the menu with its music; Esc on the menu ends with 0.
TEST(Startup, OrderFromSplashToMenuAndExit) {
  Sandbox box;
  Outcome run = box.Program({{"BRISKO_TEST_SCREEN", "1024x768"},
                         {"BRISKO_TEST_TIME_SCALE", "4"},
                         {"BRISKO_TEST_ESC_AFTER", "5000"}});
  SCOPED_TRACE(run.TraceText());
  EXPECT_EQ(run.exitCode, 0);

  // The first form the user can act on is the about/help screen, on its help page, covered
  // in the middle by the splash.
  int covered = run.Find("active ");
  ASSERT_GE(covered, 0);
  EXPECT_EQ(run.trace[covered].rfind("active TfmAbout front=0 [" + kHelpStart, 0), 0u);
  int uncovered = run.Find("active TfmAbout front=1 [" + kHelpStart, covered);
  ASSERT_GT(uncovered, covered);
  double shownFor = run.times[uncovered] - run.times[covered];
  EXPECT_GE(shownFor, 1990);
  EXPECT_LE(shownFor, 4500);  // generous: a loaded machine may run the sped-up clock late

  int leaveAbout = run.Find("esc TfmAbout", uncovered);
  int menu = run.Find("active TfmMain front=1", leaveAbout);
  int leaveMenu = run.Find("esc TfmMain", menu);
  EXPECT_GT(leaveAbout, uncovered);
  EXPECT_GT(menu, leaveAbout);
  EXPECT_GT(leaveMenu, menu);
  EXPECT_EQ(run.Find("active TfmKom"), -1);
  EXPECT_EQ(run.Find("box "), -1);

  // The menu music is opened and played while the menu is up.
  int open = run.Find("mci open sequencer!Data\\Res\\Snd\\Men\\s.snd alias MIDPLAY_MIDI wait");
  ASSERT_GE(open, 0);
  EXPECT_GE(run.Find("mci play MIDPLAY_MIDI notify", open), 0);
}

// A second copy says that the program runs already and ends with 0; the first goes on. Once the
// first copy is killed, a new one starts normally.
TEST(Startup, SecondCopyIsRefusedFirstRunsOn) {
  Sandbox box;
  int first = box.Start({{"BRISKO_TEST_SCREEN", "1024x768"}}, "first");
  ASSERT_GT(first, 0);
  ASSERT_TRUE(WaitForTrace(box, "first", "active TfmAbout", 30));

  Outcome second = box.Program({{"BRISKO_TEST_SCREEN", "1024x768"}, {"BRISKO_TEST_ESC_AFTER", "300"}}, "second");
  SCOPED_TRACE(second.TraceText());
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_TRUE(Told(second, "Aplikacja Zelmira Cz.I Demo\n jest juz uruchomiona."));
  EXPECT_EQ(second.Find("active TfmAbout"), -1);
  EXPECT_EQ(second.Find("active TfmMain"), -1);

  int status = 0;
  EXPECT_EQ(waitpid(first, &status, WNOHANG), 0) << "the first copy ended";
  kill(first, SIGKILL);
  waitpid(first, &status, 0);

  Outcome third = box.Program({{"BRISKO_TEST_SCREEN", "1024x768"},
                           {"BRISKO_TEST_TIME_SCALE", "8"},
                           {"BRISKO_TEST_ESC_AFTER", "2500"}},
                          "third");
  SCOPED_TRACE(third.TraceText());
  EXPECT_EQ(third.exitCode, 0);
  EXPECT_GE(third.Find("active TfmMain"), 0);
  EXPECT_EQ(third.Find("active TfmKom"), -1);
}

// A screen with fewer pixels than 800x600: the message screen has no picture for it, so the
// text comes in the standard box; then 254 (-2).
TEST(Startup, SmallScreenIsRefused) {
  Sandbox box;
  Outcome run = box.Program({{"BRISKO_TEST_SCREEN", "640x480"}, {"BRISKO_TEST_ESC_AFTER", "200"}});
  SCOPED_TRACE(run.TraceText());
  EXPECT_EQ(run.exitCode, 254);
  EXPECT_NE(run.stderrText.find("Błąd: Zmień Rozdzielczośc na conajmniej 800x600\n"), std::string::npos);
  EXPECT_EQ(run.Find("active TfmAbout"), -1);
  EXPECT_EQ(run.Find("active TfmMain"), -1);
}

struct MissingPicture {
  const char* screen;
  const char* file;
  int exitCode;
};

class StartupMissing : public ::testing::TestWithParam<MissingPicture> {};

// A missing splash or help picture: the missing-data text on the message screen, then 254.
// A missing menu picture: the same text, then 0.
TEST_P(StartupMissing, ShowsTheMissingDataTextAndEnds) {
  const MissingPicture& p = GetParam();
  Sandbox box;
  box.Remove(p.file);
  Outcome run = box.Program({{"BRISKO_TEST_SCREEN", p.screen}, {"BRISKO_TEST_ESC_AFTER", "200"}});
  SCOPED_TRACE(run.TraceText());
  EXPECT_EQ(run.exitCode, p.exitCode);
  EXPECT_TRUE(Told(run, kMissingData));
  EXPECT_EQ(run.Find("active TfmAbout"), -1);
  EXPECT_EQ(run.Find("active TfmMain"), -1);
}

INSTANTIATE_TEST_SUITE_P(Rows, StartupMissing,
                         ::testing::Values(MissingPicture{"1024x768", "sph.xji", 254},
                                           MissingPicture{"1024x768", "Intf/ab_b.xji", 254},
                                           MissingPicture{"800x600", "Intf/ab_s.xji", 254},
                                           MissingPicture{"1024x768", "Intf/T_b.xji", 0},
                                           MissingPicture{"800x600", "Intf/T_s.xji", 0}));

// A damaged splash picture is missing data too: the message and 254, not a crash.
TEST(Startup, DamagedSplashIsMissingData) {
  Sandbox box;
  box.Remove("sph.xji");
  {
    std::ofstream damaged(box.Dir() / "Data" / "sph.xji", std::ios::binary);
    damaged << "\xFF\xD8\xFF\xE0 not a picture";
  }
  Outcome run = box.Program({{"BRISKO_TEST_SCREEN", "1024x768"}, {"BRISKO_TEST_ESC_AFTER", "200"}});
  SCOPED_TRACE(run.TraceText());
  EXPECT_EQ(run.exitCode, 254);
  EXPECT_TRUE(Told(run, kMissingData));
}

// A game screen that cannot be built (its vehicle picture is missing): the menu shows the
// message and closes, which ends the program with 0.
TEST(Startup, GameScreenFailureEndsTheMenu) {
  Sandbox box;
  box.Remove("pojazd_b_0.xbi");
  Outcome run = box.Program({{"BRISKO_TEST_SCREEN", "1024x768"},
                             {"BRISKO_TEST_TIME_SCALE", "4"},
                             {"BRISKO_TEST_ESC_AFTER", "2500"},
                             {"BRISKO_TEST_ENTER_ON", "TfmMain"}});
  SCOPED_TRACE(run.TraceText());
  EXPECT_EQ(run.exitCode, 0);
  int enter = run.Find("enter TfmMain");
  ASSERT_GE(enter, 0);
  EXPECT_GT(run.Find("active TfmKom front=1 [" + Escaped(kMissingData) + "]", enter), enter);
  EXPECT_EQ(run.Find("active CGra"), -1);
  EXPECT_EQ(run.Find("active TfmMain", enter + 1), -1);
}

// The whole way through: menu, a game, stop, the results, the menu again with its music, Esc.
TEST(Startup, AGameFromTheMenuAndBack) {
  Sandbox box;
  Outcome run = box.Program({{"BRISKO_TEST_SCREEN", "1024x768"},
                             {"BRISKO_TEST_TIME_SCALE", "4"},
                             {"BRISKO_TEST_ESC_AFTER", "2500"},
                             {"BRISKO_TEST_ENTER_ON", "TfmMain"}});
  SCOPED_TRACE(run.TraceText());
  EXPECT_EQ(run.exitCode, 0);
  int game = run.Find("active CGra front=1");
  int results = run.Find("active TfmWynik", game);
  int menu = run.Find("active TfmMain", results);
  ASSERT_GT(game, 0);
  EXPECT_GT(results, game);
  EXPECT_GT(menu, results);
  EXPECT_GT(run.Find("mci stop MIDPLAY_MIDI wait"), 0);
  EXPECT_GT(run.Find("mci play MIDPLAY_MIDI notify", results), results);
  EXPECT_GT(run.Find("esc TfmMain", menu), menu);
}
