// Bad data: with a file of the data set missing, or cut to half its size, a game at each level
// from the start screens to the results shows the missing-data message or carries on; never a
// crash, a hang, an end of the program or another message. A few files in the default run; the
// whole sweep (every file, both ways, every level) by scripts/bad-data.sh, which shares the files
// among processes (BRISKO_SWEEP_PART of BRISKO_SWEEP_PARTS).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "About.h"
#include "Main.h"
#include "Wynik.h"
#include "_cblad.h"
#include "_cbutton.h"
#include "_cgra.h"
#include "_ekran.h"
#include "_losowanie.h"
#include "platform/headless/records.h"
#include "platform/headless/testapi.h"
#include "platform/vcl.h"
#include "platform/win.h"
#include "watchdog.h"

namespace pt = platform::test;
namespace fs = std::filesystem;

namespace {

// A scratch working directory whose Data folder links to every file of the generated set; one
// file at a time can be taken away or cut to half its size, and put back.
class DataSandbox {
public:
  DataSandbox() : source(BRISKO_DATA_DIR) {
    previous = fs::current_path();
    char pattern[] = "/tmp/brisko-sweep-XXXXXX";
    dir = mkdtemp(pattern);
    fs::create_directories(dir / "Data");
    for (const auto& e : fs::recursive_directory_iterator(source)) {
      const fs::path rel = fs::relative(e.path(), source);
      if (e.is_directory()) {
        fs::create_directories(dir / "Data" / rel);
      } else if (e.is_regular_file()) {
        files.push_back(rel.generic_string());
        fs::create_symlink(e.path(), dir / "Data" / rel);
      }
    }
    std::sort(files.begin(), files.end());
    fs::current_path(dir);
  }
  ~DataSandbox() {
    std::error_code ec;
    fs::current_path(previous, ec);
    fs::remove_all(dir, ec);
  }
  DataSandbox(const DataSandbox&) = delete;
  DataSandbox& operator=(const DataSandbox&) = delete;

  void Remove(const std::string& rel) { fs::remove(dir / "Data" / rel); }
  void Halve(const std::string& rel) {
    std::ifstream in(source / rel, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove(dir / "Data" / rel);
    std::ofstream(dir / "Data" / rel, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size() / 2));
  }
  void Restore(const std::string& rel) {
    fs::remove(dir / "Data" / rel);
    fs::create_symlink(source / rel, dir / "Data" / rel);
  }
  const std::vector<std::string>& Files() const { return files; }

private:
  fs::path source, previous, dir;
  std::vector<std::string> files;
};

class BadDataTest : public ::testing::Test {
protected:
  void SetUp() override { Clean(); }
  void TearDown() override {
    Clean();
    pt::UseTestClock(false);
  }
  static void Clean() {
    pt::ReleaseAllKeys();
    pt::ResetApplication();
    delete fmAbout;
    fmAbout = nullptr;
    fmMain = nullptr;
    pt::ClearMessageBoxes();
    pt::ClearRecords();
    pt::SetScreenSize(1024, 768);
    DetectScreenMode();
  }
  static void Click(const TControl* c) {
    TPoint p = pt::ToDesktop(fmMain, c->Left + c->GetWidth() / 2, c->Top + c->GetHeight() / 2);
    pt::LeftClick(p.x, p.y);
    pt::RunPending();
  }

