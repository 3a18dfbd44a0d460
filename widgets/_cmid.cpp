/*
 * Each action is a command string to the single alias MIDPLAY_MIDI, and the two flags record what
 * the device has accepted, so that calls which do not apply are skipped.
 */
#include "_cmid.h"

#include "_ekran.h"
#include "platform/win/sound.h"

CMid::CMid() : open(false), playing(false) {}

CMid::~CMid() { Close(); }

bool CMid::Command(const AnsiString& command) {
  return mciSendStringA(command.c_str(), nullptr, 0, nullptr) == 0;
}

bool CMid::Open(const AnsiString& file) {
  if (open) {
    Command("stop MIDPLAY_MIDI wait");
    Command("close MIDPLAY_MIDI wait");
    // The old piece is gone whatever the device answered.
    open = false;
    playing = false;
  }
  if (!Command(AnsiString("open sequencer!") + file + " alias MIDPLAY_MIDI wait")) return false;
  open = true;
  playing = false;
  // Both results are ignored: Open reports success once the piece is open, even if a game screen
  // keeps Play from starting it.
  Rewind();
  Play();
  return true;
}

bool CMid::Rewind() {
  if (!open) return true;
  return Command("seek MIDPLAY_MIDI to start wait");
}

bool CMid::Play() {
  if (!open) return true;
  // The menu music's own rule: never behind or under a game.
  if (GameScreenExists()) return true;
  if (playing && Command("stop MIDPLAY_MIDI wait")) playing = false;
  // Without "wait" the command returns at once and the music runs alongside the program.
  if (!Command("play MIDPLAY_MIDI notify")) return false;
  playing = true;
  return true;
}

bool CMid::Stop() {
  if (!open || !playing) return true;
  if (!Command("stop MIDPLAY_MIDI wait")) return false;
  playing = false;
  return true;
}

bool CMid::Close() {
  if (!open) return true;
  if (playing && Command("stop MIDPLAY_MIDI wait")) playing = false;
  // On failure open stays true, so a later Close tries again.
  if (!Command("close MIDPLAY_MIDI")) return false;
  open = false;
  return true;
}
