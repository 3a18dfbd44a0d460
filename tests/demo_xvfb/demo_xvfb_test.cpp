// Starts brisko-demo in a real window on the X server (Xvfb), looks at the screen, clicks the
// button, checks the modal form and closes everything with Esc.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/x_screen.h"

// Waits, acts and checks in turn: each WaitFor polls until the child process has drawn the
// expected pixel, since the demo runs in its own time, and leaves the shot in s for the exact
// pixel checks that follow. Input goes through xdotool, so it takes the same way as a user's mouse
// and keys. The order matters, because the first Escape is meant for the modal form and the second
// for the main one.
extern char** environ;

namespace {

using xscreen::Screenshot;
using xscreen::Shot;

int Shell(const std::string& cmd) { return std::system(cmd.c_str()); }

template <class Pred>
bool WaitFor(Pred pred, Shot* last, double seconds = 8) {
  return xscreen::WaitFor(pred, last, seconds);
}

unsigned Background(int y) {  // the demo's gradient on a 768-pixel high screen
  // Integer division at each step: y = 104 gives t = 26520 / 767 = 34, so green is 40 + 8 = 48 and
  // blue is 90 + 11 = 101.
  int t = 255 * y / 767;
  return (20u << 16) | unsigned(40 + t / 4) << 8 | unsigned(90 + t / 3);
}

constexpr unsigned kDisc = 0xE65028, kButton = 0x30A030, kModal = 0xFFF0C0;

}  // namespace

TEST(DemoOnX, WindowPixelsClickAndModalForm) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (run under xvfb-run)";
  std::string demo = std::string(BRISKO_BIN_DIR) + "/brisko-demo";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("SDL_VIDEODRIVER=", 0) != 0) env.push_back(*e);
  env.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> envp;
  // These pointers lead into the strings of env, so env must stay unchanged until posix_spawn has
  // used them.
  for (auto& s : env) envp.push_back(s.data());
  envp.push_back(nullptr);
  char* argv[] = {demo.data(), nullptr};
  pid_t pid;
  ASSERT_EQ(posix_spawn(&pid, demo.c_str(), nullptr, nullptr, argv, envp.data()), 0);

  Shot s;
  bool up = WaitFor([](const Shot& x) { return x.w >= 1024 && x.h >= 768 && x.At(200, 200) == kDisc; }, &s);
  if (!up) kill(pid, SIGKILL);
  ASSERT_TRUE(up) << "the demo's window did not appear";
  EXPECT_EQ(s.At(104, 104), Background(104));  // inside the picture's box, outside the mask
  EXPECT_EQ(s.At(299, 299), Background(299));
  EXPECT_EQ(s.At(110, 475), kButton);
  int white = 0;
  for (int y = 390; y < 440; ++y)
    for (int x = 100; x < 600; ++x)
      if (s.At(x, y) == 0xFFFFFF) ++white;
  EXPECT_GT(white, 300) << "the Polish label";

  Shell("xdotool mousemove 230 505 click 1");
  bool modal = WaitFor([](const Shot& x) { return x.At(330, 280) == kModal; }, &s);
  EXPECT_TRUE(modal) << "the modal form did not open";
  if (modal) {
    EXPECT_EQ(s.At(312, 259), Background(259));  // the rounded corner shows the form below
    EXPECT_EQ(s.At(200, 200), kDisc);
    Shell("xdotool mousemove 500 380 key Escape");
    EXPECT_TRUE(WaitFor([](const Shot& x) { return x.At(330, 280) == Background(280); }, &s))
        << "Esc did not close the modal form";
  }
  Shell("xdotool key Escape");
  int status = -1;
  for (int i = 0; i < 80; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The last of 80 polls, after about 8 seconds, kills the child and reaps it, so no process
    // stays behind.
    if (i == 79) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "Esc did not end the demo";
    }
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