  // One game at `level` (1, 2, 4, 8) under `mask`: the start screens as the program opens them,
  // then every slot reached with Enter after its beginning and a hint, the results, the menu.
  // Empty when all went as it should; otherwise what went wrong.
  static std::string Play(int16_t level, int16_t mask, uint64_t seed) {
    Clean();
    pt::UseTestClock(true);
    std::string wrong;
    try {
      fmAbout = new TfmAbout(nullptr, true);
      Application->CreateForm(fmMain);
    } catch (CBlad& e) {
      // The program shows the error and ends: the start's own way out.
      delete fmAbout;
      fmAbout = nullptr;
      return e.Text() == kMissingDataText ? "" : "start: " + e.Text().str();
    }
    int started = 0;  // 0 menu, 1 game asked for, 2 game over
    int seen = -1;
    bool gameSeen = false;
    double upAt = 0;
    TTimer visitor(nullptr);
    visitor.Interval = 10;
    visitor.OnTimer = [&](TObject*) {
      TForm* f = Screen->ActiveForm;
      if (dynamic_cast<TfmAbout*>(f) || dynamic_cast<TfmWynik*>(f)) {
        pt::KeyTap(VK_ESCAPE);
        return;
      }
      if (auto* g = dynamic_cast<CGra*>(f)) {
        gameSeen = true;
        if (!g->CurrentExercise()) return;
        if (g->CurrentIndex() != seen) {
          seen = g->CurrentIndex();
          upAt = platform::NowMs();
          return;
        }
        if (g->Timer->Enabled || platform::NowMs() - upAt < 2500) return;  // begun, faded in
        pt::TypeText("p");
        const bool last = size_t(g->CurrentIndex()) + 1 >= g->Slots().size();
        pt::KeyTap(last ? VK_ESCAPE : VK_RETURN);
        upAt = platform::NowMs();
        return;
      }
      if (f == fmMain && started == 0) {
        for (int i = 1; i < 4; ++i)
          if (level == 1 << i) Click(fmMain->LevelToggle(i));
        if (mask & 1) Click(fmMain->GroupIToggle());
        if (mask & 2) Click(fmMain->GroupIIToggle());
        RandomSeed(seed);
        started = 1;
        pt::KeyTap(VK_RETURN);
      } else if (f == fmMain && started == 1 && !fmMain->RunningGame()) {
        started = 2;
      }
    };
    visitor.Enabled = true;
    fmMain->Show();
    const bool over = pt::RunUntil(
        [&] { return (started == 2 && Screen->ActiveForm == fmMain) || Application->Terminated(); }, 600000);
    visitor.Enabled = false;
    bool told = false;
    for (const auto& b : pt::MessageBoxes()) told = told || b.text == kMissingDataText;
    if (Application->Terminated()) {
      // A game screen that cannot be built: the menu shows the error and closes, which ends the
      // program. Nothing else may end it.
      if (gameSeen || !told) wrong += " the program ended";
    } else if (!over) {
      wrong += " the game did not come back to the menu (started " + std::to_string(started) + ")";
    }
    for (const auto& b : pt::MessageBoxes())
      if (b.text != kMissingDataText && b.text != kNoExerciseText) wrong += " message: " + b.text;
    pt::ReleaseAllKeys();
    pt::UseTestClock(false);
    return wrong;
  }

  // Every file of `files` missing, then cut to half, a game at each level.
  static int Sweep(DataSandbox& data, const std::vector<std::string>& files, bool print) {
    int failed = 0, games = 0;
    const int16_t levels[] = {1, 2, 4, 8};
    for (const std::string& file : files) {
      for (int halve = 0; halve < 2; ++halve) {
        if (halve) {
          data.Halve(file);
        } else {
          data.Remove(file);
        }
        for (int i = 0; i < 4; ++i) {
          const int16_t mask = int16_t(4 + (games + i) % 4);
          const std::string what = file + (halve ? " cut to half" : " missing") + ", level " +
                                   std::to_string(levels[i]) + ", mask " + std::to_string(mask);
          if (print) {
            std::printf("sweep: %s ...\n", what.c_str());
            std::fflush(stdout);
          }
          Watchdog dog(120, what);
          const std::string wrong = Play(levels[i], mask, 7000 + uint64_t(games));
          ++games;
          if (!wrong.empty()) {
            ++failed;
            ADD_FAILURE() << what << ":" << wrong;
          }
          if (print) {
            std::printf("sweep: %s: %s\n", what.c_str(), wrong.empty() ? "ok" : wrong.c_str());
            std::fflush(stdout);
          }
        }
        data.Restore(file);
      }
    }
    if (print) std::printf("sweep: %d games, %d failed\n", games, failed);
    return failed;
  }
};

// A board, a word's card, the results screen's picture and a picture of the vehicle (the
// game screen cannot be built: the program ends, as it should), each way, at every level.
TEST_F(BadDataTest, AFewFilesMissingOrCutShort) {
  DataSandbox data;
  Sweep(data, {"Res/t1_b.xji", "Res/Kar/Nor/apteczka_b.xji", "Intf/wyn_b.xji", "pojazd_b_3.xbi"}, false);
}

// Every file of the data set (BRISKO_SWEEP_PARTS unset: none), the files shared among the
// processes of scripts/bad-data.sh.
TEST_F(BadDataTest, Sweep) {
  const char* partsText = std::getenv("BRISKO_SWEEP_PARTS");
  const int parts = partsText ? std::atoi(partsText) : 0;
  if (parts <= 0) GTEST_SKIP() << "BRISKO_SWEEP_PARTS not set";
  const char* partText = std::getenv("BRISKO_SWEEP_PART");
  const int part = partText ? std::atoi(partText) : 0;
  DataSandbox data;
  std::vector<std::string> mine;
  for (size_t i = 0; i < data.Files().size(); ++i)
    if (int(i % size_t(parts)) == part) mine.push_back(data.Files()[i]);
  EXPECT_EQ(Sweep(data, mine, true), 0);
}

}  // namespace
