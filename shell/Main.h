// The main menu: the program's main form. The user chooses the amount of exercises, the level
// and the sound groups, starts a game, opens the about/help screen or ends the program; the
// menu music plays while it is on screen.
#pragma once
#include <memory>

#include "exercises/_cwybor.h"
#include "platform/vcl/actions.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/timers.h"

class CButton;
class CButtonCheck;
class CMid;
class TForm;

class TfmMain : public TForm {
public:
  // Any failure raises CBlad 1 after everything built so far is released.
  explicit TfmMain(TComponent* Owner);
  ~TfmMain() override;

  // The form's components.
  TActionList* ActionList1;
  TAction* A_Start;
  TAction* A_duzo;
  TAction* A_srednio;
  TAction* A_malo;
  TAction* A_pI;
  TAction* A_pII;
  TAction* A_pIII;
  TAction* A_pIV;
  TAction* A_glI;
  TAction* A_glII;
  TAction* A_glIII;
  TAction* A_Stop;
  TAction* A_Info;
  // Opens the menu music from the loop after the first showing.
  TTimer* TMusic;

  void FormActivate(TObject* Sender);
  void FormKeyPress(TObject* Sender, char& Key);
  void FormPaint(TObject* Sender);
  void FormShow(TObject* Sender);
  void A_StartExecute(TObject* Sender);
  void A_duzoExecute(TObject* Sender);
  void A_srednioExecute(TObject* Sender);
  void A_maloExecute(TObject* Sender);
  void A_pIExecute(TObject* Sender);
  void A_pIIExecute(TObject* Sender);
  void A_pIIIExecute(TObject* Sender);
  void A_pIVExecute(TObject* Sender);
  void A_glIExecute(TObject* Sender);
  void A_glIIExecute(TObject* Sender);
  void A_glIIIExecute(TObject* Sender);
  void A_StopExecute(TObject* Sender);
  void A_InfoExecute(TObject* Sender);
  void TMusicTimer(TObject* Sender);

  const CWybor& Settings() const { return settings; }
  CButton* StartButton() const { return startButton.get(); }
  CButton* InfoButton() const { return infoButton.get(); }
  CButton* StopButton() const { return stopButton.get(); }
  // "m", "s", "d"; "pI" to "pIV"; group III, II, I.
  CButtonCheck* AmountToggle(int index) const { return amount[index].get(); }
  CButtonCheck* LevelToggle(int index) const { return level[index].get(); }
  CButtonCheck* GroupIIIToggle() const { return groupIII.get(); }
  CButtonCheck* GroupIIToggle() const { return groupII.get(); }
  CButtonCheck* GroupIToggle() const { return groupI.get(); }
  CMid* Music() const { return music.get(); }
  TCanvas* BackgroundCanvas() const { return backgroundCanvas; }
  // The game screen while a game is shown, else null.
  TForm* RunningGame() const { return game; }

private:
  void WindowProcHook(TMessage& Message);
  void ChooseAmount(int index, int16_t value);
  void ChooseLevel(int index, int16_t value);
  void FlipGroup(CButtonCheck* toggle, int16_t bit);

  std::unique_ptr<TBitmap> background;
  TCanvas* backgroundCanvas = nullptr;
  std::unique_ptr<TBitmap> heading;
  std::unique_ptr<CButton> startButton;
  std::unique_ptr<CButton> infoButton;
  std::unique_ptr<CButton> stopButton;
  std::unique_ptr<CButtonCheck> amount[3];  // m, s, d
  std::unique_ptr<CButtonCheck> level[4];   // pI .. pIV
  std::unique_ptr<CButtonCheck> groupIII;
  std::unique_ptr<CButtonCheck> groupII;
  std::unique_ptr<CButtonCheck> groupI;
  TForm* game = nullptr;
  CWybor settings;
  TWndMethod oldWindowProc;
  std::unique_ptr<CMid> music;
  bool musicOpened = false;
};

extern TfmMain* fmMain;
