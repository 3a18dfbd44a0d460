#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/audio_device.h"
#include "platform/win/clock.h"
#include "platform/win/records_store.h"
#include "platform/win/sound.h"
#include "platform/win/tune.h"

namespace {

// The open sequencer; one device can be open at a time. The piece is rendered into samples
// when it is opened (on a worker thread); playing copies them into the audio device's music
// stream, stopping keeps the position, and going back to the start is only a new position.
struct Sequencer {
  enum class State { AtStart, Playing, Paused, Ended };
  std::string alias;
  std::unique_ptr<platform::audio::RenderedTune> tune;
  State state = State::AtStart;
};

struct Devices {
  std::mutex m;
  std::optional<Sequencer> open;
};

Devices& D() {
  static Devices* d = new Devices;  // never destroyed: the audio thread may outlive statics
  return *d;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool Same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Splits a command into words at blanks; a word in double quotes may hold blanks.
bool Split(std::string_view s, std::vector<std::string>& words) {
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == ' ' || s[i] == '\t') {
      ++i;
      continue;
    }
    std::string w;
    if (s[i] == '"') {
      size_t end = s.find('"', i + 1);
      if (end == std::string_view::npos) return false;
      w.assign(s.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      while (i < s.size() && s[i] != ' ' && s[i] != '\t') w += s[i++];
    }
    words.push_back(std::move(w));
  }
  return true;
}

// The words after the device name: "wait" and "notify" anywhere, and the command's own keywords.
struct Flags {
  bool wait = false, notify = false;
  std::optional<std::string> alias;  // open: alias <name>
  bool toStart = false;              // seek: to start
};

unsigned ParseFlags(const std::vector<std::string>& w, size_t from, bool allowAlias, bool allowTo, Flags& f) {
  for (size_t i = from; i < w.size(); ++i) {
    if (Same(w[i], "wait") && !f.wait) {
      f.wait = true;
    } else if (Same(w[i], "notify") && !f.notify) {
      f.notify = true;
    } else if (allowAlias && Same(w[i], "alias") && !f.alias) {
      if (i + 1 >= w.size()) return MCIERR_MISSING_PARAMETER;
      f.alias = w[++i];
    } else if (allowTo && Same(w[i], "to") && !f.toStart) {
      if (i + 1 >= w.size()) return MCIERR_MISSING_PARAMETER;
      if (!Same(w[++i], "start")) return MCIERR_UNRECOGNIZED_KEYWORD;
      f.toStart = true;
    } else {
      return MCIERR_UNRECOGNIZED_KEYWORD;
    }
  }
  return 0;
}

// The audio thread's music stream: the tune's samples in the device's format.
bool FillTune(void* tune, uint8_t* stream, int len) {
  const platform::audio::Format f = platform::audio::DeviceFormat();
  return static_cast<platform::audio::RenderedTune*>(tune)->Fill(reinterpret_cast<int16_t*>(stream),
                                                                 len / (2 * f.channels), f.channels, f.frequency);
}

// Takes the tune off the device; what the position reached decides between paused and ended.
void Halt(Sequencer& s) {
  {
    std::lock_guard device(platform::audio::DeviceMutex());
    platform::audio::SetMusic(nullptr, nullptr);
  }
  if (s.state == Sequencer::State::Playing)
    s.state = s.tune->AtEnd() ? Sequencer::State::Ended : Sequencer::State::Paused;
  // A piece played to its end plays again only after a seek to the start: its samples go.
  if (s.state == Sequencer::State::Ended) s.tune->ReleaseIfEnded();
}

// A Standard MIDI File: a header chunk of six bytes (format 0 to 2, at least one track, a
// time division) followed by a track chunk.
bool IsMidi(const std::vector<unsigned char>& d) {
  auto be = [&d](size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | d[at + i];
    return v;
  };
  return d.size() >= 22 && std::memcmp(d.data(), "MThd", 4) == 0 && be(4, 4) == 6 && be(8, 2) <= 2 &&
         be(10, 2) >= 1 && be(12, 2) != 0 && std::memcmp(d.data() + 14, "MTrk", 4) == 0;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& data) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  constexpr size_t kMaxBytes = 16 << 20;
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && data.size() <= kMaxBytes) data.insert(data.end(), buf, buf + n);
  const bool ok = !std::ferror(f) && data.size() <= kMaxBytes;
  std::fclose(f);
  return ok;
}

