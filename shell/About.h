// The about/help screen: the help page (how the game is played) and the credits page with two
// contact lines, switched by a large page toggle. Built in start mode by start-up (it greets
// the user over the menu and removes the splash) and in info mode by the menu's info button.
#pragma once
#include <memory>

#include "platform/vcl/actions.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/timers.h"

class CButton;
class CButtonCheck;

// The targets of the two clickable contact lines; nothing else is ever opened.
inline constexpr const char* kAboutWebPage = "https://example.org/brisko";
inline constexpr const char* kAboutMailLink = "mailto:brisko@example.org?subject=Wiadomosc%20z%20Dorvani";

class TfmAbout : public TForm {
public:
  // startMode: the start button (and the help page while the splash is up); otherwise the
  // stop button. Any failure raises CBlad 1 after everything built so far is released.
  TfmAbout(TComponent* Owner, bool startMode);
  ~TfmAbout() override;

  // The form's components.
  TLabel* LabelWl1;
  TLabel* LabelWl2;
  TLabel* LabelWl3;
  TLabel* LabelK1;
  TLabel* LabelK2;
  TLabel* LabelK3;
  TLabel* LabelK4;
  TLabel* LabelK5;
  TLabel* LabelK6;  // the web page
  TLabel* LabelK7;  // a new mail
  TLabel* LabelA1;
  TLabel* LabelA2;
  TLabel* LabelA3;
  TLabel* LabelA4;
  TLabel* LabelA5;
  TLabel* LabelKons;
  TLabel* LabelKons2;
  TLabel* LAbout;  // the help page
  TActionList* ActionList1;
  TAction* A_Stop;
  TAction* A_Autorzy;
  TAction* A_Start;
  // Removes the splash two seconds after the help page first shows.
  TTimer* TSplash;

  void FormActivate(TObject* Sender);
  void FormDeactivate(TObject* Sender);
  void FormKeyPress(TObject* Sender, char& Key);
  void FormPaint(TObject* Sender);
  void FormShow(TObject* Sender);
  void A_StopExecute(TObject* Sender);
  void A_AutorzyExecute(TObject* Sender);
  void A_StartExecute(TObject* Sender);
  void LabelK6Click(TObject* Sender);
  void LabelK7Click(TObject* Sender);
  void TSplashTimer(TObject* Sender);

  // Shows the credits page (true) or the help page (false) and repaints.
  void ShowCreditsPage(bool credits);
  bool CreditsPageShown() const;

  bool StartMode() const { return startMode; }
  CButton* StopButton() const { return stopButton.get(); }
  CButton* StartButton() const { return startButton.get(); }
  CButtonCheck* PageToggle() const { return pageToggle.get(); }
  TCanvas* BackgroundCanvas() const { return backgroundCanvas; }

private:
  void WindowProcHook(TMessage& Message);
  void MakeLabels();
  void SetCreditsVisible(bool credits);
  void GreetUnderSplash();

  std::unique_ptr<TBitmap> background;
  TCanvas* backgroundCanvas = nullptr;
  std::unique_ptr<CButton> stopButton;
  std::unique_ptr<CButton> startButton;
  std::unique_ptr<CButtonCheck> pageToggle;
  bool startMode;
  TWndMethod oldWindowProc;
  bool splashTimerStarted = false;
};

// The start-mode screen from start-up until the menu has shown and released it.
extern TfmAbout* fmAbout;
