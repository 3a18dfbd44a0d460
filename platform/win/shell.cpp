/*
 * Opens web and mail links by starting a separate program, and records each request whether or not
 * it was carried out. ShellExecuteA checks verb and target, builds the argument list from the
 * shared settings and either starts the program through Spawn or, in a dry run, only reports
 * success. The functions in platform::test read or change the settings, which one mutex guards.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/records_store.h"
#include "platform/win/system.h"

extern char** environ;

namespace {

struct ShellSettings {
  std::mutex m;
  std::optional<bool> dryRun;  // unset: decided by the headless mode
  std::string program = "xdg-open";
};

ShellSettings& Settings() {
  static ShellSettings* s = new ShellSettings;
  return *s;
}

// Compares only the length of the prefix, so "HTTPS:" counts as "https:"; a shorter string ends
// early and does not match.
bool StartsWithNoCase(const char* s, const char* prefix) {
  return strncasecmp(s, prefix, strlen(prefix)) == 0;
}

bool DryRun() {
  ShellSettings& s = Settings();
  std::lock_guard lock(s.m);
  if (s.dryRun) return *s.dryRun;
  const char* video = std::getenv("SDL_VIDEODRIVER");
  return video && strcmp(video, "dummy") == 0;
}

// Starts argv[0] (looked up in PATH) with its standard input from /dev/null, in a session of
// its own, and reaps it on a thread of its own when it ends. Returns false if it did not start.
bool Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers lead into the caller's strings, which must stay unchanged until posix_spawnp has
  // returned.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // The action of SIGKILL and SIGSTOP cannot be changed, so both are left out of the set.
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  // The child would otherwise inherit the calling thread's blocked signals and the signals the
  // program ignores.
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
  flags |= POSIX_SPAWN_SETSID;
#endif
  posix_spawnattr_setflags(&attr, flags);

  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  // pid is captured by value because the thread outlives this call; without waitpid the ended
  // child would stay a zombie.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

intptr_t ShellExecuteA(HWND /*window*/, const char* verb, const char* file, const char* parameters,
                       const char* directory, int show) {
  platform::test::ShellRecord r;
  r.verb = verb ? verb : "";
  r.file = file ? file : "";
  r.params = parameters ? parameters : "";
  r.dir = directory ? directory : "";
  r.show = show;

  const bool supported = verb && strcasecmp(verb, "open") == 0 && file &&
                         (StartsWithNoCase(file, "https:") || StartsWithNoCase(file, "mailto:"));
  if (!supported) {
    r.result = SE_ERR_NOASSOC;
  } else {
    {
      ShellSettings& s = Settings();
      std::lock_guard lock(s.m);
      r.argv = {s.program, file};
    }
    // DryRun locks the same mutex, which is not recursive, so the block above has to end first.
    if (DryRun()) {
      r.result = 42;
    } else {
      r.executed = Spawn(r.argv);
      r.result = r.executed ? 42 : SE_ERR_FNF;
    }
  }
  const intptr_t result = r.result;
  platform::records::Add(std::move(r));
  return result;
}

namespace platform::test {

void SetShellDryRun(bool dryRun) {
  ShellSettings& s = Settings();
  std::lock_guard lock(s.m);
  s.dryRun = dryRun;
}

bool ShellDryRun() { return DryRun(); }

void SetShellProgram(const std::string& program) {
  ShellSettings& s = Settings();
  std::lock_guard lock(s.m);
  s.program = program.empty() ? "xdg-open" : program;
}

}  // namespace platform::test
