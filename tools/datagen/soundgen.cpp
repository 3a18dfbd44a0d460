// Writes every sound of the data set: the spoken words, tile sounds, praise, failure and
// instruction phrases (espeak-ng, Polish voice, WAV) and the menu tune (a MIDI file).
// Files <art>/Data/....snd of the optional folder ART replace the generated ones.
// Usage: brisko_soundgen --data DIR [--art DIR] [--stamp FILE] [--espeak PROGRAM]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "midi.h"
#include "names.h"
#include "replacements.h"

extern char** environ;

namespace {

struct Utterance {
  std::string path;  // below the data folder
  std::string text;  // UTF-8; [[...]] is phoneme input
  int speed;         // words per minute
};

// The bare sounds of the sound and letter tiles, as espeak-ng phonemes: fricatives held;
// affricates with their fricative release held too, the way a therapist says them, so that
// each lasts about a third of a second and is heard clearly; stops and liquids with a short "y".
const std::pair<const char*, const char*> kTileSounds[] = {
    {"ss", "[[S;:S;:]]"},  {"zzz", "[[Z;:Z;:]]"}, {"cc", "[[ts;s;:]]"}, {"dzzz", "[[dz;z;:]]"},
    {"s", "[[s:s:]]"},    {"z", "[[z:z:]]"},    {"c", "[[tss:]]"},   {"dz", "[[dzzz:]]"},
    {"sz", "[[S:S:]]"},   {"zz", "[[Z:Z:]]"},   {"cz", "[[tSS:]]"},  {"dzz", "[[dZZ:]]"},
    {"a", "[[a:]]"},    {"b", "[[by]]"},    {"d", "[[dy]]"},   {"e", "[[E:]]"},
    {"f", "[[f:f:]]"},    {"g", "[[gy]]"},    {"h", "[[x:x:]]"},   {"j", "[[jy]]"},
    {"k", "[[ky]]"},    {"l", "[[ly]]"},    {"r", "[[Ry]]"},   {"u", "[[u:]]"},
};

const std::pair<const char*, const char*> kTileWords[] = {
    {"zero", "zero"},     {"jeden", "jeden"},   {"dwa", "dwa"},         {"trzy", "trzy"},
    {"cztery", "cztery"}, {"piec", "pięć"},     {"szesc", "sześć"},     {"siedem", "siedem"},
    {"osiem", "osiem"},   {"dziewiec", "dziewięć"}, {"rowny", "równa się"}, {"plus", "plus"},
    {"minus", "minus"},   {"niewiadoma", "niewiadoma"}, {"mniejszy", "mniejszy"},
    {"wiekszy", "większy"},
};

const char* kPraise[15] = {"Brawo!",    "Dobrze!",   "Świetnie!",  "Super!",       "Doskonale!",
                           "Wspaniale!", "Znakomicie!", "Bardzo dobrze!", "Tak jest!", "Pięknie!",
                           "Ekstra!",   "Rewelacja!", "Gratulacje!", "Tak trzymaj!", "Bomba!"};
const char* kFailure[15] = {"Spróbuj jeszcze raz.", "Nie, to nie to.", "Jeszcze raz.",
                            "Pomyśl jeszcze.",      "Nie tym razem.",  "Ups!",
                            "To nie ten.",          "Popatrz uważnie.", "Posłuchaj jeszcze raz.",
                            "Niestety nie.",        "Prawie.",         "Nie.",
                            "Szukaj dalej.",        "Oj, nie.",        "Jeszcze nie."};

// What the child has to do in each exercise.
const std::pair<const char*, const char*> kInstructions[] = {
    {"S3_4a", "Znajdź cztery takie same cyfry jak wzór i przewieź je na drogę."},
    {"S12", "Znajdź cztery takie same liczby jak wzór i przewieź je na drogę."},
    {"S15", "Znajdź cztery litery sz i przewieź je na drogę."},
    {"S171", "Znajdź cztery takie same obrazki jak wzór."},
    {"S1721", "Znajdź cztery obrazki, w których nazwach słychać głoskę sz."},
    {"S1722", "Znajdź cztery litery głoski, którą słychać w nazwie obrazka."},
    {"S3_11", "Znajdź cztery obrazki, które pasują do wzoru."},
    {"S1_2", "Połącz w pary takie same obrazki."},
    {"S1_8", "Połącz w pary takie same cyfry."},
    {"S11", "Połącz każdą liczbę zapisaną słowem z jej cyfrą."},
    {"S6", "Połącz każdy obrazek z jego konturem."},
    {"S1_6", "Połącz w pary obrazki, które do siebie pasują."},
    {"S2_1", "Wybierz obrazek, który pasuje do rzędu."},
    {"S1a", "Zbierz liczby po kolei, od najmniejszej do największej."},
    {"S1b", "Zbierz liczby po kolei, od największej do najmniejszej."},
    {"S2a", "Zbierz litery w kolejności alfabetu."},
    {"S2b", "Zbierz litery w odwrotnej kolejności alfabetu."},
    {"S10", "Ułóż nazwę obrazka z liter, po kolei."},
    {"S9", "Znajdź głoskę, której brakuje w nazwie obrazka."},
    {"S3", "Ile to jest? Wybierz wynik działania."},
    {"S4_4", "Znajdź liczbę, której brakuje w działaniu."},
    {"S4a", "Wybierz znak, którego brakuje w działaniu."},
    {"S5", "Wybierz właściwy znak między liczbami."},
};

std::vector<Utterance> Utterances() {
  std::vector<Utterance> u;
  for (const gen::Word& w : gen::kWords) u.push_back({std::string("Res/Snd/") + w.stem + ".snd", w.spelling, 140});
  for (auto& [name, text] : kTileSounds) u.push_back({std::string("Res/Snd/LC/") + name + ".snd", text, 120});
  for (auto& [name, text] : kTileWords) u.push_back({std::string("Res/Snd/LC/") + name + ".snd", text, 140});
  for (int i = 0; i < 15; ++i) {
    u.push_back({"Res/Snd/g" + std::to_string(i + 1) + ".snd", kPraise[i], 185});
    u.push_back({"Res/Snd/b" + std::to_string(i + 1) + ".snd", kFailure[i], 185});
  }
  for (auto& [id, text] : kInstructions) u.push_back({std::string("Res/Snd/Pol/") + id + ".snd", text, 165});
  return u;
}

// Level of the speech in a sound, dBFS: the RMS over the 20 ms frames that lie within 35 dB of
// the loudest frame, so that pauses and the fading ends do not count.
double SpeechLevel(const std::vector<double>& x, uint32_t rate) {
  const size_t frame = std::max<size_t>(1, rate / 50);
  std::vector<double> energy;
  for (size_t i = 0; i + frame <= x.size(); i += frame) {
    double e = 0;
    for (size_t k = i; k < i + frame; ++k) e += x[k] * x[k];
    energy.push_back(e / double(frame));
  }
  if (energy.empty()) return -120;
  const double loudest = *std::max_element(energy.begin(), energy.end());
  double sum = 0;
  size_t n = 0;
  for (double e : energy)
    if (e >= loudest * 3.16e-4) sum += e, ++n;
  return sum > 0 ? 10 * std::log10(sum / double(n) / (32768.0 * 32768.0)) : -120;
}

// Brings the speech to kSpeechLevel and keeps every peak at or below kPeakCeiling with a gain
// that only ever falls where a peak would pass it (a smooth look-ahead limiter: a minimum over
// +-5 ms, then an average over half that span, which never rises above the minimum it smooths).
constexpr double kSpeechLevel = -19.0;   // dBFS
constexpr double kPeakCeiling = 29000;   // about -1.1 dBFS
void EvenLoudness(std::vector<double>& x, uint32_t rate) {
  const size_t half = std::max<size_t>(1, rate / 200);
  if (SpeechLevel(x, rate) <= -119) return;  // shorter than one frame: nothing to measure
  for (int round = 0; round < 4; ++round) {
    // At most 30 dB: a sound too short or too faint to measure is not blown up to noise.
    const double gain = std::pow(10.0, std::min(30.0, kSpeechLevel - SpeechLevel(x, rate)) / 20.0);
    std::vector<double> need(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
      double a = std::fabs(x[i]) * gain;
      need[i] = a > kPeakCeiling ? kPeakCeiling / a : 1.0;
    }
    std::vector<double> low(x.size()), smooth(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
      size_t a = i > half ? i - half : 0, b = std::min(x.size(), i + half + 1);
      low[i] = *std::min_element(need.begin() + long(a), need.begin() + long(b));
    }
    for (size_t i = 0; i < x.size(); ++i) {
      size_t a = i > half / 2 ? i - half / 2 : 0, b = std::min(x.size(), i + half / 2 + 1);
      double sum = 0;
      for (size_t k = a; k < b; ++k) sum += low[k];
      smooth[i] = sum / double(b - a);
    }
    for (size_t i = 0; i < x.size(); ++i) x[i] *= gain * smooth[i];
    if (std::fabs(SpeechLevel(x, rate) - kSpeechLevel) < 0.1) break;
  }
  // Whatever rounding left above the ceiling is cut back to it.
  for (double& v : x) v = std::clamp(v, -kPeakCeiling, kPeakCeiling);
}

// Trims the silence before and after the speech (keeping a short margin) and evens its
// loudness (EvenLoudness), so that words, letters, praise and instructions sound equally loud.
// espeak-ng writes 16-bit mono PCM; anything else is left as it is.
void Tidy(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  auto u16 = [&](size_t at) { return uint32_t(b[at] | (b[at + 1] << 8)); };
  auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) return;
  uint32_t rate = 0, channels = 0, bits = 0, format = 0;
  size_t data = 0, dataSize = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = u32(at + 4);
    if (!std::memcmp(&b[at], "fmt ", 4) && at + 24 <= b.size()) {
      format = u16(at + 8), channels = u16(at + 10), rate = u32(at + 12), bits = u16(at + 22);
    } else if (!std::memcmp(&b[at], "data", 4)) {
      data = at + 8;
      dataSize = std::min<size_t>(size, b.size() - data);
      break;
    }
    at += 8 + size + (size & 1);
  }
  if (format != 1 || channels != 1 || bits != 16 || !data || !rate) return;
  std::vector<int16_t> s(dataSize / 2);
  std::memcpy(s.data(), &b[data], s.size() * 2);
  const int threshold = 200;
  size_t first = 0, last = s.size();
  while (first < s.size() && std::abs(s[first]) < threshold) ++first;
  while (last > first && std::abs(s[last - 1]) < threshold) --last;
  if (first >= last) return;
  const size_t margin = rate / 25;  // 40 ms
  first = first > margin ? first - margin : 0;
  last = std::min(s.size(), last + margin);
  std::vector<double> x(s.begin() + long(first), s.begin() + long(last));
  // Short fades at both ends keep the cut from clicking.
  const size_t fade = std::min(x.size() / 2, size_t(rate / 200));
  for (size_t i = 0; i < fade; ++i) {
    x[i] *= double(i) / double(fade);
    x[x.size() - 1 - i] *= double(i) / double(fade);
  }
  EvenLoudness(x, rate);
  std::vector<uint8_t> out(44 + x.size() * 2);
  auto put16 = [&](size_t at, uint32_t v) { out[at] = uint8_t(v), out[at + 1] = uint8_t(v >> 8); };
  auto put32 = [&](size_t at, uint32_t v) { put16(at, v & 0xFFFF), put16(at + 2, v >> 16); };
  std::memcpy(&out[0], "RIFF", 4);
  put32(4, uint32_t(out.size() - 8));
  std::memcpy(&out[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, 1);
  put32(24, rate);
  put32(28, rate * 2);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&out[36], "data", 4);
  put32(40, uint32_t(x.size() * 2));
  for (size_t i = 0; i < x.size(); ++i)
    put16(44 + i * 2, uint16_t(int16_t(std::clamp(std::lround(x[i]), -32767L, 32767L))));
  std::ofstream o(path, std::ios::binary | std::ios::trunc);
  o.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  if (!o) throw std::runtime_error("cannot write " + path);
}

