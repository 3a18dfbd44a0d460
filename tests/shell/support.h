// What the shell tests share: the screen set-up, and an exercise of the tests' own whose
// operations are scripted and logged.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "_ekran.h"
#include "exercises/_superschemat.h"
#include "platform/headless/testapi.h"
#include "platform/vcl.h"
#include "platform/win.h"
#include "platform/win/clock.h"
#include "exercises/_cstat.h"

namespace pt = platform::test;

// Sets the screen size and measures it as the program does at start.
inline void UseScreen(int w, int h) {
  pt::SetScreenSize(w, h);
  DetectScreenMode();
}

// A scratch working directory whose Data folder mirrors the generated data set (its files as
// links) without the files named; the working directory goes back when it ends.
class DataWithout {
public:
  explicit DataWithout(const std::set<std::string>& missing) {
    namespace fs = std::filesystem;
    previous = fs::current_path();
    fs::path source = fs::path(BRISKO_DATA_DIR);
    char pattern[] = "/tmp/brisko-shell-XXXXXX";
    dir = mkdtemp(pattern);
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
      fs::path rel = fs::relative(entry.path(), source);
      fs::path to = dir / "Data" / rel;
      if (entry.is_directory()) {
        fs::create_directories(to);
      } else if (!missing.count(rel.generic_string())) {
        fs::create_directories(to.parent_path());
        fs::create_symlink(entry.path(), to);
      }
    }
    fs::current_path(dir);
  }
  ~DataWithout() {
    std::error_code ec;
    std::filesystem::current_path(previous, ec);
    std::filesystem::remove_all(dir, ec);
  }
  DataWithout(const DataWithout&) = delete;
  DataWithout& operator=(const DataWithout&) = delete;

private:
  std::filesystem::path previous;
  std::filesystem::path dir;
};

// An exercise with no objects of its own: each operation is logged, and TestMove, Choose and
// Block answer as the test says.
class TestExercise : public CSuperSchemat {
public:
  TestExercise(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
               CExerciseOwner* owner, std::vector<std::string>* log = nullptr)
      : CSuperSchemat(display, background, scene, vehicle, owner), log(log) {}
  ~TestExercise() override {
    if (onDestroy) onDestroy();
    Log("Destroy");
  }

  std::function<TestMoveResult(int dx, int dy)> testMove = [](int, int) { return TestMoveResult{-1, 0}; };
  std::function<bool(int index)> choose = [](int) { return false; };
  std::function<bool(int index)> block = [](int) { return false; };
  std::function<void()> begin;
  std::function<void()> onDestroy;
  TPoint start{100, 100};

  void SetEnabled(bool enabled) override { Log(enabled ? "Enable" : "Disable"); }
  void Restart() override {
    Log("Restart");
    if (owner) owner->StopForwardTimer();
    stat->NextTry(solved);
    solved = false;
  }
  void Show() override {}
  void DrawRoad() override {}
  void Begin() override {
    Log("Begin");
    if (begin) begin();
  }
  void Hint() override { Log("Hint"); }
  void Unblock(int index) override { Log("Unblock:" + std::to_string(index)); }
  bool Block(int index) override {
    Log("Block:" + std::to_string(index));
    return block(index);
  }
  TestMoveResult TestMove(int dx, int dy) override {
    Log("TestMove:" + std::to_string(dx) + "," + std::to_string(dy));
    return testMove(dx, dy);
  }
  HitTestResult HitTest() override { return {}; }
  bool Choose(int index, bool takeable) override {
    Log("Choose:" + std::to_string(index) + (takeable ? ",true" : ",false"));
    bool solvedNow = choose(index);
    if (solvedNow) solved = true;
    return solvedNow;
  }
  TPoint StartPosition(CLudek*) override { return start; }

  void SetSolved(bool s) { solved = s; }
  void DetachLog() { log = nullptr; }
  // Layer time of the first log entry `s`, or -1.
  double FirstAt(const std::string& s) const {
    for (size_t i = 0; i < times.size(); ++i)
      if (logged[i] == s) return times[i];
    return -1;
  }

private:
  void Log(const std::string& s) {
    if (log) log->push_back(s);
    logged.push_back(s);
    times.push_back(platform::NowMs());
  }
  std::vector<std::string>* log;
  std::vector<std::string> logged;
  std::vector<double> times;
};
