// The one audio device shared by the sounds and the music. It is open only while something
// sounds: the first sound or tune opens it, and a short while after the last one has ended a
// closer thread (asleep otherwise) closes it again, so that a quiet program has no audio thread.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace platform::audio {

// Held around every use of the device, and by the closer while it closes it.
std::mutex& DeviceMutex();

// Opens the audio device unless open; true while they are usable. Call with
// DeviceMutex held. When the first attempt of the process fails it is not repeated, so a
// machine without sound answers at once from then on.
bool EnsureOpen();

// Whether the device is open now. Call with DeviceMutex held.
bool IsOpen();

// Whether the machine has an audio device (opens it on the first call; it closes again when
// nothing plays). Call without DeviceMutex.
bool Available();

// Tells the closer that something may have stopped sounding: it closes the device a little
// later unless a sound or the music plays by then. Any thread, the audio thread included.
void CheckIdle();

// The music's samples come from `fill` while it is set (also across closing and reopening):
// it writes `len` bytes of the device format into `stream` and returns whether the music still
// plays. Runs on the audio thread. Set it with DeviceMutex held.
using MusicFill = bool (*)(void* data, uint8_t* stream, int len);
void SetMusic(MusicFill fill, void* data);

// The one sound channel, mixed over the music. Call with DeviceMutex held and the device open.
// StartSound replaces what the channel plays by `samples` (the device's format, interleaved);
// HaltSound silences it; SoundSounding tells whether its samples are not all mixed yet.
void StartSound(std::vector<int16_t> samples);
void HaltSound();
bool SoundSounding();

// Device buffer length in milliseconds of real time (the delay before a sample is heard).
double BufferMs();

// Output format of the device as last opened (16-bit samples); all zero before that.
struct Format {
  int frequency = 0;
  int channels = 0;
  int bytesPerSample = 0;
};
Format DeviceFormat();

// The file a program path names on this machine.
std::string FilePath(const char* programPath);

// The first General MIDI soundfont of the system, or "" when it has none.
std::string SoundFont();

}  // namespace platform::audio

namespace platform::test {
// Whether the audio device is open now.
bool AudioDeviceOpen();
// Every mixed buffer of the device (16-bit samples, interleaved) goes to `tap` as well, for as
// long as it is set, across closing and reopening; nullptr removes it.
using OutputTap = void (*)(void* data, const int16_t* samples, int count, int channels, int frequency);
void SetOutputTap(OutputTap tap, void* data);
}  // namespace platform::test
