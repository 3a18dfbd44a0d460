/*
 * Tests two Win32-style services of the platform layer, named mutexes and the opening of links,
 * from outside as well as inside the process. The mutex tests aim XDG_RUNTIME_DIR at a fresh
 * folder, take a name here or in a helper process, and ask a second helper what it sees: its line
 * starts with 0 when the name is free and with 183, the value of ERROR_ALREADY_EXISTS, when it is
 * held. The link tests call ShellExecuteA and read back the records the layer keeps. Dry-run mode
 * and the opener program are state shared by the process, so they are set before the call and put
 * back in TearDown.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/headless/records.h"
#include "platform/vcl.h"  // both halves of the layer together: no clashing names
#include "platform/win.h"

namespace {

// Each test gets a runtime directory of its own, and a mutex name no other run uses.
struct MutexTest : ::testing::Test {
  fixtures::TempDir runtime;
  // The test name keeps tests of one process apart, which matters because handles taken here are
  // not closed. The fixture is built while its test is current, so current_test_info() is not
  // null.
  std::string name = "Brisko test " + std::to_string(getpid()) + " " +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::string oldRuntime;
  // Tells an unset variable from one set to an empty string, so TearDown can restore either state
  // exactly.
  bool hadRuntime = false;
  void SetUp() override {
    if (const char* r = std::getenv("XDG_RUNTIME_DIR")) {
      hadRuntime = true;
      oldRuntime = r;
    }
    // Access for the owner alone is what makes the directory acceptable: with 0777 the lock path
    // moves to a folder under /tmp, as a later test shows.
    chmod(runtime.path.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
  }
  void TearDown() override {
    if (hadRuntime) setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
  }
  // Asks from a separate process. The helper is finished before the line is returned, so it is
  // gone by the time the caller takes the next step.
  std::string Check() {
    fixtures::Child c({fixtures::HelperPath(), "mutex-check", name});
    std::string line = c.ReadLine();
    c.Finish();
    return line;
  }
};

TEST_F(MutexTest, SecondProcessSeesTheNameWhileTheFirstHoldsIt) {
  EXPECT_EQ(Check(), "0 1") << "nobody holds the name yet";
  {
    fixtures::Child first({fixtures::HelperPath(), "mutex-hold", name});
    // Reading the holder's line is also the synchronisation: the checks below start only after the
    // name has been taken.
    ASSERT_EQ(first.ReadLine(), "0 1");
    EXPECT_EQ(Check(), "183 1");
    // The repeat shows that a check which finds the name held does not disturb the hold.
    EXPECT_EQ(Check(), "183 1");
    const int status = first.Finish();
    EXPECT_TRUE(WIFEXITED(status));
  }
  EXPECT_EQ(Check(), "0 1") << "released when the holder ended";

  // A holder that is killed releases the name as well.
  fixtures::Child killed({fixtures::HelperPath(), "mutex-hold", name});
  ASSERT_EQ(killed.ReadLine(), "0 1");
  EXPECT_EQ(Check(), "183 1");
  // SIGKILL leaves the holder no chance to clean up, so the release cannot depend on its own code.
  // Finish then waits for the death before the name is checked again.
  kill(killed.pid, SIGKILL);
  killed.Finish();
  EXPECT_EQ(Check(), "0 1");

  // Only the lock file is left, in the runtime directory, for this user alone.
  struct stat st {};
  const std::string lock = platform::test::MutexLockPath(name);
  // rfind with start 0 matches at the beginning only. The added slash keeps a sibling folder whose
  // name merely begins with the same text from passing.
  EXPECT_EQ(lock.rfind(runtime.path.string() + "/", 0), 0u) << lock;
  // lstat looks at the entry itself, so a symbolic link would fail the regular-file check instead
  // of being followed.
  ASSERT_EQ(lstat(lock.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 077, 0u);
  // A default-constructed iterator is the end, so the distance is the number of entries. All
  // holders and checks above must have shared one file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(runtime.path), {}), 1);
}

TEST_F(MutexTest, HeldInThisProcessUntilItEnds) {
  HANDLE h = CreateMutexA(nullptr, true, name.c_str());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(Check(), "183 1");
  // A second request in the same process still yields a handle; only the last error tells that the
  // name existed.
  HANDLE again = CreateMutexA(nullptr, true, name.c_str());
  EXPECT_NE(again, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
}

// The lock does not pass to a program the holder starts: it goes with the exec.
TEST_F(MutexTest, LockDoesNotSurviveExec) {
  fixtures::Child holder({fixtures::HelperPath(), "mutex-exec", name});
  ASSERT_EQ(holder.ReadLine(), "0 1");
  // The second line must arrive before the check, as it shows the holder has moved on from taking
  // the name. No Finish has been called, so the free name is not owed to one.
  ASSERT_EQ(holder.ReadLine(), "waiting");
  EXPECT_EQ(Check(), "0 1");
}

// Names that differ give different files; names with slashes and dots stay inside the folder.
TEST_F(MutexTest, NamesBecomeSafeFileNames) {
  // "a%2Fb" is what "a/b" becomes if only the slash is percent-encoded, so the pair catches an
  // encoding that leaves the percent sign alone.
  const std::string names[] = {"a/b", "a%2Fb", "..", "../../etc/passwd", "Zelmira Cz.I Demo", "Zażółć"};
  std::vector<std::string> paths;
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    ASSERT_NE(CreateMutexA(nullptr, true, n.c_str()), nullptr);
    // If two names shared a lock file, the later one would report ERROR_ALREADY_EXISTS here.
    EXPECT_EQ(GetLastError(), 0u);
    const std::string p = platform::test::MutexLockPath(n);
    EXPECT_EQ(std::filesystem::path(p).parent_path(), runtime.path);
    EXPECT_TRUE(std::filesystem::is_regular_file(p));
    for (const auto& q : paths) EXPECT_NE(p, q);
    paths.push_back(p);
  }
}

TEST_F(MutexTest, LinkOrFifoInPlaceOfTheLockFileIsNotFollowed) {
  const std::string lock = platform::test::MutexLockPath(name);
  const std::string target = runtime / "target";
  // The target does not exist, so opening through the link with creation would make it appear; the
  // check on target below relies on that.
  ASSERT_EQ(symlink(target.c_str(), lock.c_str()), 0);
  EXPECT_EQ(CreateMutexA(nullptr, true, name.c_str()), nullptr);
  EXPECT_NE(GetLastError(), 0u);
  // A failure must not look like a name held by someone else, since callers tell the two apart by
  // this code.
  EXPECT_NE(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(std::filesystem::exists(target)) << "the link was followed";

  // The link still occupies the first lock path, so the second half needs another name.
  name += " fifo";
  const std::string fifo = platform::test::MutexLockPath(name);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(CreateMutexA(nullptr, true, name.c_str()), nullptr);
}

// A runtime directory that others can enter is not used; the private folder under /tmp is.
TEST_F(MutexTest, UnsafeRuntimeDirectoryFallsBackToPrivateTmpFolder) {
  chmod(runtime.path.c_str(), 0777);
  const std::string lock = platform::test::MutexLockPath(name);
  const std::string own = "/tmp/brisko-" + std::to_string(geteuid());
  EXPECT_EQ(std::filesystem::path(lock).parent_path(), own);
  ASSERT_NE(CreateMutexA(nullptr, true, name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), 0u);
  struct stat st {};
  ASSERT_EQ(lstat(own.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 077, 0u);
  EXPECT_EQ(st.st_uid, geteuid());
  // This lock lies outside the runtime directory, so the test removes it by itself; the per-user
  // folder stays.
  unlink(lock.c_str());
}

// Processes whose parent is this one, zombies included. Any process of the machine may end
// while its entry is read (a read then fails with ESRCH): such entries are passed over.
int ChildCount() {
  int n = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string pid = e.path().filename().string();
    // Process entries are all digits; others, such as "self" or "meminfo", are skipped.
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string stat;
    if (FILE* f = std::fopen((e.path() / "stat").c_str(), "r")) {
      char buf[1024];
      // Only the first few fields are needed, so one bounded read will do. A failed open or read
      // leaves stat empty, and the check below skips it.
      const size_t got = std::fread(buf, 1, sizeof buf, f);
      stat.assign(buf, got);
      std::fclose(f);
    }
    // The program name stands in parentheses and may itself hold spaces or ')', so the last ')'
    // ends it. In "12 (a) b) S 7" the text from close + 2 is "S 7", giving state S and parent 7.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 > stat.size()) continue;
    std::istringstream rest(stat.substr(close + 2));
    std::string state;
    // Stays 0 if the line is cut short, which matches no process id of ours.
    pid_t ppid = 0;
    rest >> state >> ppid;
    if (ppid == getpid()) ++n;
  }
  return n;
}

struct ShellTest : ::testing::Test {
  fixtures::TempDir dir;
  void SetUp() override { platform::test::ClearRecords(); }
  // Runs after a failed ASSERT too, so no later test inherits a mode that starts real programs.
  void TearDown() override {
    platform::test::SetShellProgram("");
    platform::test::SetShellDryRun(true);
  }
};

TEST_F(ShellTest, OnlyHttpsAndMailtoLinksAreOpened) {
  platform::test::SetShellDryRun(true);
  // The capitalised row shows that verb and scheme match in any case while the target is passed on
  // as written. The row with a leading space shows that the scheme must stand at the very start.
  struct Case {
    const char* verb;
    const char* target;
    bool opened;
  } cases[] = {
      {"open", "https://example.org/", true},
      {"open", "mailto:kontakt@example.org?subject=Wiadomosc%20z%20Dorvani", true},
      {"OPEN", "HTTPS://example.org/", true},
      {"open", "https://x.example/?a=1;rm -rf ~&b=$(id)`id`|cat 'q' \"q\" > /tmp/x", true},
      {"open", "file:///etc/passwd", false},
      {"open", "javascript:alert(1)", false},
      {"open", "http://example.org/", false},
      {"open", "/usr/bin/xterm", false},
      {"open", "--help", false},
      {"open", " https://example.org/", false},
      {"open", "", false},
      {"open", nullptr, false},
      {"edit", "https://example.org/", false},
      {"print", "mailto:a@example.org", false},
      {nullptr, "https://example.org/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.verb ? c.verb : "(null)") + " " + (c.target ? c.target : "(null)"));
    const intptr_t r = ShellExecuteA(nullptr, c.verb, c.target, nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success by a value above 32; 32 and below are errors.
    if (c.opened) EXPECT_GT(r, 32);
    else EXPECT_LE(r, 32);
    const auto rec = platform::test::ShellRecords();
    ASSERT_FALSE(rec.empty());
    EXPECT_FALSE(rec.back().executed);
    if (c.opened) EXPECT_EQ(rec.back().argv, (std::vector<std::string>{"xdg-open", c.target}));
    else EXPECT_TRUE(rec.back().argv.empty());
    EXPECT_EQ(rec.back().result, r);
  }
  // Refused calls are recorded as well, with an empty argv, so there is one record per case.
  EXPECT_EQ(platform::test::ShellRecords().size(), std::size(cases));
}

// Outside dry-run mode the opener really starts, with the link as its one argument, unchanged;
// the call does not wait for it. (A stand-in opener writes down what it was given.)
TEST_F(ShellTest, OpenerGetsTheLinkAsOneArgumentUnchanged) {
  const std::string out = dir / "argv";
  // If a shell ever interpreted the link, its touch command would create "pwned", which is looked
  // for at the end.
  const std::string link = "https://x.example/?a=1;touch " + dir / "pwned" + "&b=$(id) `id` | \"q\" 'q' *";
  setenv("BRISKO_HELPER_ARGV_OUT", out.c_str(), 1);
  platform::test::SetShellProgram(fixtures::HelperPath());
  platform::test::SetShellDryRun(false);
  // The opener lingers 1500 ms, so a call that waited for it could not return within the 1000 ms
  // allowed below.
  setenv("BRISKO_HELPER_LINGER_MS", "1500", 1);
  const auto called = std::chrono::steady_clock::now();
  EXPECT_GT(ShellExecuteA(nullptr, "open", link.c_str(), "ignored params", "/", SW_SHOWMAXIMIZED), 32);
  EXPECT_LT(std::chrono::steady_clock::now() - called, std::chrono::milliseconds(1000)) << "waited for the opener";
  unsetenv("BRISKO_HELPER_ARGV_OUT");
  unsetenv("BRISKO_HELPER_LINGER_MS");
  const auto rec = platform::test::ShellRecords();
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_TRUE(rec[0].executed);
  EXPECT_EQ(rec[0].argv, (std::vector<std::string>{fixtures::HelperPath(), link}));
  EXPECT_EQ(rec[0].show, SW_SHOWMAXIMIZED);

  std::string got;
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    std::ifstream f(out, std::ios::binary);
    got.assign(std::istreambuf_iterator<char>(f), {});
    // The file may be absent or half written while polling; the closing NUL marks the argument as
    // complete.
    if (!got.empty() && got.back() == '\0') break;
    Sleep(10);
  }
  // The NUL is built with a count because a "\0" literal would convert to an empty string.
  EXPECT_EQ(got, link + std::string(1, '\0'));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

  // Once the opener has ended it is reaped: no child of this process is left.
  while (ChildCount() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) Sleep(20);
  // Zombies are counted, so zero means the opener was waited for, not merely that it ended. Both
  // polls measure from the same start and share the ten seconds.
  EXPECT_EQ(ChildCount(), 0);
}

TEST_F(ShellTest, MissingOpenerIsReportedAndRefusedLinksNeverStart) {
  platform::test::SetShellDryRun(false);
  platform::test::SetShellProgram("brisko-no-such-opener");
  // The missing program is reported by the call itself, not discovered later.
  EXPECT_EQ(ShellExecuteA(nullptr, "open", "https://example.org/", nullptr, nullptr, SW_SHOWNORMAL), SE_ERR_FNF);
  EXPECT_LE(ShellExecuteA(nullptr, "open", "file:///etc/passwd", nullptr, nullptr, SW_SHOWNORMAL), 32);
  const auto rec = platform::test::ShellRecords();
  ASSERT_EQ(rec.size(), 2u);
  EXPECT_FALSE(rec[0].executed);
  EXPECT_FALSE(rec[1].executed);
  EXPECT_TRUE(rec[1].argv.empty());
}

TEST(ShellDefaults, HeadlessModeNeverStartsABrowser) {
  // The test run must set this variable. If it is unset, getenv gives null and the comparison
  // fails cleanly.
  ASSERT_STREQ(std::getenv("SDL_VIDEODRIVER"), "dummy");
  EXPECT_TRUE(platform::test::ShellDryRun());
}

}  // namespace
