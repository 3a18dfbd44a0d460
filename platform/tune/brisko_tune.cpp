// Renders a Standard MIDI File into sound for the layer's sequencer, in a process of its own so
// that the synthesiser, its instruments and the libraries it links never live in the program.
//   brisko-tune <soundfont> <rate> < piece.mid > samples
// Writes one channel of native 16-bit samples at <rate> frames a second: the piece and the decay
// of its last notes (at most 2 s). Exit status 0 when the whole piece was rendered.
#include <fluidsynth.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kStep = 1024;   // frames rendered at a time
constexpr int kQuiet = 64;    // below this (-54 dB) the decay counts as over
constexpr double kGain = 1.2; // FluidSynth's own gain is 0.2; 1.2 is a mixer's full music volume
constexpr std::size_t kMaxPiece = 16 << 20;

bool WriteAll(const int16_t* p, std::size_t n) {
  const char* bytes = reinterpret_cast<const char*>(p);
  std::size_t left = n * sizeof *p;
  while (left > 0) {
    const ssize_t w = write(STDOUT_FILENO, bytes, left);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    bytes += w;
    left -= std::size_t(w);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  setpriority(PRIO_PROCESS, 0, 19);  // behind everything the game does
  const double rate = std::atof(argv[2]);
  if (!(rate >= 8000 && rate <= 96000)) return 2;
  std::vector<unsigned char> piece;
  unsigned char buf[4096];
  for (;;) {
    const ssize_t r = read(STDIN_FILENO, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return 1;
    if (r == 0) break;
    piece.insert(piece.end(), buf, buf + r);
    if (piece.size() > kMaxPiece) return 1;
  }
  for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) return 1;
  fluid_settings_setnum(settings, "synth.sample-rate", rate);
  fluid_settings_setnum(settings, "synth.gain", kGain);
  fluid_settings_setint(settings, "synth.threadsafe-api", 0);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  // Only the instruments the piece chooses are read from the soundfont.
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  fluid_synth_t* synth = new_fluid_synth(settings);
  fluid_player_t* player = nullptr;
  if (synth && fluid_synth_sfload(synth, argv[1], 1) != FLUID_FAILED) player = new_fluid_player(synth);
  bool ok = player && fluid_player_add_mem(player, piece.data(), piece.size()) == FLUID_OK &&
            fluid_player_play(player) == FLUID_OK;
  int16_t left[kStep], right[kStep], mono[kStep];
  auto step = [&] {
    fluid_synth_write_s16(synth, kStep, left, 0, 1, right, 0, 1);
    int peak = 0;
    for (int i = 0; i < kStep; ++i) {
      mono[i] = int16_t((int(left[i]) + int(right[i])) / 2);
      peak = std::max(peak, std::abs(int(mono[i])));
    }
    ok = ok && WriteAll(mono, kStep);
    return peak;
  };
  while (ok && fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) step();
  for (int tail = 0; ok && tail < 2 * int(rate); tail += kStep)
    if (step() < kQuiet) break;
  if (player) delete_fluid_player(player);
  if (synth) delete_fluid_synth(synth);
  delete_fluid_settings(settings);
  return ok ? 0 : 1;
}
