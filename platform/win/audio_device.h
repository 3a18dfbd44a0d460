// The one audio device shared by the sounds and the music: opened on first use, never closed.
#pragma once
#include <string>

namespace platform::audio {

// Opens the audio device and the mixer once; true while they are usable. A failed attempt is
// not repeated, so a machine without sound answers at once from then on.
bool EnsureOpen();

// Device buffer length in milliseconds of real time (the delay before a sample is heard).
double BufferMs();

// Output format of the open device.
struct Format {
  int frequency = 0;
  int channels = 0;
  int bytesPerSample = 0;
};
Format DeviceFormat();

// The file a program path names on this machine.
std::string FilePath(const char* programPath);

}  // namespace platform::audio
