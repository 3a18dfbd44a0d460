// The tile of one symbol (a letter, a sound, a digit, a number word or a sign): a picture of
// the library Kamdel on the game board, with the symbol's code for the exercises to compare,
// its coloured frames (a set of its own, apart from the cards'), its sound and its enlarged
// picture from the library pow.
#pragma once
#include <cstdint>

#include "_cobraz.h"

class CLitCyf : public CObraz<CLitCyf> {
public:
  // Takes the picture name + "_s" (small set) or "_b" from Kamdel, at (x, y); `owner` (the
  // game screen) is also the parent. The first tile of the run loads the tiles' frames. Any
  // failure leaves with code 1 (a frame failure as its own error), nothing kept.
  CLitCyf(int x, int y, TCanvas* display, TCanvas* background, TCanvas* scene, AnsiString name,
          int code, bool active, bool style, TWinControl* owner);
  ~CLitCyf() override;

  // Plays the tile's sound (SoundFile) and waits for its end (not heard while another sound
  // plays); false when the file is missing.
  bool Speak();
  // Shows name + size suffix of pow on the parent's enlarged view, speaks, waits 400 ms and
  // hides the view again. Blocks the main thread meanwhile.
  void Enlarge();

  // The sound a tile of that picture name says: "_red" taken off, digits as their number
  // words, the soft syllables and "oo", "rz" as the sounds they stand for.
  static AnsiString SoundName(const AnsiString& name);
  // "Data\Res\Snd\LC\" + SoundName(name) + ".snd"
  static AnsiString SoundFile(const AnsiString& name);

  const AnsiString& Name() const { return name; }

  int32_t code;  // the symbol's code, compared by the exercises

  static constexpr bool kWaitAfterEnlarge = false;

private:
  AnsiString name;  // without size suffix
};
