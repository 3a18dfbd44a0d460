// The program's error type: a code that tells the catchers what to do and a text for the user.
// Thrown by value, caught by reference.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/vcl/types.h"

// The texts of the codes, exactly as the user sees them.
inline constexpr const char* kMissingDataText = "Brak Zasobów\nPrzeinstaluj Zelmira";        // 1
inline constexpr const char* kScreenTooSmallText = "Zmień Rozdzielczośc na conajmniej 800x600";  // 2
inline constexpr const char* kPlacementFailedText = "Powtórzone losowanie obiektów";            // 3
inline constexpr const char* kNoLibraryBitmapText = "Brak Bitmapy w dll";                      // 100

class CBlad : public Exception {
public:
  CBlad(int16_t code, const AnsiString& text) : Exception("Blad"), text(text), code(code) {}
  ~CBlad() override = default;

  int16_t Code() const { return code; }
  const AnsiString& Text() const { return text; }

  // Shows the text on the message screen and returns when the user has closed it; when that
  // screen cannot be built or shown, the standard message box shows the text instead.
  // Nothing leaves Show.
  void Show() const;

  // Builds the message screen with the given text, shows it modally and destroys it. The game
  // shell registers it; while none is registered Show goes straight to the standard box.
  static std::function<void(const AnsiString& text)> MessageScreen;

private:
  AnsiString text;
  int16_t code;
};

// Inside a catch block: writes one line "brisko: <where>: <cause>" to standard error, the cause
// being the exception handled there: another exception's text (the loaders name the file they
// could not read), an error's code and text, or "unknown exception". The user still sees only the
// message; this line is for a log or a report. Nothing leaves it.
// The missing-data error (code 1) is not written: the catch blocks make it from a cause, which
// they write first, so a failure passed on through several of them gives one line.
void LogFailureCause(const char* where) noexcept;