// Runs espeak-ng with an argument vector (no shell) and waits for it.
void Speak(const std::string& espeak, const Utterance& u, const std::string& out) {
  std::string speed = std::to_string(u.speed);
  std::vector<std::string> args = {espeak, "-v", "pl", "-s", speed, "-w", out, u.text};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, espeak.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + espeak);
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("espeak-ng failed for " + u.path);
}

}  // namespace

int main(int argc, char** argv) {
  std::string data, stamp, art, espeak = "espeak-ng";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--data")) data = argv[i + 1];
    else if (!std::strcmp(argv[i], "--stamp")) stamp = argv[i + 1];
    else if (!std::strcmp(argv[i], "--espeak")) espeak = argv[i + 1];
    else if (!std::strcmp(argv[i], "--art")) art = argv[i + 1];
  }
  if (data.empty()) {
    std::fprintf(stderr, "usage: %s --data DIR [--art DIR] [--stamp FILE] [--espeak PROGRAM]\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  auto t0 = std::chrono::steady_clock::now();
  std::vector<Utterance> all = Utterances();
  for (auto& u : all) fs::create_directories(fs::path(data + "/" + u.path).parent_path());

  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::string firstError;
  std::mutex m;
  std::vector<std::thread> pool;
  unsigned n = std::max(2u, std::min(16u, std::thread::hardware_concurrency()));
  for (unsigned t = 0; t < n; ++t)
    pool.emplace_back([&] {
      for (size_t i; !failed && (i = next++) < all.size();) {
        const Utterance& u = all[i];
        std::string target = data + "/" + u.path, tmp = target + ".tmp.wav";
        try {
          Speak(espeak, u, tmp);
          Tidy(tmp);
          fs::rename(tmp, target);
        } catch (const std::exception& e) {
          std::lock_guard<std::mutex> lock(m);
          if (!failed.exchange(true)) firstError = e.what();
        }
      }
    });
  for (auto& t : pool) t.join();
  if (failed) {
    std::fprintf(stderr, "brisko_soundgen: %s\n", firstError.c_str());
    return 1;
  }
  gen::WriteMenuTune(data + "/Res/Snd/Men/s.snd");
  int replaced = gen::ApplyReplacements(art, data, "", true);
  if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << all.size() + 1 << " sounds\n";
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  std::printf("brisko_soundgen: %zu sounds and the menu tune in %lld ms, %d replaced by your own\n",
              all.size(), static_cast<long long>(ms), replaced);
  return 0;
}
