// "Panie Janie", the traditional round: the melody with a bass, then sung as a round by a
// second voice two bars behind.
#include "midi.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace gen {
namespace {

constexpr int kTicks = 480;  // per quarter note

struct Note {
  int pitch;     // MIDI note number, 0 = rest
  int eighths;   // length in eighth notes
};

// One pass of the tune, eight bars of 4/4.
std::vector<Note> Melody() {
  const int C = 72, D = 74, E = 76, F = 77, G = 79, A = 81, G3 = 67;
  std::vector<Note> bars[4] = {
      {{C, 2}, {D, 2}, {E, 2}, {C, 2}},                        // Pa-nie Ja-nie
      {{E, 2}, {F, 2}, {G, 4}},                                // ra-no wstań
      {{G, 1}, {A, 1}, {G, 1}, {F, 1}, {E, 2}, {C, 2}},        // wszyst-kie dzwo-ny bi-ją
      {{C, 2}, {G3, 2}, {C, 4}},                               // bim bam bom
  };
  std::vector<Note> out;
  for (auto& bar : bars)
    for (int rep = 0; rep < 2; ++rep) out.insert(out.end(), bar.begin(), bar.end());
  return out;
}

struct Event {
  uint32_t tick;
  std::vector<uint8_t> bytes;
};

void VarLen(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t buf[5];
  int n = 0;
  buf[n++] = v & 0x7F;
  while (v >>= 7) buf[n++] = uint8_t(0x80 | (v & 0x7F));
  while (n) out.push_back(buf[--n]);
}

std::vector<uint8_t> Track(std::vector<Event> events) {
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.tick < b.tick; });
  std::vector<uint8_t> body;
  uint32_t last = 0;
  for (auto& e : events) {
    VarLen(body, e.tick - last);
    last = e.tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  VarLen(body, 0);
  body.insert(body.end(), {0xFF, 0x2F, 0x00});
  std::vector<uint8_t> out = {'M', 'T', 'r', 'k'};
  uint32_t n = uint32_t(body.size());
  out.insert(out.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

void AddNotes(std::vector<Event>& ev, int channel, const std::vector<Note>& notes, uint32_t start,
              int transpose, uint8_t velocity) {
  uint32_t t = start;
  for (const Note& n : notes) {
    uint32_t len = uint32_t(n.eighths) * kTicks / 2;
    if (n.pitch) {
      uint8_t p = uint8_t(n.pitch + transpose);
      ev.push_back({t, {uint8_t(0x90 | channel), p, velocity}});
      ev.push_back({t + len - 20, {uint8_t(0x80 | channel), p, 0}});
    }
    t += len;
  }
}

}  // namespace

std::vector<uint8_t> MenuTune() {
  const uint32_t bar = 4 * kTicks;
  const std::vector<Note> melody = Melody();
  const int passBars = 8;
  // Tempo track: 112 beats a minute, 4/4.
  std::vector<Event> tempo;
  const uint32_t usPerBeat = 60000000 / 112;
  tempo.push_back({0, {0xFF, 0x51, 0x03, uint8_t(usPerBeat >> 16), uint8_t(usPerBeat >> 8), uint8_t(usPerBeat)}});
  tempo.push_back({0, {0xFF, 0x58, 0x04, 4, 2, 24, 8}});
  // Melody on a glockenspiel, twice.
  std::vector<Event> lead = {{0, {0xC0, 9}}};
  AddNotes(lead, 0, melody, 0, 0, 96);
  AddNotes(lead, 0, melody, passBars * bar, 0, 96);
  // The round: a flute enters two bars into the second pass.
  std::vector<Event> round = {{0, {0xC2, 73}}};
  AddNotes(round, 2, melody, (passBars + 2) * bar, -12, 80);
  // Bass: C and G on every bar, to the end of the round.
  std::vector<Event> bass = {{0, {0xC1, 32}}};
  std::vector<Note> bassBar = {{48, 2}, {43, 2}, {48, 2}, {43, 2}};
  for (int b = 0; b < 2 * passBars + 2; ++b) AddNotes(bass, 1, bassBar, uint32_t(b) * bar, 0, 70);
  AddNotes(bass, 1, {{48, 8}}, uint32_t(2 * passBars + 2) * bar, 0, 70);

  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 4, uint8_t(kTicks >> 8), uint8_t(kTicks & 0xFF)};
  for (auto* t : {&tempo, &lead, &round, &bass}) {
    auto bytes = Track(*t);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

void WriteMenuTune(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  auto bytes = MenuTune();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace gen
