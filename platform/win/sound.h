// Sound and music as the Windows calls offer them: PlaySoundA plays one WAV file at a time,
// mciSendStringA drives the MIDI sequencer with text commands.
#pragma once

constexpr unsigned SND_SYNC = 0x0000;      // wait for the end of the sound
constexpr unsigned SND_ASYNC = 0x0001;     // return at once
constexpr unsigned SND_NOSTOP = 0x0010;    // yield to a sound that is already playing
constexpr unsigned SND_FILENAME = 0x20000; // the name is a file name (always the case here)

// Plays a sound file on the program's one sound channel. Returns false when the sound did not
// start: under SND_NOSTOP while another sound plays, for a file that cannot be read or decoded,
// and when there is no audio device. Without SND_NOSTOP a new sound cuts off the playing one.
// A synchronous call returns after the last sample, processing no events meanwhile.
bool PlaySoundA(const char* file, void* module, unsigned flags);

#include <vector>

namespace platform::audio {
// The WAV check before a sound plays: true for a RIFF WAVE file. Chunk lengths that run past the
// end of the bytes are cut to what is there, so that a damaged header cannot make the decoder
// allocate what it claims; a cut sound plays the part it holds.
bool CheckWav(std::vector<unsigned char>& bytes);
}  // namespace platform::audio

// Error results of mciSendStringA (0 is success).
constexpr unsigned MCIERR_UNRECOGNIZED_KEYWORD = 259;
constexpr unsigned MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr unsigned MCIERR_HARDWARE = 262;
constexpr unsigned MCIERR_INVALID_DEVICE_NAME = 263;
constexpr unsigned MCIERR_DEVICE_OPEN = 265;
constexpr unsigned MCIERR_MISSING_COMMAND_STRING = 267;
constexpr unsigned MCIERR_MISSING_PARAMETER = 273;
constexpr unsigned MCIERR_FILE_NOT_FOUND = 275;
constexpr unsigned MCIERR_DUPLICATE_ALIAS = 289;
constexpr unsigned MCIERR_NO_CLOSING_QUOTE = 294;
constexpr unsigned MCIERR_INVALID_FILE = 296;

// The MCI commands of the MIDI sequencer, one device open at a time:
//   open sequencer!<file> alias <name> [wait]
//   seek <name> to start [wait]        stops and goes back to the beginning
//   play <name> [notify]               from the current position; once, no repeat
//   stop <name> [wait]                 keeps the position
//   close <name> [wait]
// Keywords and names are matched without regard to case; a quoted word may hold spaces.
// `ret` (if any) receives an empty string; there is no notify window, so `callback` is unused.
unsigned mciSendStringA(const char* command, char* ret, unsigned retLen, void* callback);
