// The results screen of a game: points, unsolved tasks, hints used and exercises not started.
#pragma once
#include <memory>

#include "platform/vcl/actions.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

class CButton;
class TfmGry;

class TfmWynik : public TForm {
public:
  // Takes the sums of Owner's score. Raises CBlad code 1 when the picture for the screen mode is
  // missing or anything else fails; nothing is left behind.
  explicit TfmWynik(TfmGry* Owner);
  ~TfmWynik() override;

  TActionList* ActionList1;
  TAction* A_Stop;
  TLabel* LPunkty;
  TLabel* LWPunkty;
  TLabel* LNieRoz;
  TLabel* LWNieRoz;
  TLabel* LPomoc;
  TLabel* LWPomoc;
  TLabel* LNieRozp;
  TLabel* LWNieRozp;

  void FormPaint(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormKeyPress(TObject* Sender, char& Key);
  void A_StopExecute(TObject* Sender);
  void WindowProcHook(TMessage& Message);
  void LayoutLabels();
  void FillResults();

  TBitmap* Background() const { return background.get(); }
  CButton* StopButton() const { return stopButton.get(); }

private:
  TfmGry* game;
  std::unique_ptr<TBitmap> background;
  TWndMethod savedWindowProc;
  std::unique_ptr<CButton> stopButton;
};

// The results screen while one exists.
extern TfmWynik* fmWynik;
