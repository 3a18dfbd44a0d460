// The word card: a JPEG picture of one word on the game board, with its coloured frames, its
// spoken word and its enlarged picture.
#pragma once

#include "_cobraz.h"
#include "_cslowo.h"

class CKarta : public CObraz<CKarta> {
public:
  // Loads directory + word + "_s.xji" (small set) or "_b.xji" at (x, y); `owner` (the game
  // screen) is also the parent. The first card of the run loads the frames. Any failure
  // leaves with code 1 (a frame failure as its own error), nothing kept.
  CKarta(int x, int y, TCanvas* display, TCanvas* background, TCanvas* scene, CSlowo word,
         AnsiString directory, TWinControl* owner, bool style, bool active);
  ~CKarta() override;

  // Plays "Data\Res\Snd\" + word + ".snd" and waits for its end (not heard while another
  // sound plays); false when the file is missing.
  bool Speak();
  // Shows directory + "Pow//" + word + "_b.xji" on the parent's enlarged view, speaks the
  // word, waits 400 ms and hides the view again. Blocks the main thread meanwhile.
  void Enlarge();

  const CSlowo& Word() const { return word; }
  const AnsiString& Directory() const { return directory; }

  static constexpr bool kWaitAfterEnlarge = true;

private:
  AnsiString directory;
  CSlowo word;
};
