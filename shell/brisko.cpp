// The program: one running copy, the splash, the about/help screen that greets the user and
// the main menu's message loop. Exit codes: 0, and -2 when the screen is too small or the
// splash or the about/help screen cannot be built.
#include "About.h"
#include "Komunikat.h"
#include "Main.h"
#include "Splash.h"
#include "_cblad.h"
#include "_ekran.h"
#include "_tytul.h"
#include "platform/vcl/forms.h"
#include "platform/win/system.h"

namespace {

// The message screen with the text; the standard box when that screen cannot be shown.
void ShowMessage(const AnsiString& text) {
  try {
    if (CBlad::MessageScreen) {
      CBlad::MessageScreen(text);
      return;
    }
  } catch (...) {
    LogFailureCause("message screen");
  }
  Application->MessageBox(text, kProductTitle, MB_ICONINFORMATION);
}

void ReleaseStartForms() {
  delete fmAbout;
  fmAbout = nullptr;
  delete fmSplash;
  fmSplash = nullptr;
}

}  // namespace

int main() {
  Application->Title = kProductTitle;
  DetectScreenMode();
  InstallMessageScreen();

  // Held until the process ends.
  CreateMutexA(nullptr, true, kProductTitle);
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    ShowMessage(AnsiString("Aplikacja ") + kProductTitle + "\n jest juz uruchomiona.");
    return 0;
  }

  try {
    fmSplash = new TfmSplash(nullptr);
    fmSplash->Show();
    fmSplash->Repaint();
    if (ScreenMode == 0) throw CBlad(2, kScreenTooSmallText);
    fmAbout = new TfmAbout(nullptr, true);
  } catch (CBlad& e) {
    e.Show();
    ReleaseStartForms();
    return -2;
  } catch (...) {
    Application->HandleException(nullptr);
    ReleaseStartForms();
    return -2;
  }

  try {
    Application->Initialize();
    Application->CreateForm(fmMain);
    Application->Run();
  } catch (CBlad& e) {
    e.Show();
  } catch (...) {
    Application->HandleException(nullptr);
  }

  ReleaseStartForms();
  if (fmMain) {
    if (Application->MainForm == fmMain) Application->MainForm = nullptr;
    delete fmMain;
    fmMain = nullptr;
  }
  return 0;
}
