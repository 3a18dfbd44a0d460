// The message screen: one text on a picture with rounded corners and a stop button.
#pragma once
#include <memory>

#include "platform/vcl/actions.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

class CButton;

class TfmKom : public TForm {
public:
  // Raises CBlad: code 1 when the picture for the screen mode is missing or anything else fails;
  // a CBlad from the stop button passes on unchanged. Nothing is left behind.
  TfmKom(TComponent* Owner, const AnsiString& text);
  ~TfmKom() override;

  TLabel* PKomunikat;
  TActionList* ActionList1;
  TAction* A_Stop;

  void FormPaint(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormKeyPress(TObject* Sender, char& Key);
  void A_StopExecute(TObject* Sender);
  void WindowProcHook(TMessage& Message);

  TBitmap* Background() const { return background.get(); }
  CButton* StopButton() const { return stopButton.get(); }

private:
  void PlaceLabel();

  std::unique_ptr<CButton> stopButton;
  std::unique_ptr<TBitmap> background;
  TWndMethod savedWindowProc;
};

// Makes CBlad::Show use the message screen; the program does it once at start.
void InstallMessageScreen();
