#include "_cblad.h"

#include "platform/vcl/forms.h"
#include "platform/win/msgbox.h"

std::function<void(const AnsiString& text)> CBlad::MessageScreen;

void CBlad::Show() const {
  try {
    if (MessageScreen) {
      MessageScreen(text);
      return;
    }
  } catch (...) {
    // The message screen could not be built or shown: fall back to the standard box.
  }
  try {
    if (Application)
      Application->MessageBox(text, "Błąd", MB_ICONERROR);
    else
      platform::StandardMessageBox(text, "Błąd", MB_ICONERROR);
  } catch (...) {
  }
}
