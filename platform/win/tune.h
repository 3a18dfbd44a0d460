// A MIDI piece turned into samples once, when it is opened: a worker thread runs the renderer
// (brisko-tune, a program beside the layer's library, over FluidSynth and the system's General
// MIDI soundfont) and keeps what it writes in 4-bit IMA ADPCM, a quarter of its size. Playing
// only decodes samples; the synthesiser, its instruments and its libraries never live in the
// program.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::audio {

class RenderedTune {
public:
  static constexpr int kRate = 44100;          // frames a second, one channel
  static constexpr int kBlockFrames = 1 << 15;  // the samples grow by coded blocks that never move

  // Starts rendering `midi` (a Standard MIDI File). Without the renderer or a soundfont the
  // piece renders as empty: it plays as silence that has ended at once.
  explicit RenderedTune(std::vector<unsigned char> midi);
  ~RenderedTune();  // a render still running stops early
  RenderedTune(const RenderedTune&) = delete;
  RenderedTune& operator=(const RenderedTune&) = delete;

  // Writes `frames` frames of `channels` interleaved 16-bit samples at `frequency` from the
  // playing position on, and moves the position on. Where the render has not got that far
  // yet it writes silence and waits there. Returns false once the position is past the end of
  // a finished render (the rest of `out` silent).
  bool Fill(int16_t* out, int frames, int channels, int frequency);
  // Back to the start; a released piece is rendered anew. Only while it is not playing.
  void Rewind();
  bool AtEnd() const;
  // At the end, the samples are given up (a rewind renders them again). Only while not playing.
  void ReleaseIfEnded();

  // For tests: whether the render has finished, and how many frames it made.
  bool Rendered() const;
  int64_t Frames() const;

  // kBlockFrames frames (fewer in the last block), each block coded on its own.
  struct Block {
    int16_t first = 0;  // the first sample, as it is
    uint8_t index = 0;  // the coder's step index after it
    int16_t last = 0;   // the last sample, as decoded
    int frames = 0;
    std::unique_ptr<uint8_t[]> codes;  // two samples a byte, low nibble first, from the second on
  };
  struct Samples {
    mutable std::mutex m;
    std::vector<Block> blocks;
    int64_t frames = 0;
    bool done = false;
    std::atomic<bool> cancel{false};
  };

private:
  int16_t At(int64_t frame);  // with samples->m held
  void Start();               // a render of `midi` into fresh samples

  std::vector<unsigned char> midi;
  bool released = false;
  std::shared_ptr<Samples> samples;
  std::vector<int16_t> decoded;  // the block last decoded (audio thread)
  int64_t decodedBlock = -1;
  std::atomic<double> position{0};  // in frames of kRate; the audio thread moves it while playing
};

}  // namespace platform::audio

namespace platform::test {
// Whether the open sequencer's piece has been rendered to its end (false when none is open).
bool MusicRendered();
}  // namespace platform::test
