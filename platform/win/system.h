// Process and shell services as the Windows calls offer them: a named single-copy mutex and
// opening a web or mail link with the desktop's own program.
#pragma once
#include <cstdint>

using HANDLE = void*;
struct HWND__;
using HWND = HWND__*;  // the same type as a form's Handle

constexpr unsigned ERROR_SUCCESS = 0;
constexpr unsigned ERROR_FILE_NOT_FOUND = 2;
constexpr unsigned ERROR_ACCESS_DENIED = 5;
constexpr unsigned ERROR_INVALID_NAME = 123;
constexpr unsigned ERROR_ALREADY_EXISTS = 183;

// The calling thread's error code of the last call that sets one (CreateMutexA).
unsigned GetLastError();

// Creates the mutex `name`, held by this process until it ends (the system releases it also
// when the process dies). If another holder of the name exists, in this or another running
// process, the call returns a handle that holds nothing and GetLastError gives
// ERROR_ALREADY_EXISTS; on success it gives 0. Returns null on failure (GetLastError says why).
// The name stands for a lock file in the user's runtime directory ($XDG_RUNTIME_DIR, else
// /tmp/brisko-<uid>); `attributes` and `initialOwner` are not used: a name is always held whole.
HANDLE CreateMutexA(void* attributes, bool initialOwner, const char* name);

constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMAXIMIZED = 3;

// Error results of ShellExecuteA (success is any value above 32).
constexpr intptr_t SE_ERR_FNF = 2;       // the opening program could not be started
constexpr intptr_t SE_ERR_NOASSOC = 31;  // verb or kind of target not supported

// Opens a link with the verb "open": only "https:" and "mailto:" targets, handed as one argument
// to xdg-open, which is started directly (no shell) and not waited for. `parameters`,
// `directory` and `show` do not apply to links and are ignored. Returns a value above 32 when
// the opener was started.
intptr_t ShellExecuteA(HWND window, const char* verb, const char* file, const char* parameters,
                       const char* directory, int show);
