// Starts the real program on the X server (Xvfb, 1024x768), looks at the screen on the help
// page, the menu and a game board, presses keys with xdotool and ends it with Esc.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/x_screen.h"

extern char** environ;

namespace {

using xscreen::Screenshot;
using xscreen::Shot;

template <class Pred>
bool WaitFor(Pred pred, Shot* last, double seconds = 15) {
  return xscreen::WaitFor(pred, last, seconds);
}

void Key(const char* key) { std::system((std::string("xdotool key ") + key).c_str()); }

// The page toggle's panel and its front tab (the button library's exact colours).
constexpr unsigned kPanel = 0x22306B, kIdleTab = 0x9FB0D3;
bool HelpPage(const Shot& s) { return s.At(360, 690) == kPanel && s.At(360, 170) == kPanel; }
// Green or teal, as the start and forward buttons are.
bool Green(const Shot& s, int x, int y) { return s.G(x, y) > s.R(x, y) + 60; }

}  // namespace

TEST(BriskoOnX, HelpPageMenuGameAndExit) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (run under xvfb-run)";
  char runtime[] = "/tmp/brisko-x-XXXXXX";
  ASSERT_NE(mkdtemp(runtime), nullptr);
  std::string program = std::string(BRISKO_BIN_DIR) + "/brisko";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    if (kv.rfind("SDL_VIDEODRIVER=", 0) != 0 && kv.rfind("XDG_RUNTIME_DIR=", 0) != 0) env.push_back(kv);
  }
  env.push_back("SDL_AUDIODRIVER=dummy");
  env.push_back(std::string("XDG_RUNTIME_DIR=") + runtime);
  std::vector<char*> envp;
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  char* argv[] = {program.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, BRISKO_BIN_DIR);
  pid_t pid;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  auto fail = [&](const char* what) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    rmdir(runtime);
    FAIL() << what;
  };

  Shot s;
  // The help page, first behind the splash in the middle, then alone.
  if (!WaitFor(HelpPage, &s)) return fail("the help page did not appear");
  EXPECT_EQ(s.At(800, 170), kIdleTab);  // the credits tab behind
  EXPECT_TRUE(WaitFor([](const Shot& x) { return HelpPage(x) && x.At(360, 400) == kPanel; }, &s))
      << "the splash stayed in front of the page";
  EXPECT_TRUE(Green(s, 950, 660)) << "the start button";

  // Esc: the menu, with its green start button.
  Key("Escape");
  if (!WaitFor([](const Shot& x) { return !HelpPage(x) && Green(x, 950, 440); }, &s)) return fail("no menu");
  const Shot menu = s;

  // Enter: a game board, with its buttons on the right.
  Key("Return");
  auto board = [&](const Shot& x) {
    int changed = 0;
    for (int y = 40; y < 640; y += 20)
      for (int x2 = 40; x2 < 900; x2 += 20) changed += x.At(x2, y) != menu.At(x2, y);
    return changed > 600 && Green(x, 950, 110);  // the forward button
  };
  if (!WaitFor(board, &s)) return fail("no game board");

  // Esc stops the game: the results screen; Esc closes it and the menu comes back.
  Key("Escape");
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  Key("Escape");
  EXPECT_TRUE(WaitFor([&](const Shot& x) { return Green(x, 950, 440) && x.At(300, 100) == menu.At(300, 100); }, &s))
      << "the menu did not come back";

  Key("Escape");
  int status = -1;
  for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (!WIFEXITED(status)) return fail("the program did not end");
  EXPECT_EQ(WEXITSTATUS(status), 0);
  rmdir(runtime);
}
