// The standard message box. Works before any form exists and on any screen size; where no
// display can show it (no video, the dummy driver of the tests) the text goes to stderr.
// Every box is recorded for tests (platform/headless/testapi.h).
#pragma once
#include <string>

constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_ICONHAND = 0x10;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONSTOP = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_ICONASTERISK = 0x40;
constexpr int IDOK = 1;

namespace platform {

// Shows text (UTF-8, "\n" breaks lines) under caption with one OK button and returns IDOK when
// the user has closed it. The icon follows the MB_ICON* bits of flags.
int StandardMessageBox(const std::string& text, const std::string& caption, unsigned flags);

}  // namespace platform
