// A second process for the sound and system tests.
//   BRISKO_HELPER_ARGV_OUT=<file> sound_helper args...  writes its arguments, each followed by a
//                                                       NUL byte, to <file> (a stand-in opener),
//                                                       then waits BRISKO_HELPER_LINGER_MS
//   sound_helper mutex-hold <name>    creates the mutex, prints GetLastError, holds it until
//                                     standard input ends
//   sound_helper mutex-check <name>   creates the mutex and prints GetLastError
//   sound_helper mutex-exec <name>    creates the mutex, prints GetLastError, then becomes
//                                     "sound_helper wait" in the same process (exec)
//   sound_helper wait                 prints "waiting", waits until standard input ends
//   sound_helper no-device <wav> <mid> prints the results of sound and music calls, one a line
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "platform/win/sound.h"
#include "platform/win/system.h"

int main(int argc, char** argv) {
  if (const char* out = std::getenv("BRISKO_HELPER_ARGV_OUT")) {
    FILE* f = std::fopen(out, "wb");
    if (!f) return 2;
    for (int i = 1; i < argc; ++i) std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, f);
    if (std::fclose(f) != 0) return 2;
    if (const char* linger = std::getenv("BRISKO_HELPER_LINGER_MS")) usleep(1000 * std::atoi(linger));
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "wait") {
    std::printf("waiting\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
  }
  if (argc < 3) return 2;
  const std::string mode = argv[1];
  if (mode == "mutex-exec") {
    HANDLE h = CreateMutexA(nullptr, true, argv[2]);
    std::printf("%u %d\n", GetLastError(), h != nullptr);
    std::fflush(stdout);
    execl("/proc/self/exe", argv[0], "wait", static_cast<char*>(nullptr));
    return 3;
  }
  if (mode == "mutex-hold" || mode == "mutex-check") {
    HANDLE h = CreateMutexA(nullptr, true, argv[2]);
    std::printf("%u %d\n", GetLastError(), h != nullptr);
    std::fflush(stdout);
    if (mode == "mutex-hold") {
      while (std::getchar() != EOF) {
      }
    }
    return 0;
  }
  if (mode == "no-device" && argc >= 4) {
    std::printf("%d\n", PlaySoundA(argv[2], nullptr, SND_ASYNC | SND_NOSTOP) ? 1 : 0);
    std::printf("%d\n", PlaySoundA(argv[2], nullptr, SND_NOSTOP) ? 1 : 0);
    const std::string open = std::string("open sequencer!") + argv[3] + " alias MIDPLAY_MIDI wait";
    std::printf("%u\n", mciSendStringA(open.c_str(), nullptr, 0, nullptr));
    std::printf("%u\n", mciSendStringA("play MIDPLAY_MIDI notify", nullptr, 0, nullptr));
    return 0;
  }
  return 2;
}
