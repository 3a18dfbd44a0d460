// What the desktop's own files share: its state, what it keeps per form, and the few functions
// that one of them defines and another calls. Only platform/backend/desktop*.cpp include this.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/backend/desktop.h"

namespace platform::backend {

constexpr uint32_t kBackground = 0x000000;

struct FormInfo {
  std::unique_ptr<Region> region;
  TRect lastRect{};
  std::string captionText;
  int captionWidth = -1;
  std::vector<uint32_t> captionPixels;
};

// One form as the window last showed it (see Desktop::Impl::shown).
struct ShownForm {
  const TForm* form;
  TRect outer;
  int caption;  // caption bar height
  std::string captionText;
  TColor color;
  const Region* region;
  uint64_t picture;  // the picture's identity, size and generation
  int width, height;
  uint64_t generation;
  bool SameBut(const ShownForm& o) const {
    return form == o.form && outer == o.outer && caption == o.caption && captionText == o.captionText &&
           color == o.color && region == o.region && picture == o.picture && width == o.width && height == o.height;
  }
};

struct ModalEntry {
  TForm* form;
  bool active;
};

struct ClickState {
  bool valid = false;
  double t = 0;
  int x = 0, y = 0;
  TForm* form = nullptr;
  bool wasDouble = false;
};

struct Desktop::Impl {
  // geometry and the window
  bool geometry = false;
  int areaW = 1024, areaH = 768;
  bool full = true;
  double scale = 1.0;
  SDL_Window* window = nullptr;
  SDL_Surface* windowSurface = nullptr;
  SDL_Surface* own = nullptr;
  bool direct = false;
  std::string title;
  unsigned surfaces = 0;  // raised whenever the surfaces may have changed
  // The forms (bottom to top) whose composition the window shows everywhere, when shownValid:
  // a repaint that only wrote some rows of one form's picture then composes just those rows.
  std::vector<ShownForm> shown;
  bool shownValid = false;

  // forms
  std::vector<TForm*> forms;  // bottom to top
  std::unordered_map<const TForm*, FormInfo> info;
  std::vector<ModalEntry> modal;
  TForm* notified = nullptr;
  std::deque<TForm*> reactivate;
  std::vector<TForm*> invalid;

  // controls and the pointer
  std::unordered_set<const TControl*> controls;
  TControl* hover = nullptr;
  TControl* capture = nullptr;
  bool pointerIn = false;
  int px = 0, py = 0;
  ClickState left, right;
  SDL_Cursor* hand = nullptr;
  bool handShown = false;
};

// The desktop reads what TForm keeps private for it.
class FormAccess {
public:
  static bool Painted(const TForm* f) { return f->painted_; }
  static void SetPainted(TForm* f, bool p) { f->painted_ = p; }
  static bool Positioned(const TForm* f) { return f->positioned_; }
  static void SetPositioned(TForm* f) { f->positioned_ = true; }
  static void SetInModal(TForm* f, bool v) { f->inModal_ = v; }
};

inline bool Bordered(const TForm* f) { return f->BorderStyle != bsNone; }

inline bool OnScreen(const TForm* f) { return f->GetVisible(); }

// Not exported from the library.
#pragma GCC visibility push(hidden)

// ---- the window (desktop.cpp) ----
void FetchSurface(Desktop::Impl& m);
// The surface the forms are composed into (the window's own when it can be); creates the window.
SDL_Surface* Target(Desktop::Impl& m);
void Present(Desktop::Impl& m, int* presents, const TRect& r);

// ---- the forms (desktop_forms.cpp) ----
TRect OuterRect(Desktop& d, const TForm* f);
// Forms with a picture on screen, bottom to top: ordinary forms, modal forms in the order
// they opened, forms that stay on top.
std::vector<TForm*> ZOrder(const Desktop::Impl& m, const std::function<bool(const TForm*)>& painted);

// ---- the compositor (desktop_compose.cpp) ----
void ComposeAndPresent(Desktop& d, Desktop::Impl& m, int* presents, TRect r);
// After a paint of f: when the window showed everything and only f's picture changed since,
// composes and presents only the rows of the picture that were written. False when it cannot.
bool ComposeChangedRows(Desktop& d, Desktop::Impl& m, int* presents, TForm* f);
// Composes the form's present and former place.
void ComposeForm(Desktop& d, Desktop::Impl& m, int* presents, TForm* f);

// ---- pixels (desktop_pixels.cpp) ----
// 24-bit blue, green, red into 32-bit 0x00RRGGBB: plain, then four and eight pixels a step.
void Row24To32Plain(const uint8_t* s, uint32_t* d, int n);
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("ssse3"))) void Row24To32Shuffle(const uint8_t* s, uint32_t* d, int n);
__attribute__((target("avx2"))) void Row24To32Wide(const uint8_t* s, uint32_t* d, int n);
#endif

// The widest of them the processor has. Inline: the compositor calls it for every row.
inline void Row24To32(const uint8_t* s, uint32_t* d, int n) {
#if defined(__x86_64__) || defined(__i386__)
  static const bool wide = __builtin_cpu_supports("avx2");
  static const bool shuffle = __builtin_cpu_supports("ssse3");
  if (wide) {
    Row24To32Wide(s, d, n);
    return;
  }
  if (shuffle) {
    Row24To32Shuffle(s, d, n);
    return;
  }
#endif
  Row24To32Plain(s, d, n);
}

#pragma GCC visibility pop

inline void Fill32(uint32_t* d, int n, uint32_t v) { std::fill(d, d + n, v); }

inline uint32_t ToXrgb(TColor c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

}  // namespace platform::backend
