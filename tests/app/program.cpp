/*
 * Builds a throwaway directory, spawns the program inside it and turns what the child leaves
 * behind into an Outcome. Start derives the trace and stderr paths from the sandbox directory and
 * the run's name, and Wait and TraceSoFar rebuild the trace path from that name, so the calls for
 * one run must use the same one. The files go with the Sandbox, so it has to outlive the child.
 */
#include "program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace app_test {

namespace {

// Directories become directories, files symbolic links to the originals.
void Mirror(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& e : fs::directory_iterator(from)) {
    // The link stores this path as given, so `from` has to be absolute: a relative one would be
    // resolved against the link's own folder.
    fs::path target = to / e.path().filename();
    if (e.is_directory())
      Mirror(e.path(), target);
    else
      fs::create_symlink(e.path(), target);
  }
}

// A file that can't be opened gives an empty string, so a run without a trace yields no lines.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// To walk through repeated lines, pass the last hit plus one: with matches at 2 and 5, from = 3
// gives 5.
int Outcome::Find(const std::string& prefix, int from) const {
  for (int i = from; i < int(trace.size()); ++i)
    if (trace[i].rfind(prefix, 0) == 0) return i;
  return -1;
}

std::string Outcome::TraceText() const {
  std::string s;
  for (size_t i = 0; i < trace.size(); ++i) s += std::to_string(int(times[i])) + " " + trace[i] + "\n";
  return s + "stderr:\n" + stderrText;
}

Sandbox::Sandbox() {
  char tmpl[] = "/tmp/brisko-app-XXXXXX";
  dir = mkdtemp(tmpl);
  Mirror(BRISKO_DATA_DIR, dir / "Data");
  fs::create_directory(RuntimeDir());
  fs::permissions(RuntimeDir(), fs::perms::owner_all, fs::perm_options::replace);
}

Sandbox::~Sandbox() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// Deletes the link, not its target, so the original data stays whole.
void Sandbox::Remove(const std::string& relative) { fs::remove(dir / "Data" / relative); }

int Sandbox::Start(const std::map<std::string, std::string>& env, const std::string& name) {
  // Later writes win: the inherited environment, then the fixed values, then the caller's env.
  std::map<std::string, std::string> all;
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    size_t eq = kv.find('=');
    if (eq != std::string::npos) all[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  all["SDL_VIDEODRIVER"] = "dummy";
  all["SDL_AUDIODRIVER"] = "dummy";
  all["XDG_RUNTIME_DIR"] = RuntimeDir().string();
  all["LD_PRELOAD"] = BRISKO_TEST_HOOK;
  all["BRISKO_TEST_TRACE"] = (dir / (name + ".trace")).string();
  for (const auto& [k, v] : env) all[k] = v;
  std::vector<std::string> strings;
  for (const auto& [k, v] : all) strings.push_back(k + "=" + v);
  std::vector<char*> envp;
  // These pointers reach into `strings`, which must stay unchanged until the spawn.
  for (auto& s : strings) envp.push_back(s.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string err = (dir / (name + ".stderr")).string();
  // stderr starts afresh on each run, but the hook appends to its trace, so a reused name keeps
  // the earlier run's lines.
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The program takes no arguments and reads its data from the working directory.
  std::string cwd = dir.string();
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  std::string program = BRISKO_PROGRAM;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

std::vector<std::string> Sandbox::TraceSoFar(const std::string& name) const {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(dir / (name + ".trace")));
  for (std::string line; std::getline(in, line);) {
    size_t sp = line.find(' ');
    lines.push_back(sp == std::string::npos ? line : line.substr(sp + 1));
  }
  return lines;
}

Outcome Sandbox::Wait(int pid, const std::string& name, double timeoutSeconds) {
  Outcome run;
  // A pid of -1 from a failed Start must stop here: waitpid would take it as any child, and kill
  // as every process it may signal.
  if (pid <= 0) return run;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  int status = 0;
  for (;;) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      // Marks the timeout, so exitCode keeps its -1; a child ended by a signal keeps it too,
      // through WIFEXITED.
      status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (status != -1 && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.stderrText = ReadFile(dir / (name + ".stderr"));
  std::istringstream in(ReadFile(dir / (name + ".trace")));
  for (std::string line; std::getline(in, line);) {
    size_t sp = line.find(' ');
    // "120 start" gives time 120 and text "start"; both vectors grow together, so one index serves
    // both.
    run.times.push_back(std::atof(line.substr(0, sp).c_str()));
    run.trace.push_back(sp == std::string::npos ? "" : line.substr(sp + 1));
  }
  return run;
}

Outcome Sandbox::Program(const std::map<std::string, std::string>& env, const std::string& name,
                     double timeoutSeconds) {
  return Wait(Start(env, name), name, timeoutSeconds);
}

}  // namespace app_test
