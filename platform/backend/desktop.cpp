// The desktop's window and geometry: the area the forms live in and how it is shown, the native
// window and the surface the forms are composed into, presenting it, and reading it back.
#include <cmath>

#include "platform/backend/desktop_internal.h"
#include "platform/backend/video.h"

namespace platform::backend {

Desktop& Desktop::Get() {
  static Desktop d;
  return d;
}

Desktop::Desktop() : impl_(std::make_unique<Impl>()) {}

// ---------------------------------------------------------------------------------------------
// geometry, window, target

namespace {

// Works out the area once and keeps it until ResetGeometry clears the flag. Screens of up to
// 480000 pixels (800x600) or of exactly 786432 (1024x768) are used whole. Others get a 1024x792
// area, which is shrunk to fit but not enlarged: 1280x720 gives min(1, 1.25, 0.909) = 0.909, and
// 1920x1080 gives 1.
void EnsureGeometry(Desktop::Impl& m) {
  if (m.geometry) return;
  int sw, sh;
  ScreenSize(&sw, &sh);
  if (sw <= 0 || sh <= 0) {
    sw = 1024;
    sh = 768;
  }
  long long pixels = (long long)sw * sh;
  if (pixels <= 480000 || pixels == 786432) {
    m.full = true;
    m.areaW = sw;
    m.areaH = sh;
    m.scale = 1.0;
  } else {
    m.full = false;
    m.areaW = 1024;
    m.areaH = 768 + Desktop::kCaptionHeight;
    m.scale = std::min({1.0, double(sw) / m.areaW, double(sh) / m.areaH});
  }
  m.geometry = true;
}

// Raising the surfaces count tells a composition in progress that its target is gone. The window's
// surface belongs to the window, so it is forgotten here and not freed; own is ours to free.
void DropWindow(Desktop::Impl& m) {
  ++m.surfaces;
  m.shownValid = false;
  if (m.own) SDL_FreeSurface(m.own);
  m.own = nullptr;
  if (m.window) SDL_DestroyWindow(m.window);
  m.window = nullptr;
  m.windowSurface = nullptr;
  m.direct = false;
}

}  // namespace

void FetchSurface(Desktop::Impl& m) {
  ++m.surfaces;
  m.shownValid = false;
  m.windowSurface = m.window ? SDL_GetWindowSurface(m.window) : nullptr;
  SDL_Surface* ws = m.windowSurface;
  // Composing straight into the window needs the same size and the same 0x00RRGGBB pixels as the
  // area, because the compositor writes 32-bit values without converting them. Otherwise the forms
  // go into own, and Present copies or scales it.
  m.direct = ws && m.scale == 1.0 && ws->w == m.areaW && ws->h == m.areaH && ws->format->BytesPerPixel == 4 &&
             ws->format->Rmask == 0xFF0000 && ws->format->Gmask == 0xFF00 && ws->format->Bmask == 0xFF;
  if (!m.direct && !m.own) m.own = SDL_CreateRGBSurfaceWithFormat(0, m.areaW, m.areaH, 32, SDL_PIXELFORMAT_RGB888);
  if (m.direct && m.own) {
    SDL_FreeSurface(m.own);
    m.own = nullptr;
  }
}

// Creates the window at the first call. Without video, or when the window can't be created, own
// still takes the forms, so composing and WindowPixel work with no window. The result can be null
// if no surface could be made.
SDL_Surface* Target(Desktop::Impl& m) {
  EnsureGeometry(m);
  if (!m.window && !m.own) {
    if (EnsureVideo()) {
      int ww = std::max(1, int(std::lround(m.areaW * m.scale)));
      int wh = std::max(1, int(std::lround(m.areaH * m.scale)));
      int x = m.full ? 0 : int(SDL_WINDOWPOS_CENTERED);
      int y = m.full ? 0 : int(SDL_WINDOWPOS_CENTERED);
      m.title = Application->Title.str();
      m.window = SDL_CreateWindow(m.title.c_str(), x, y, ww, wh, SDL_WINDOW_BORDERLESS);
      if (m.window) {
        SDL_StartTextInput();
        if (m.full) SDL_SetWindowPosition(m.window, 0, 0);
        SDL_RaiseWindow(m.window);
      }
    }
    FetchSurface(m);
    SDL_Surface* t = m.direct ? m.windowSurface : m.own;
    if (t) SDL_FillRect(t, nullptr, kBackground);
  }
  return m.direct ? m.windowSurface : m.own;
}

// Counts the call even when nothing can be shown, and updates a changed title before an empty
// rectangle ends the work.
void Present(Desktop::Impl& m, int* presents, const TRect& r) {
  ++*presents;
  if (!m.window) return;
  if (Application->Title.str() != m.title) {
    m.title = Application->Title.str();
    SDL_SetWindowTitle(m.window, m.title.c_str());
  }
  if (!m.windowSurface) FetchSurface(m);
  if (!m.windowSurface) return;
  SDL_Rect rect{r.Left, r.Top, r.Width(), r.Height()};
  if (rect.w <= 0 || rect.h <= 0) return;
  if (m.direct) {
    SDL_UpdateWindowSurfaceRects(m.window, &rect, 1);
  } else if (m.scale == 1.0) {
    SDL_Rect dst = rect;
    SDL_BlitSurface(m.own, &rect, m.windowSurface, &dst);
    SDL_UpdateWindowSurfaceRects(m.window, &rect, 1);
  } else {
    // r is in area coordinates, which match the window's at scale 1. Here the whole picture is
    // stretched again instead of converting the rectangle.
    SDL_BlitScaled(m.own, nullptr, m.windowSurface, nullptr);
    SDL_UpdateWindowSurface(m.window);
  }
}


int Desktop::AreaWidth() {
  EnsureGeometry(*impl_);
  return impl_->areaW;
}
int Desktop::AreaHeight() {
  EnsureGeometry(*impl_);
  return impl_->areaH;
}
bool Desktop::FullScreen() {
  EnsureGeometry(*impl_);
  return impl_->full;
}
double Desktop::Scale() {
  EnsureGeometry(*impl_);
  return impl_->scale;
}

// The next Target call makes a new window. The remembered form rectangles belong to the old area,
// so they are emptied.
void Desktop::ResetGeometry() {
  DropWindow(*impl_);
  impl_->geometry = false;
  for (auto& kv : impl_->info) kv.second.lastRect = TRect{};
}

uint32_t Desktop::WindowId() { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }

void Desktop::AreaToWindow(int x, int y, int* wx, int* wy) {
  // Maps the centre of the area pixel, so the result falls inside the scaled pixel: x = 3 at scale
  // 0.5 gives 1.75, thus 1.
  double s = Scale();
  *wx = int(std::floor((x + 0.5) * s));
  *wy = int(std::floor((y + 0.5) * s));
}

// ---------------------------------------------------------------------------------------------
// pixels and tests

TColor Desktop::WindowPixel(int x, int y) {
  // Reads the composed surface, not the screen, and creates it if needed. Points outside give
  // clNone.
  Impl& m = *impl_;
  SDL_Surface* t = Target(m);
  if (!t || x < 0 || y < 0 || x >= t->w || y >= t->h) return clNone;
  uint32_t v = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(t->pixels) + size_t(y) * t->pitch)[x];
  return RGB(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
}

void Desktop::ResetForTests() {
  Impl& m = *impl_;
  m.hover = m.capture = nullptr;
  m.notified = nullptr;
  m.reactivate.clear();
  m.invalid.clear();
  m.modal.clear();
  m.left = ClickState{};
  m.right = ClickState{};
  m.pointerIn = false;
  Screen->ActiveForm = nullptr;
  // Composing the whole area makes the record of what is shown valid again, whatever it was
  // before.
  if (Target(m)) ComposeAndPresent(*this, m, &presents_, TRect{0, 0, AreaWidth(), AreaHeight()});
}

}  // namespace platform::backend
