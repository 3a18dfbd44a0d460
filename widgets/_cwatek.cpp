/*
 * Fades a picture in on a worker thread. Execute takes both pictures into bitmaps of its own,
 * moves the working bytes toward the target pass by pass, and hands each canvas copy to the main
 * thread through Synchronize. Terminated is tested between rows and before each such call, so a
 * stopped fade skips ShowFinal.
 */
#include "_cwatek.h"

#include "_ekran.h"
#include "_przenikanie.h"

CWatek::CWatek(bool CreateSuspended, TCanvas* destination, TCanvas* source, const TRect& sourceRect,
               const TRect& destinationRect, TCanvas* scene)
    : TThread(CreateSuspended),
      destination(destination),
      source(source),
      scene(scene),
      sourceRect(sourceRect),
      destinationRect(destinationRect),
      pacing(std::make_unique<CSynchLoop>(kPeriodMs)) {}

CWatek::~CWatek() {
  // Execute reads this object's fields: it must be over before they go.
  Terminate();
  WaitFor();
}

void CWatekStop::operator()(CWatek* worker) const {
  worker->Terminate();
  worker->WaitFor();
  delete worker;
}

void CWatek::Execute() {
  localSource = Rect(0, 0, sourceRect.Width(), sourceRect.Height());
  localDestination = Rect(0, 0, destinationRect.Width(), destinationRect.Height());
  const int w = localSource.Right > 0 ? localSource.Right : 0;
  const int h = localSource.Bottom > 0 ? localSource.Bottom : 0;
  target = std::make_unique<TBitmap>();
  working = std::make_unique<TBitmap>();
  target->PixelFormat = pf24bit;
  working->PixelFormat = pf24bit;
  // One row and column more than the rectangles, so an empty rectangle still gives a 1x1 bitmap;
  // the copies out leave the extra edge behind.
  target->SetSize(w + 1, h + 1);
  working->SetSize(w + 1, h + 1);
  rowLength = working->RowBytes();  // rows are stored top-down: the distance from row 0 to row 1

  if (!Terminated()) Synchronize(&CWatek::TakePictures);
  for (int pass = 1; pass <= kPasses && !Terminated(); ++pass) {
    for (int row = 0; row < working->Height() && !Terminated(); ++row)
      ApproachBytes(working->ScanLine(row), target->ScanLine(row), static_cast<std::size_t>(rowLength), kByteStep);
    if (Terminated()) break;
    Synchronize(&CWatek::ShowStep);
    pacing->Wait();
  }
  // 40 passes of 2 move a byte by at most 80: from 10 toward 200 it reaches 90, and the exact
  // picture closes the rest.
  if (!Terminated()) Synchronize(&CWatek::ShowFinal);

  target.reset();
  working.reset();
  Terminate();
}

void CWatek::TakePictures() {
  target->Canvas()->CopyRect(localSource, source, sourceRect);
  working->Canvas()->CopyRect(localDestination, destination, destinationRect);
}

void CWatek::ShowStep() {
  destination->CopyRect(destinationRect, working->Canvas(), localDestination);
  RepaintGameScreen();
}

// The scene is written only here, so after a stopped fade it still lacks the picture.
void CWatek::ShowFinal() {
  destination->CopyRect(destinationRect, target->Canvas(), localSource);
  if (scene) scene->CopyRect(destinationRect, target->Canvas(), localSource);
  RepaintGameScreen();
}
