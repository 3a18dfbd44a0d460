// What the program asked of the sound, music and shell services, for tests to assert on;
// plus the few test switches of those services. Records are kept always (the most recent
// few thousand of each kind) and cleared by ClearRecords.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform::test {

enum class SoundOutcome {
  Played,   // the sound started
  Dropped,  // SND_NOSTOP while another sound was playing: nothing happened
  Failed,   // no such file, not decodable, or no audio device
};

struct SoundRecord {
  std::string file;  // as the program wrote it
  unsigned flags = 0;
  SoundOutcome outcome = SoundOutcome::Failed;
  double atMs = 0;  // layer time of the request
};

struct MciRecord {
  std::string command;
  unsigned result = 0;
  double atMs = 0;
};

struct ShellRecord {
  std::string verb, file, params, dir;
  int show = 0;
  std::vector<std::string> argv;  // what is (or in dry-run mode would be) started; empty if refused
  intptr_t result = 0;            // as returned: > 32 success
  bool executed = false;          // a process was started
};

std::vector<SoundRecord> SoundRecords();
std::vector<MciRecord> MciRecords();
std::vector<ShellRecord> ShellRecords();
// Clears the sound, MCI and shell records.
void ClearRecords();

// Whether a sound counts as playing now (layer time), and a way to end it at once.
bool SoundPlaying();
void StopSound();

// Dry-run mode: shell requests are checked and recorded but nothing is started. It is on by
// default when SDL_VIDEODRIVER is "dummy" (the headless mode), so tests never open a browser.
void SetShellDryRun(bool dryRun);
bool ShellDryRun();
// The program that opens links (default "xdg-open", looked up in PATH); empty restores it.
void SetShellProgram(const std::string& program);

// The lock file that stands for the named mutex.
std::string MutexLockPath(const std::string& name);

}  // namespace platform::test
