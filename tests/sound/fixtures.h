// Files and processes the sound and system tests make for themselves.
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace fixtures {

// A private folder that is removed with the object.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    char tmpl[] = "/tmp/brisko-test-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
};

inline void Put(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A PCM WAV file with a loud sine tone of `ms` milliseconds.
inline void WriteWav(const std::string& file, int ms, int rate = 22050, int channels = 1, int bits = 16) {
  const uint32_t frames = static_cast<uint32_t>(static_cast<int64_t>(rate) * ms / 1000);
  const int bytesPerSample = bits / 8;
  std::string data;
  for (uint32_t i = 0; i < frames; ++i) {
    const double v = std::sin(2 * M_PI * 440.0 * i / rate) * 0.6;
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) Put(data, static_cast<uint32_t>(128 + v * 127), 1);
      else Put(data, static_cast<uint32_t>(static_cast<int16_t>(v * 32767)), 2);
    }
  }
  std::string w = "RIFF";
  Put(w, 36 + static_cast<uint32_t>(data.size()), 4);
  w += "WAVEfmt ";
  Put(w, 16, 4);
  Put(w, 1, 2);
  Put(w, channels, 2);
  Put(w, rate, 4);
  Put(w, rate * channels * bytesPerSample, 4);
  Put(w, channels * bytesPerSample, 2);
  Put(w, bits, 2);
  w += "data";
  Put(w, static_cast<uint32_t>(data.size()), 4);
  std::ofstream(file, std::ios::binary) << w << data;
}

// A one-track MIDI file (480 ticks a quarter note, 120 beats a minute: 960 ticks a second):
// an organ that is silent for `silentMs`, then holds middle C for `noteMs`.
inline void WriteMidi(const std::string& file, int silentMs, int noteMs) {
  auto vlq = [](std::string& s, uint32_t v) {
    std::string bytes(1, static_cast<char>(v & 0x7F));
    while (v >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (v & 0x7F)));
    s += bytes;
  };
  std::string t;
  vlq(t, 0);
  t += "\xC0\x13";  // program change: church organ
  vlq(t, static_cast<uint32_t>(silentMs * 960 / 1000));
  t += "\x90\x3C\x7F";  // note on
  vlq(t, static_cast<uint32_t>(noteMs * 960 / 1000));
  t += std::string("\x80\x3C\x00", 3);  // note off
  vlq(t, 0);
  t += std::string("\xFF\x2F\x00", 3);  // end of track
  std::string m = "MThd";
  m += std::string("\x00\x00\x00\x06\x00\x00\x00\x01\x01\xE0", 10);
  m += "MTrk";
  for (int shift = 24; shift >= 0; shift -= 8) m += static_cast<char>((t.size() >> shift) & 0xFF);
  std::ofstream(file, std::ios::binary) << m << t;
}

inline std::string HelperPath() { return std::string(BRISKO_BIN_DIR) + "/sound_helper"; }

// A running child process with a pipe to its standard input and one from its standard output.
struct Child {
  pid_t pid = -1;
  int in = -1, out = -1;

  Child(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    int toChild[2], fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&fa, fromChild[1], 1);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    // `env` entries "NAME=value" replace, entries "NAME" remove variables of this process.
    auto overridden = [&env](const std::string& var) {
      for (const auto& e : env) {
        const std::string name = e.substr(0, e.find('='));
        if (var.compare(0, name.size() + 1, name + "=") == 0) return true;
      }
      return false;
    };
    for (char** e = environ; *e; ++e)
      if (!overridden(*e)) envStrings.push_back(*e);
    for (const auto& e : env)
      if (e.find('=') != std::string::npos) envStrings.push_back(e);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    close(toChild[0]);
    close(fromChild[1]);
    in = toChild[1];
    out = fromChild[0];
  }

  // The next line the child writes (without the newline).
  std::string ReadLine() {
    std::string line;
    char c;
    while (read(out, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }

  // Closes its standard input and waits for the end; returns the wait status.
  int Finish() {
    if (in >= 0) close(in);
    in = -1;
    int status = -1;
    if (pid > 0) waitpid(pid, &status, 0);
    pid = -1;
    return status;
  }

  ~Child() {
    Finish();
    if (out >= 0) close(out);
  }
};

}  // namespace fixtures
