/*
 * Turns a MIDI file into coded samples on a worker thread and plays them back at the rate the
 * caller asks for. Start launches Render, which feeds the file to a child process and lets Append
 * code the 16-bit samples it returns into blocks; Fill reads the blocks through At and
 * interpolates. Both sides share a Samples object: its mutex guards blocks, frames and done, while
 * the atomic cancel ends a render early. ReleaseIfEnded swaps in an empty piece, and Rewind then
 * starts a new render.
 */
#include "platform/win/tune.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/win/audio_device.h"

extern char** environ;

namespace platform::audio {
namespace {

// The renderer is a program of its own beside the layer's library (see platform/tune/).
std::string RendererPath() {
  Dl_info info{};
  // dladdr names the library or program that contains this very function; an empty result fails
  // the access check in Render.
  if (dladdr(reinterpret_cast<void*>(&RendererPath), &info) == 0 || info.dli_fname == nullptr) return "";
  std::string dir = info.dli_fname;
  const std::size_t slash = dir.rfind('/');
  return slash == std::string::npos ? "brisko-tune" : dir.substr(0, slash) + "/brisko-tune";
}

// IMA ADPCM: 4 bits a sample, the step size following the signal.
constexpr int kSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kIndexShift[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

struct Coder {
  int predictor = 0;
  int index = 0;
  // The sample that `code` makes, and the state after it.
  int16_t Decode(int code) {
    const int step = kSteps[index];
    // Bits 4, 2 and 1 add the step, its half and its quarter to an eighth of it; bit 8 is the
    // sign. At index 0 (step 7), code 6 gives 0 + 3 + 7 = 10 and moves the index to 6.
    int diff = step >> 3;
    if (code & 1) diff += step >> 2;
    if (code & 2) diff += step >> 1;
    if (code & 4) diff += step;
    predictor = std::clamp(code & 8 ? predictor - diff : predictor + diff, -32768, 32767);
    index = std::clamp(index + kIndexShift[code & 7], 0, 88);
    return int16_t(predictor);
  }
  int Encode(int sample) {
    const int step = kSteps[index];
    int diff = sample - predictor;
    int code = 0;
    if (diff < 0) {
      code = 8;
      diff = -diff;
    }
    // Takes the largest part first: with step 7, a difference of 10 sets bit 4 and leaves 3, which
    // sets bit 2, so the code is 6.
    if (diff >= step) code |= 4, diff -= step;
    if (diff >= step >> 1) code |= 2, diff -= step >> 1;
    if (diff >= step >> 2) code |= 1;
    Decode(code);  // the coder follows what the decoder will see
    return code;
  }
};

// Codes `n` mono frames (1 to kBlockFrames) as a block and appends it; false when the render
// is to stop.
bool Append(RenderedTune::Samples& s, const int16_t* mono, int n) {
  RenderedTune::Block b;
  b.first = mono[0];
  b.frames = n;
  // make_unique zeroes the bytes, which the |= below relies on. The first sample needs no code, so
  // 32768 frames take 32767 codes in 16384 bytes.
  b.codes = std::make_unique<uint8_t[]>(std::size_t(n / 2 + 1));
  Coder c;
  c.predictor = mono[0];
  // A start step near the block's first change, so that a loud block does not begin smeared.
  if (n > 1)
    while (c.index < 88 && kSteps[c.index] < std::abs(mono[1] - mono[0])) ++c.index;
  // Stored before the coding loop changes it, since At must start decoding from the same index.
  b.index = uint8_t(c.index);
  for (int i = 1; i < n; ++i) {
    const int code = c.Encode(mono[i]);
    b.codes[std::size_t((i - 1) / 2)] |= uint8_t((i - 1) % 2 ? code << 4 : code);
  }
  b.last = int16_t(c.predictor);
  std::lock_guard lock(s.m);
  s.blocks.push_back(std::move(b));
  s.frames += n;
  return !s.cancel;
}

bool WriteAll(int fd, const unsigned char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= std::size_t(w);
  }
  return true;
}

// Runs the renderer on `midi` and codes what it writes, block by block, into `samples`. Without
// the renderer or a soundfont nothing comes, and the piece is empty.
void Render(const std::shared_ptr<RenderedTune::Samples>& samples, const std::vector<unsigned char>& midi) {
  // A renderer that ends early must not end the program with SIGPIPE.
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
  const std::string font = SoundFont(), renderer = RendererPath();
  int in[2] = {-1, -1}, out[2] = {-1, -1};
  pid_t pid = -1;
  // O_CLOEXEC keeps the pipe ends out of child processes, except for the two that dup2 copies; a
  // child holding in[1] itself would never see its input end.
  if (!font.empty() && access(renderer.c_str(), X_OK) == 0 && pipe2(in, O_CLOEXEC) == 0 &&
      pipe2(out, O_CLOEXEC) == 0) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const std::string rate = std::to_string(RenderedTune::kRate);
    char* argv[] = {const_cast<char*>(renderer.c_str()), const_cast<char*>(font.c_str()),
                    const_cast<char*>(rate.c_str()), nullptr};
    if (posix_spawn(&pid, renderer.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  // The parent must let go of the child's ends, or the read below would never come to the end of
  // the output.
  for (int* fd : {&in[0], &out[1]})
    if (*fd >= 0) close(*fd);
  if (pid > 0) {
    // The whole file goes in before the first read, so the renderer has to take all its input
    // before its output fills the pipe.
    WriteAll(in[1], midi.data(), midi.size());
    close(in[1]);
    in[1] = -1;
    std::vector<int16_t> block;
    block.reserve(RenderedTune::kBlockFrames);
    int16_t buf[4096];
    std::size_t carry = 0;  // bytes of an odd half-sample at the end of the last read
    bool go = true;
    for (;;) {
      const ssize_t r = read(out[0], reinterpret_cast<char*>(buf) + carry, sizeof buf - carry);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) break;
      const std::size_t bytes = carry + std::size_t(r), n = bytes / 2;
      for (std::size_t i = 0; i < n && go; ++i) {
        block.push_back(buf[i]);
        if (int(block.size()) == RenderedTune::kBlockFrames) {
          go = Append(*samples, block.data(), int(block.size()));
          block.clear();
        }
      }
      if (!go) break;
      // 5 bytes hold 2 samples; the fifth moves to the front and the next read goes on behind it.
      carry = bytes % 2;
      if (carry) std::memmove(buf, reinterpret_cast<char*>(buf) + n * 2, carry);
    }
    if (go && !block.empty()) Append(*samples, block.data(), int(block.size()));
    // Without the signal, a renderer blocked on a full pipe would keep waitpid from returning.
    if (!go) kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  for (int fd : {in[1], out[0]})
    if (fd >= 0) close(fd);
  std::lock_guard lock(samples->m);
  // Set on every path, also when nothing was started; Fill would otherwise wait in silence for
  // ever.
  samples->done = true;
}

}  // namespace

RenderedTune::RenderedTune(std::vector<unsigned char> midiFile) : midi(std::move(midiFile)) { Start(); }

void RenderedTune::Start() {
  if (samples) samples->cancel = true;
  samples = std::make_shared<Samples>();
  decodedBlock = -1;
  released = false;
  // The thread has its own reference to the samples and its own copy of the file, so it may
  // outlive this object.
  std::thread([s = samples, data = midi] { Render(s, data); }).detach();
}

void RenderedTune::Rewind() {
  position = 0;
  if (released) Start();
}

void RenderedTune::ReleaseIfEnded() {
  if (released || !AtEnd()) return;
  // An empty, finished piece keeps AtEnd true at position 0 and makes Fill write silence and
  // return false.
  auto empty = std::make_shared<Samples>();
  empty->done = true;
  samples = std::move(empty);
  decoded = {};
  decodedBlock = -1;
  position = 0;
  released = true;
}

RenderedTune::~RenderedTune() { samples->cancel = true; }

int16_t RenderedTune::At(int64_t frame) {
  const int64_t b = frame / kBlockFrames;
  const Block& block = samples->blocks[std::size_t(b)];
  const int k = int(frame % kBlockFrames);
  // The ends of a block are answered without decoding, so interpolating across a border does not
  // decode the two blocks in turn.
  if (k == 0) return block.first;
  if (k == block.frames - 1) return block.last;
  if (decodedBlock != b) {
    decoded.resize(std::size_t(kBlockFrames));
    Coder c;
    c.predictor = block.first;
    c.index = block.index;
    decoded[0] = block.first;
    for (int i = 1; i < block.frames; ++i) {
      const uint8_t byte = block.codes[std::size_t((i - 1) / 2)];
      decoded[std::size_t(i)] = c.Decode((i - 1) % 2 ? byte >> 4 : byte & 15);
    }
    decodedBlock = b;
  }
  return decoded[std::size_t(k)];
}

bool RenderedTune::Fill(int16_t* out, int frames, int channels, int frequency) {
  const double step = double(kRate) / frequency;
  // Held for the whole loop, since Append may move the vector's storage when it grows.
  std::lock_guard lock(samples->m);
  const int64_t have = samples->frames;
  double pos = position;
  int f = 0;
  for (; f < frames; ++f) {
    const int64_t i = int64_t(pos);
    // Interpolation needs the following frame, so the last one waits until the render is done;
    // only then is it played, blended with itself.
    if (i + 1 >= have) {
      if (!samples->done) break;  // the render is not there yet
      if (i >= have) break;       // the end
    }
    const double frac = pos - double(i);
    const int64_t next = std::min(i + 1, have - 1);
    const int a = At(i);
    const int v = frac > 0 ? int(std::lround(a * (1 - frac) + At(next) * frac)) : a;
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
