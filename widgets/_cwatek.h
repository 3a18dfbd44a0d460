// The fade-in worker: blends a picture into the game screen's display surface over what the
// display shows there, in 40 steps of 50 milliseconds, on a thread of its own. Every access to
// the forms' canvases runs on the main thread through synchronised calls.
#pragma once
#include <memory>

#include "Csynchloop.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/thread.h"
#include "platform/vcl/types.h"

class CWatek : public TThread {
public:
  static constexpr int kPasses = 40;
  static constexpr int kByteStep = 2;
  static constexpr unsigned kPeriodMs = 50;

  // Blends sourceRect of `source` into destinationRect of `destination` (rectangles of one
  // size). When `scene` is given, the finished picture is also put there, so that the board
  // restored from the scene keeps it.
  CWatek(bool CreateSuspended, TCanvas* destination, TCanvas* source, const TRect& sourceRect,
         const TRect& destinationRect, TCanvas* scene = nullptr);
  // Asks a running worker to stop and waits for it (carrying out its synchronised calls).
  ~CWatek() override;

protected:
  void Execute() override;

private:
  // Run on the main thread.
  void TakePictures();  // target from the source, working picture from the display
  void ShowStep();      // the working picture onto the display; the game screen repaints
  void ShowFinal();     // the exact picture onto the display (and the scene); repaint

  TCanvas* destination;
  TCanvas* source;
  TCanvas* scene;
  TRect sourceRect;
  TRect destinationRect;
  std::unique_ptr<CSynchLoop> pacing;
  int rowLength = 0;
  TRect localSource;
  TRect localDestination;
  std::unique_ptr<TBitmap> target;
  std::unique_ptr<TBitmap> working;
};

// How the owner of a fade-in worker ends it: asks it to stop, waits for it (carrying out the
// calls it hands to the main thread meanwhile, which still draw into the display), then frees it.
struct CWatekStop {
  void operator()(CWatek* worker) const;
};
// A fade-in worker with its one owner.
using CWatekPtr = std::unique_ptr<CWatek, CWatekStop>;
