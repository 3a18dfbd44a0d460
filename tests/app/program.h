// Runs the real program as a child process in a scratch working directory whose Data folder
// mirrors the generated data set through symbolic links, with the test hook preloaded.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace app_test {

struct Outcome {
  int exitCode = -1;      // as the shell sees it (0..255); -1 when it had to be killed
  std::string stderrText;
  std::vector<std::string> trace;  // the hook's lines, without their time stamps
  std::vector<double> times;       // the layer time of each line
  // The first line that starts with `prefix`, its index, or -1.
  int Find(const std::string& prefix, int from = 0) const;
  std::string TraceText() const;
};

class Sandbox {
public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // Removes Data/<relative> from this sandbox only.
  void Remove(const std::string& relative);
  const std::filesystem::path& Dir() const { return dir; }
  // The runtime folder that holds the single-copy lock (one per sandbox).
  std::filesystem::path RuntimeDir() const { return dir / "run"; }

  // Starts the program and returns at once; Wait collects it.
  int Start(const std::map<std::string, std::string>& env, const std::string& name);
  Outcome Wait(int pid, const std::string& name, double timeoutSeconds = 60);
  // Starts and waits.
  Outcome Program(const std::map<std::string, std::string>& env, const std::string& name = "run",
              double timeoutSeconds = 60);
  // The trace written so far by a running program.
  std::vector<std::string> TraceSoFar(const std::string& name) const;

private:
  std::filesystem::path dir;
};

}  // namespace app_test