unsigned Rewind(Sequencer& s) {
  if (s.state == Sequencer::State::AtStart) return 0;
  Halt(s);
  s.tune->Rewind();
  s.state = Sequencer::State::AtStart;
  return 0;
}

unsigned Open(Devices& d, const std::vector<std::string>& w) {
  if (w.size() < 2) return MCIERR_MISSING_PARAMETER;
  const std::string& device = w[1];
  const size_t bang = device.find('!');
  if (bang == std::string::npos || !Same(std::string_view(device).substr(0, bang), "sequencer"))
    return MCIERR_INVALID_DEVICE_NAME;
  const std::string element = device.substr(bang + 1);
  if (element.empty()) return MCIERR_MISSING_PARAMETER;
  Flags f;
  if (unsigned e = ParseFlags(w, 2, true, false, f)) return e;
  if (!f.alias || f.alias->empty()) return MCIERR_MISSING_PARAMETER;
  if (d.open) return Same(d.open->alias, *f.alias) ? MCIERR_DUPLICATE_ALIAS : MCIERR_DEVICE_OPEN;

  const std::string path = platform::audio::FilePath(element.c_str());
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return MCIERR_FILE_NOT_FOUND;
  std::vector<unsigned char> data;
  if (!ReadFile(path, data) || !IsMidi(data)) return MCIERR_INVALID_FILE;
  if (!platform::audio::Available()) return MCIERR_HARDWARE;
  d.open = Sequencer{*f.alias, std::make_unique<platform::audio::RenderedTune>(std::move(data)),
                     Sequencer::State::AtStart};
  return 0;
}

unsigned Play(Sequencer& s) {
  using State = Sequencer::State;
  if (s.state == State::Playing && s.tune->AtEnd()) Halt(s);
  switch (s.state) {
    case State::AtStart:
    case State::Paused: {
      std::lock_guard device(platform::audio::DeviceMutex());
      if (!platform::audio::EnsureOpen()) return MCIERR_HARDWARE;
      platform::audio::SetMusic(&FillTune, s.tune.get());
      s.state = State::Playing;
      break;
    }
    case State::Playing:
    case State::Ended:  // at the end of the piece: nothing to play, and that is no error
      break;
  }
  return 0;
}

void Stop(Sequencer& s) {
  if (s.state == Sequencer::State::Playing) Halt(s);
}

void Close(Devices& d) {
  Halt(*d.open);
  d.open.reset();
}

unsigned Execute(Devices& d, const char* command) {
  if (command == nullptr) return MCIERR_MISSING_COMMAND_STRING;
  std::vector<std::string> w;
  if (!Split(command, w)) return MCIERR_NO_CLOSING_QUOTE;
  if (w.empty()) return MCIERR_MISSING_COMMAND_STRING;
  const std::string& verb = w[0];
  if (Same(verb, "open")) return Open(d, w);

  const bool seek = Same(verb, "seek"), play = Same(verb, "play"), stop = Same(verb, "stop"),
             close = Same(verb, "close");
  if (!seek && !play && !stop && !close) return MCIERR_UNRECOGNIZED_COMMAND;
  if (w.size() < 2) return MCIERR_MISSING_PARAMETER;
  if (!d.open || !Same(d.open->alias, w[1])) return MCIERR_INVALID_DEVICE_NAME;
  Flags f;
  if (unsigned e = ParseFlags(w, 2, false, seek, f)) return e;
  // "play ... wait" would block the caller until the end of the piece; it is not offered.
  if (play && f.wait) return MCIERR_UNRECOGNIZED_KEYWORD;
  if (seek && !f.toStart) return MCIERR_MISSING_PARAMETER;

  Sequencer& s = *d.open;
  if (seek) return Rewind(s);
  if (play) return Play(s);
  if (stop) Stop(s);
  if (close) Close(d);
  return 0;
}

}  // namespace

unsigned mciSendStringA(const char* command, char* ret, unsigned retLen, void* /*callback*/) {
  if (ret && retLen > 0) ret[0] = '\0';
  Devices& d = D();
  unsigned result;
  {
    std::lock_guard lock(d.m);
    result = Execute(d, command);
  }
  platform::records::Add(platform::test::MciRecord{command ? command : "", result, platform::NowMs()});
  return result;
}

namespace platform::test {

bool MusicRendered() {
  Devices& d = D();
  std::lock_guard lock(d.m);
  return d.open && d.open->tune->Rendered();
}

}  // namespace platform::test
