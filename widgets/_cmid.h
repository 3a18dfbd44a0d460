// The main menu's music: one MIDI piece played through the media control commands.
// It never plays while a game screen exists.
#pragma once

#include "platform/vcl/types.h"

class CMid {
public:
  CMid();
  ~CMid();
  CMid(const CMid&) = delete;
  CMid& operator=(const CMid&) = delete;

  // Each returns true on success, and true without doing anything when it does not apply.
  bool Open(const AnsiString& file);  // opens a new piece and starts it
  bool Rewind();
  bool Play();  // continues from where the piece stopped
  bool Stop();
  bool Close();
  bool Command(const AnsiString& command);

  bool IsOpen() const { return open; }
  bool IsPlaying() const { return playing; }

private:
  bool open;
  bool playing;
};
