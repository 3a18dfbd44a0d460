// The game screen: the form on which one whole game is played. It owns the drawing surfaces,
// the vehicle, the enlarged view, the score, the pacing of the steering loop, the word pools
// and pair table, its five buttons, the exercise slots and every exercise built into them.
// While it exists its steering loop is the application's idle handler.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "exercises/_cgrupa.h"
#include "exercises/_cpara.h"
#include "exercises/_superschemat.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/timers.h"

class CButton;
class CLudek;
class CPow;
class CSynchLoop;
class CWynik;

class TfmGry : public TForm, public CExerciseOwner {
public:
  // Raises CBlad code 1 when anything it needs cannot be built (a button picture, a vehicle
  // picture, ...); then nothing of it is left: no idle handler, no game screen pointer.
  explicit TfmGry(TComponent* Owner);
  // Stops a running fade-in and destroys the exercises before everything they point to.
  ~TfmGry() override;

  // Brings up the first exercise when the screen is first shown; the game class implements it.
  virtual void Start() {}

  TActionList* ActionList1;
  TAction* A_Dalej;
  TAction* A_Wstecz;
  TAction* A_Stop;
  TAction* A_Pomoc;
  TTimer* Timer;      // Begin one second after an exercise is first shown
  TTimer* TDalej;     // on to the next exercise five seconds after a solve
  TTimer* TOdblokuj;  // Unblock(Tag) one second after a Block

  void FormShow(TObject* Sender);
  void FormPaint(TObject* Sender);
  void WindowProcHook(TMessage& Message);
  void FormKeyPress(TObject* Sender, char& Key);
  void FormActivate(TObject* Sender);
  void FormDeactivate(TObject* Sender);
  void FormMouseMove(TObject* Sender, int X, int Y);

  // The steering loop.
  void IdleLoop(TObject* Sender, bool& Done);
  void TimerTimer(TObject* Sender);
  void TDalejTimer(TObject* Sender);
  void TOdblokujTimer(TObject* Sender);
  void A_PomocExecute(TObject* Sender);
  // Forward, back and stop: the game class implements them.
  virtual void A_DalejExecute(TObject*) {}
  virtual void A_WsteczExecute(TObject*) {}
  virtual void A_StopExecute(TObject*) {}

  // The word groups and pairs the word exercises draw from.
  void InitWordPools();
  const CGrupa* WordGroups() const override { return groups; }
  const CPara* Pairs() const override { return pairs; }

  // What the exercises ask of their owner.
  TWinControl* ExerciseParent() override { return this; }
  void StopForwardTimer() override;
  void DrawScore() override;
  void EnableHelp(bool enabled) override;

  CButton* ForwardButton() const { return forwardButton.get(); }
  CButton* BackButton() const { return backButton.get(); }
  CButton* HelpButton() const { return helpButton.get(); }
  CButton* StopButton() const { return stopButton.get(); }
  CButton* ScoreButton() const { return scoreButton.get(); }
  CWynik* Score() const { return score.get(); }
  CPow* Pow() const { return pow.get(); }
  CLudek* Vehicle() const { return vehicle.get(); }
  TBitmap* BackgroundBitmap() const { return backgroundBitmap.get(); }
  TBitmap* DisplayBitmap() const { return displayBitmap.get(); }
  TBitmap* SceneBitmap() const { return sceneBitmap.get(); }
  const CWybor& Settings() const { return settings; }
  const TRect& PlayArea() const { return playArea; }
  CSuperSchemat* CurrentExercise() const { return exercise; }
  int CurrentIndex() const { return current; }
  // The exercises of the slots in order; null where a slot has not been reached yet.
  std::vector<CSuperSchemat*> Slots() const;

protected:
  // Takes over the exercise's fade-in worker and ends it (stopped, awaited while what it hands
  // to the main thread is carried out, freed), then clears the exercise's pointer to it.
  static void StopFadeWorker(CSuperSchemat* e);

  int32_t lastType = 0;
  int32_t beforeLastType = 0;
  CWybor settings;
  // The buttons and the enlarged view are also components of the form, which would destroy them
  // with itself; destroying one takes it off the form's list, and these owners (emptied by
  // Release, in the order it gives) always go first, so each is destroyed once, here.
  std::unique_ptr<CButton> forwardButton;
  std::unique_ptr<CButton> backButton;
  std::unique_ptr<CButton> stopButton;
  std::unique_ptr<CButton> helpButton;
  std::unique_ptr<CButton> scoreButton;
  TWndMethod savedWindowProc;
  std::unique_ptr<TBitmap> backgroundBitmap;
  TCanvas* background = nullptr;
  std::unique_ptr<TBitmap> displayBitmap;
  TCanvas* display = nullptr;
  std::unique_ptr<TBitmap> sceneBitmap;
  TCanvas* scene = nullptr;
  std::unique_ptr<CLudek> vehicle;
  TRect playArea{};
  std::vector<std::unique_ptr<CSuperSchemat>> slots;  // null until the slot is first reached
  int16_t current = 0;
  std::unique_ptr<CSynchLoop> pacing;
  CSuperSchemat* exercise = nullptr;  // the one on screen
  std::unique_ptr<CPow> pow;
  std::unique_ptr<CWynik> score;
  CGrupa groups[kWordGroupCount];
  CPara pairs[kPairCount];

private:
  void Release();
  bool started = false;
};

// The game screen while one exists.
extern TfmGry* fmGry;
