// A MIDI piece turned into samples once, on a worker thread of its own, through FluidSynth
// (loaded at run time by the first piece) and the system's General MIDI soundfont. Playing it
// afterwards only copies samples. The synthesiser and its instruments are released as soon as
// the piece is rendered.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::audio {

class RenderedTune {
public:
  static constexpr int kRate = 44100;          // frames a second, one channel of 16 bits
  static constexpr int kBlockFrames = 1 << 15;  // the samples grow by blocks that never move

  // Starts rendering `midi` (a Standard MIDI File). Without the synthesiser or a soundfont the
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
  void Rewind() { position = 0; }
  bool AtEnd() const;

  // For tests: whether the render has finished, and how many frames it made.
  bool Rendered() const;
  int64_t Frames() const;

  struct Samples {
    mutable std::mutex m;
    std::vector<std::unique_ptr<int16_t[]>> blocks;
    int64_t frames = 0;
    bool done = false;
    std::atomic<bool> cancel{false};
  };

private:
  std::shared_ptr<Samples> samples;
  std::atomic<double> position{0};  // in frames of kRate; the audio thread moves it while playing
};

}  // namespace platform::audio

namespace platform::test {
// Whether the open sequencer's piece has been rendered to its end (false when none is open).
bool MusicRendered();
}  // namespace platform::test
