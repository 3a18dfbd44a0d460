/*
 * Shows an error's text to the user and writes the cause of a failure to standard error. When the
 * registered message screen throws, Show logs that cause and goes on to a standard box.
 */
#include "_cblad.h"

#include <cstdio>
#include <exception>
#include <string>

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
    LogFailureCause("message screen");
  }
  try {
    if (Application)
      Application->MessageBox(text, "Błąd", MB_ICONERROR);
    else
      platform::StandardMessageBox(text, "Błąd", MB_ICONERROR);
  } catch (...) {
  }
}

void LogFailureCause(const char* where) noexcept {
  try {
    std::string cause;
    try {
      std::exception_ptr current = std::current_exception();
      if (!current) return;
      // Thrown again only to sort it by type in the handlers below.
      std::rethrow_exception(current);
    } catch (const CBlad& e) {
      // Both must match: code 1 with another text is still written.
      if (e.Code() == 1 && e.Text() == kMissingDataText) return;
      cause = "error " + std::to_string(e.Code()) + ": " + e.Text().str();
    } catch (const std::exception& e) {
      cause = e.what();
    } catch (...) {
      cause = "unknown exception";
    }
    // Keeps the entry on one line: a cause "a\nb" is written as "a b".
    for (char& c : cause)
      if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "brisko: %s: %s\n", where ? where : "", cause.c_str());
    std::fflush(stderr);
  } catch (...) {
  }
}
