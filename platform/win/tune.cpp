#include "platform/win/tune.h"

#include <dlfcn.h>
#include <fluidsynth.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/win/audio_device.h"

namespace platform::audio {
namespace {

// The functions of FluidSynth that rendering needs, from the library loaded at run time (it
// and what it links are large, and only the menu tune needs them).
struct Synth {
  void* lib = nullptr;
#define BRISKO_FLUID(name) decltype(&::name) name = nullptr;
#define BRISKO_FLUID_ALL                                                                         \
  BRISKO_FLUID(new_fluid_settings) BRISKO_FLUID(delete_fluid_settings)                           \
  BRISKO_FLUID(fluid_settings_setnum) BRISKO_FLUID(fluid_settings_setint)                        \
  BRISKO_FLUID(new_fluid_synth) BRISKO_FLUID(delete_fluid_synth) BRISKO_FLUID(fluid_synth_sfload) \
  BRISKO_FLUID(fluid_synth_write_s16) BRISKO_FLUID(new_fluid_player)                             \
  BRISKO_FLUID(delete_fluid_player) BRISKO_FLUID(fluid_player_add_mem)                           \
  BRISKO_FLUID(fluid_player_play) BRISKO_FLUID(fluid_player_get_status)                          \
  BRISKO_FLUID(fluid_set_log_function)
  BRISKO_FLUID_ALL
#undef BRISKO_FLUID

  bool Load() {
    for (const char* name : {"libfluidsynth.so.3", "libfluidsynth.so"})
      if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
    if (!lib) return false;
#define BRISKO_FLUID(name) \
  if (!(name = reinterpret_cast<decltype(name)>(dlsym(lib, #name)))) return false;
    BRISKO_FLUID_ALL
#undef BRISKO_FLUID
    return true;
  }
  ~Synth() {
    if (lib) dlclose(lib);
  }
};
#undef BRISKO_FLUID_ALL

// FluidSynth's own gain is 0.2; 1.2 is the mixer's full music volume.
constexpr double kGain = 1.2;
constexpr int kStep = 1024;                 // frames rendered at a time
constexpr int kTailFrames = 2 * RenderedTune::kRate;  // the longest decay kept after the last note
constexpr int kQuiet = 64;  // below this (-54 dB) the tail counts as silent

// Appends `n` mono frames; false when the render is to stop.
bool Append(RenderedTune::Samples& s, const int16_t* mono, int n) {
  std::lock_guard lock(s.m);
  for (int i = 0; i < n; ++i) {
    const int64_t at = s.frames % RenderedTune::kBlockFrames;
    if (at == 0) s.blocks.push_back(std::make_unique<int16_t[]>(RenderedTune::kBlockFrames));
    s.blocks.back()[std::size_t(at)] = mono[i];
    ++s.frames;
  }
  return !s.cancel;
}

void Render(const std::shared_ptr<RenderedTune::Samples>& samples, const std::vector<unsigned char>& midi) {
  // Behind everything else the program does.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
  const std::string font = SoundFont();
  {
    Synth f;
    if (!font.empty() && f.Load()) {
      for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) f.fluid_set_log_function(level, nullptr, nullptr);
      fluid_settings_t* settings = f.new_fluid_settings();
      fluid_synth_t* synth = nullptr;
      fluid_player_t* player = nullptr;
      if (settings) {
        f.fluid_settings_setnum(settings, "synth.sample-rate", RenderedTune::kRate);
        f.fluid_settings_setnum(settings, "synth.gain", kGain);
        f.fluid_settings_setint(settings, "synth.threadsafe-api", 0);
        f.fluid_settings_setint(settings, "synth.cpu-cores", 1);
        // Only the instruments the piece chooses are read from the soundfont.
        f.fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
        synth = f.new_fluid_synth(settings);
      }
      if (synth && f.fluid_synth_sfload(synth, font.c_str(), 1) != FLUID_FAILED) player = f.new_fluid_player(synth);
      if (player && f.fluid_player_add_mem(player, midi.data(), midi.size()) == FLUID_OK &&
          f.fluid_player_play(player) == FLUID_OK) {
        int16_t left[kStep], right[kStep], mono[kStep];
        bool go = true;
        auto step = [&] {
          f.fluid_synth_write_s16(synth, kStep, left, 0, 1, right, 0, 1);
          int peak = 0;
          for (int i = 0; i < kStep; ++i) {
            mono[i] = int16_t((int(left[i]) + int(right[i])) / 2);
            peak = std::max(peak, std::abs(int(mono[i])));
          }
          go = Append(*samples, mono, kStep);
          return peak;
        };
        while (go && f.fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) step();
        for (int tail = 0; go && tail < kTailFrames; tail += kStep)
          if (step() < kQuiet) break;
      }
      if (player) f.delete_fluid_player(player);
      if (synth) f.delete_fluid_synth(synth);
      if (settings) f.delete_fluid_settings(settings);
    }
  }
  {
    std::lock_guard lock(samples->m);
    samples->done = true;
  }
  // The synthesiser's instruments go back to the system.
  malloc_trim(0);
}

}  // namespace

RenderedTune::RenderedTune(std::vector<unsigned char> midi) : samples(std::make_shared<Samples>()) {
  std::thread([s = samples, data = std::move(midi)] { Render(s, data); }).detach();
}

RenderedTune::~RenderedTune() { samples->cancel = true; }

bool RenderedTune::Fill(int16_t* out, int frames, int channels, int frequency) {
  const double step = double(kRate) / frequency;
  std::lock_guard lock(samples->m);
  const int64_t have = samples->frames;
  auto at = [&](int64_t i) {
    return samples->blocks[std::size_t(i / kBlockFrames)][std::size_t(i % kBlockFrames)];
  };
  double pos = position;
  int f = 0;
  for (; f < frames; ++f) {
    const int64_t i = int64_t(pos);
    if (i + 1 >= have) {
      if (!samples->done) break;  // the render is not there yet
      if (i >= have) break;       // the end
    }
    const double frac = pos - double(i);
    const int64_t next = std::min(i + 1, have - 1);
    const int v = int(std::lround(at(i) * (1 - frac) + at(next) * frac));
    for (int c = 0; c < channels; ++c) out[f * channels + c] = int16_t(v);
    pos += step;
  }
  position = pos;
  std::memset(out + f * channels, 0, std::size_t(frames - f) * std::size_t(channels) * sizeof(int16_t));
  return !(samples->done && int64_t(pos) >= have);
}

bool RenderedTune::AtEnd() const {
  std::lock_guard lock(samples->m);
  return samples->done && int64_t(position) >= samples->frames;
}

bool RenderedTune::Rendered() const {
  std::lock_guard lock(samples->m);
  return samples->done;
}

int64_t RenderedTune::Frames() const {
  std::lock_guard lock(samples->m);
  return samples->frames;
}

}  // namespace platform::audio
