/*
 * Shows the application's forms inside one borderless SDL window and turns SDL input into messages
 * for forms and controls. PaintNow lets a form draw its 24-bit picture; the compositor then copies
 * the needed rows, bottom form first, to a 32-bit surface, and Present brings them to the window.
 * Input goes the other way: HandleSdlEvent maps a window point to the area, HitActive finds the
 * active form there, and the control under the point gets the message. Handlers may destroy forms
 * or controls, so pointers are checked again with IsLive or IsLiveControl after a message has been
 * sent.
 */
#include "platform/backend/desktop.h"

#include <SDL.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/backend/loop.h"
#include "platform/backend/text.h"
#include "platform/backend/video.h"
#include "platform/win/clock.h"
#include "platform/win/input.h"

namespace platform::backend {
namespace {

// Compared with times from EventLayerMs, so it is counted on the layer's scaled clock.
constexpr double kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 2;  // pixels either way
constexpr uint32_t kBackground = 0x000000;
constexpr uint32_t kCaptionColour = 0x0A246A;  // 0x00RRGGBB

// Right and bottom edges are exclusive, so rectangles that only touch, such as 0 to 10 and 10 to
// 20, have no overlap and give TRect{}.
TRect Intersect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
  if (r.Left >= r.Right || r.Top >= r.Bottom) return TRect{};
  return r;
}

bool Empty(const TRect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }

// An empty side is left out; otherwise a TRect{} from a form not yet shown would stretch the
// result towards the corner of the area.
TRect Union(const TRect& a, const TRect& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
               std::max(a.Bottom, b.Bottom)};
}

bool Covers(const TRect& outer, const TRect& inner) {
  return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right &&
         outer.Bottom >= inner.Bottom;
}

bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// 24-bit blue, green, red into 32-bit 0x00RRGGBB.
void Row24To32Plain(const uint8_t* s, uint32_t* d, int n) {
  // Twelve bytes hold four pixels, read as three little-endian words. Going through memcpy allows
  // a source at any alignment.
  int i = 0;
  for (; i + 4 <= n; i += 4, s += 12) {
    uint32_t a, b, c;
    std::memcpy(&a, s, 4);
    std::memcpy(&b, s + 4, 4);
    std::memcpy(&c, s + 8, 4);
    d[i] = a & 0x00FFFFFFu;
    // The second pixel straddles two words: its blue is the top byte of a, its green and red are
    // the low two bytes of b.
    d[i + 1] = (a >> 24) | ((b & 0xFFFFu) << 8);
    d[i + 2] = (b >> 16) | ((c & 0xFFu) << 16);
    d[i + 3] = c >> 8;
  }
  // The last one to three pixels go byte by byte, so nothing behind the row is read.
  for (; i < n; ++i, s += 3) d[i] = uint32_t(s[0]) | (uint32_t(s[1]) << 8) | (uint32_t(s[2]) << 16);
}

#if defined(__x86_64__) || defined(__i386__)
// The same with one byte shuffle per four pixels. Reads 16 bytes per step, so it stops while
// at least 16 bytes of the row are left.
__attribute__((target("ssse3"))) void Row24To32Shuffle(const uint8_t* s, uint32_t* d, int n) {
  // An index of -1 makes the shuffle write zero, which clears the top byte of the pixel.
  const __m128i order = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  int i = 0;
  // Six pixels are 18 bytes, enough for the 16-byte load; five would be only 15. With n = 9 one
  // step runs and five pixels are left for the plain loop.
  for (; i + 6 <= n; i += 4, s += 12) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_shuffle_epi8(v, order));
  }
  Row24To32Plain(s, d + i, n - i);
}

// Eight pixels per step; stops while at least 28 bytes of the row are left.
__attribute__((target("avx2"))) void Row24To32Wide(const uint8_t* s, uint32_t* d, int n) {
  // The AVX2 shuffle works inside each 16-byte half separately, so the same order is given twice.
  const __m256i order = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                         0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  int i = 0;
  // The second load ends at byte 28, and ten pixels are 30 bytes. With n = 20 two steps run and
  // four pixels are passed on.
  for (; i + 10 <= n; i += 8, s += 24) {
    // The halves are loaded 12 bytes apart so that both begin on a pixel boundary.
    __m256i v = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(s + 12), reinterpret_cast<const __m128i*>(s));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_shuffle_epi8(v, order));
  }
  Row24To32Shuffle(s, d + i, n - i);
}
#endif

void Row24To32(const uint8_t* s, uint32_t* d, int n) {
#if defined(__x86_64__) || defined(__i386__)
  // The processor is asked only once; the widest variant it supports is taken, and that one hands
  // its remainder down to the narrower ones.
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

void Fill32(uint32_t* d, int n, uint32_t v) { std::fill(d, d + n, v); }

// TColor keeps red in the lowest byte, the surface keeps blue there: 0x0000FF becomes 0xFF0000.
uint32_t ToXrgb(TColor c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

bool Bordered(const TForm* f) { return f->BorderStyle != bsNone; }

struct FormInfo {
  // Null means that the form is a plain rectangle.
  std::unique_ptr<Region> region;
  // Where the form was last composed, empty while it is not shown. ComposeForm uses it to redraw
  // the place a form has left.
  TRect lastRect{};
  std::string captionText;
  // The start value matches no real width, so the first RenderCaption draws.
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
  // Leaves out only the generation, so that ComposeChangedRows can tell a form that merely drew in
  // its picture from one that moved, was resized or changed its caption.
  bool SameBut(const ShownForm& o) const {
    return form == o.form && outer == o.outer && caption == o.caption && captionText == o.captionText &&
           color == o.color && region == o.region && picture == o.picture && width == o.width && height == o.height;
  }
};

struct ModalEntry {
  TForm* form;
  // False while RunModal is still in Show; ComputeActive passes over the entry until then.
  bool active;
};

struct ClickState {
  bool valid = false;
  double t = 0;
  int x = 0, y = 0;
  TForm* form = nullptr;
  // Keeps a third quick press from counting as another double click.
  bool wasDouble = false;
};

}  // namespace

// Gives the columns of row y inside a rectangle with elliptical corners, right edge exclusive. For
// a 10 by 10 region with w = h = 10, row 0 has its centre 4.5 above the ellipse's centre, so dx is
// about 2.18 and the columns are 3 to 6. False means that the row is empty.
bool Region::Span(int y, int* left, int* right) const {
  // Reversed corners collapse to an empty region instead of being swapped.
  int X2 = std::max(x1, x2), Y2 = std::max(y1, y2);
  if (y < y1 || y >= Y2) return false;
  // w and h are the full width and height of the corner ellipse, limited to the size of the
  // rectangle and then halved to radii.
  double rx = std::min(double(w), double(X2 - x1)) / 2.0;
  double ry = std::min(double(h), double(Y2 - y1)) / 2.0;
  int l = x1, r = X2;
  if (rx > 0 && ry > 0) {
    double py = y + 0.5;
    // In the rounded parts cy is the centre of the nearer corner ellipse. Between them it is py
    // itself, so dy is 0 and the row keeps its full width.
    double cy = py < y1 + ry ? y1 + ry : (py > Y2 - ry ? Y2 - ry : py);
    double dy = (py - cy) / ry;
    double dx = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    // A pixel belongs to the region when its centre, half a pixel in, lies within the curve; hence
    // the 0.5 and the outward end plus one.
    l = int(std::ceil(x1 + rx - dx - 0.5));
    r = int(std::floor(X2 - rx + dx - 0.5)) + 1;
  }
  *left = std::max(l, x1);
  *right = std::min(r, X2);
  return *left < *right;
}

bool Region::Contains(int x, int y) const {
  int l, r;
  return Span(y, &l, &r) && x >= l && x < r;
}

struct Desktop::Impl {
  // geometry and the window
  bool geometry = false;
  // Size of the area in which forms are placed and composed. The window measures this times scale.
  int areaW = 1024, areaH = 768;
  bool full = true;
  double scale = 1.0;
  SDL_Window* window = nullptr;
  // Belongs to the SDL window and must not be freed here.
  SDL_Surface* windowSurface = nullptr;
  // The surface composed into when the window's own does not fit; created by FetchSurface and
  // freed there or in DropWindow.
  SDL_Surface* own = nullptr;
  // True when composition writes straight into windowSurface; own is then null.
  bool direct = false;
  std::string title;
  unsigned surfaces = 0;  // raised whenever the surfaces may have changed
  // The forms (bottom to top) whose composition the window shows everywhere, when shownValid:
  // a repaint that only wrote some rows of one form's picture then composes just those rows.
  std::vector<ShownForm> shown;
  bool shownValid = false;

  // forms
  std::vector<TForm*> forms;  // bottom to top
  // Having an entry here is what makes a form live for IsLive.
  std::unordered_map<const TForm*, FormInfo> info;
  std::vector<ModalEntry> modal;
  // The form that has been told it is active and not yet told otherwise.
  TForm* notified = nullptr;
  // Forms whose CM_ACTIVATE still waits for DeliverOneActivation.
  std::deque<TForm*> reactivate;
  // Forms waiting to be painted, oldest request first, without duplicates.
  std::vector<TForm*> invalid;

  // controls and the pointer
  std::unordered_set<const TControl*> controls;
  TControl* hover = nullptr;
  // The control that took the left button press; it gets moves and the release wherever the
  // pointer is.
  TControl* capture = nullptr;
  bool pointerIn = false;
  int px = 0, py = 0;
  ClickState left, right;
  SDL_Cursor* hand = nullptr;
  bool handShown = false;
};

Desktop& Desktop::Get() {
  static Desktop d;
  return d;
}

Desktop::Desktop() : impl_(std::make_unique<Impl>()) {}

// ---------------------------------------------------------------------------------------------
// geometry, window, target

namespace {

// Measures the screen once, until ResetGeometry. A screen of at most 480000 pixels (800 by 600) or
// of exactly 786432 (1024 by 768) is used whole. Any other gets a 1024 by 768 area plus a caption
// bar, shrunk to fit but not enlarged: on 1280 by 720 the height decides the scale.
void EnsureGeometry(Desktop::Impl& m) {
  if (m.geometry) return;
  int sw, sh;
  ScreenSize(&sw, &sh);
  // When no size is known, 1024 by 768 is assumed, which leads to the full-screen branch below.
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

void DropWindow(Desktop::Impl& m) {
  // Lets a composition under way notice that its surface is gone.
  ++m.surfaces;
  m.shownValid = false;
  if (m.own) SDL_FreeSurface(m.own);
  m.own = nullptr;
  // The window's surface goes with the window, so its pointer is only cleared.
  if (m.window) SDL_DestroyWindow(m.window);
  m.window = nullptr;
  m.windowSurface = nullptr;
  m.direct = false;
}

void FetchSurface(Desktop::Impl& m) {
  ++m.surfaces;
  m.shownValid = false;
  m.windowSurface = m.window ? SDL_GetWindowSurface(m.window) : nullptr;
  SDL_Surface* ws = m.windowSurface;
  // BlitForm writes 0x00RRGGBB words at area coordinates, so the window's surface can serve only
  // when unscaled, of the area's size and with just this pixel layout.
  m.direct = ws && m.scale == 1.0 && ws->w == m.areaW && ws->h == m.areaH && ws->format->BytesPerPixel == 4 &&
             ws->format->Rmask == 0xFF0000 && ws->format->Gmask == 0xFF00 && ws->format->Bmask == 0xFF;
  // An existing own surface is kept with its contents when the window's surface is fetched again.
  if (!m.direct && !m.own) m.own = SDL_CreateRGBSurfaceWithFormat(0, m.areaW, m.areaH, 32, SDL_PIXELFORMAT_RGB888);
  if (m.direct && m.own) {
    SDL_FreeSurface(m.own);
    m.own = nullptr;
  }
}

// Returns the surface to compose into and creates the window on first use. Without video or a
// window it falls back to an own surface, so composing and WindowPixel still work. Null when no
// surface could be had.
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

void Present(Desktop::Impl& m, int* presents, const TRect& r) {
  // Counted before the early returns, so a call without a window or with an empty rectangle counts
  // too.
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
    // SDL writes the clipped rectangle back into the destination, so a copy is passed and rect
    // stays as it was for the update.
    SDL_Rect dst = rect;
    SDL_BlitSurface(m.own, &rect, m.windowSurface, &dst);
    SDL_UpdateWindowSurfaceRects(m.window, &rect, 1);
  } else {
    // When scaled, the whole surface is stretched again, whatever r is, so no part's edges have to
    // be rounded to window pixels.
    SDL_BlitScaled(m.own, nullptr, m.windowSurface, nullptr);
    SDL_UpdateWindowSurface(m.window);
  }
}

}  // namespace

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

// Drops the window and lets the next size query measure the screen afresh. The remembered places
// are cleared because they belong to the old area.
void Desktop::ResetGeometry() {
  DropWindow(*impl_);
  impl_->geometry = false;
  for (auto& kv : impl_->info) kv.second.lastRect = TRect{};
}

uint32_t Desktop::WindowId() { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }

// Maps the centre of the area pixel, the counterpart of toArea in HandleSdlEvent. At scale 0.5, x
// = 10 gives 5.25 and so 5.
void Desktop::AreaToWindow(int x, int y, int* wx, int* wy) {
  double s = Scale();
  *wx = int(std::floor((x + 0.5) * s));
  *wy = int(std::floor((y + 0.5) * s));
}

// ---------------------------------------------------------------------------------------------
// composition

namespace {

// The place of the whole form, caption bar included, in area coordinates. A maximised form fills
// the area whatever its Left and Top say.
TRect OuterRect(Desktop& d, const TForm* f) {
  if (f->WindowState == wsMaximized) return TRect{0, 0, d.AreaWidth(), d.AreaHeight()};
  return TRect{f->Left, f->Top, f->Left + f->GetWidth(), f->Top + f->GetHeight()};
}

bool OnScreen(const TForm* f) { return f->GetVisible(); }

}  // namespace

namespace {
struct Composer {
  Desktop& d;
  Desktop::Impl& m;

  bool Modal(const TForm* f) const {
    for (const ModalEntry& e : m.modal)
      if (e.form == f) return true;
    return false;
  }

  // Forms with a picture on screen, bottom to top: ordinary forms, modal forms in the order
  // they opened, forms that stay on top.
  std::vector<TForm*> ZOrder(const std::function<bool(const TForm*)>& painted) const {
    // The three passes exclude each other, so a form enters once: a modal form that stays on top
    // comes in the last pass, not the second.
    std::vector<TForm*> z;
    for (TForm* f : m.forms)
      if (OnScreen(f) && painted(f) && !f->StayOnTop && !Modal(f)) z.push_back(f);
    for (const ModalEntry& e : m.modal)
      if (OnScreen(e.form) && painted(e.form) && !e.form->StayOnTop) z.push_back(e.form);
    for (TForm* f : m.forms)
      if (OnScreen(f) && painted(f) && f->StayOnTop) z.push_back(f);
    return z;
  }

  void RenderCaption(TForm* f, FormInfo& fi, int width) {
    std::string text = f->Caption.str();
    // The bar is drawn again only when text or width changed; BlitForm otherwise copies the stored
    // pixels.
    if (fi.captionWidth == width && fi.captionText == text) return;
    fi.captionWidth = width;
    fi.captionText = text;
    fi.captionPixels.assign(size_t(std::max(0, width)) * Desktop::kCaptionHeight, kCaptionColour);
    if (width <= 0 || text.empty()) return;
    TFont font;
    font.Name = "DejaVu Sans";
    font.Bold = true;
    font.SetHeight(-13);
    font.Color = clWhite;
    TextLayout layout = LayoutText(text, font, 0);
    int y = (Desktop::kCaptionHeight - layout.lineHeight) / 2;
    DrawText32(fi.captionPixels.data(), width, width, Desktop::kCaptionHeight, layout, font, 6, y);
  }

  // Draws the part of one form that lies in r: caption rows from the stored bar, client rows from
  // the picture, and the form's colour where the picture is too small.
  void BlitForm(TForm* f, const TRect& r, SDL_Surface* t) {
    TRect o = OuterRect(d, f);
    TRect in = Intersect(o, r);
    if (Empty(in)) return;
    FormInfo& fi = m.info[f];
    const Region* rg = fi.region.get();
    int cap = Bordered(f) ? Desktop::kCaptionHeight : 0;
    if (cap) RenderCaption(f, fi, o.Width());
    const TBitmap* pic = f->Canvas->Bitmap();
    int clientTop = o.Top + cap;
    uint32_t fill = ToXrgb(f->Color);
    for (int y = in.Top; y < in.Bottom; ++y) {
      int l = in.Left, rr = in.Right;
      if (rg) {
        int sl, sr;
        // The region counts from the outer corner, caption included. A row it leaves out is
        // skipped, so whatever lies below shows through.
        if (!rg->Span(y - o.Top, &sl, &sr)) continue;
        l = std::max(l, o.Left + sl);
        rr = std::min(rr, o.Left + sr);
        if (l >= rr) continue;
      }
      uint32_t* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(t->pixels) + size_t(y) * t->pitch) + l;
      if (y < clientTop) {
        // The stored bar is exactly as wide as the form, so that width is also its row step.
        const uint32_t* src = fi.captionPixels.data() + size_t(y - o.Top) * o.Width() + (l - o.Left);
        std::memcpy(dst, src, size_t(rr - l) * 4);
        continue;
      }
      int sy = y - clientTop;
      int n = 0;
      if (sy < pic->Height()) {
        int sx = l - o.Left;
        // Counts the picture's pixels from l on, 0 when the row part begins beyond it. A form 200
        // wide with a picture 150 wide takes 150 pixels from it, and the other 50 are filled.
        n = std::clamp(std::min(rr, o.Left + pic->Width()) - l, 0, rr - l);
        if (n > 0) Row24To32(pic->ScanLine(sy) + 3 * sx, dst, n);
      }
      if (n < rr - l) Fill32(dst + n, rr - l - n, fill);
    }
  }

  void Compose(TRect r) {
    r = Intersect(r, TRect{0, 0, d.AreaWidth(), d.AreaHeight()});
    if (Empty(r)) return;
    SDL_Surface* t = Target(m);
    if (!t) return;
    if (SDL_MUSTLOCK(t)) SDL_LockSurface(t);
    std::vector<TForm*> z = ZOrder([](const TForm* f) { return FormPainted(f); });
    size_t start = 0;
    bool covered = false;
    // Looks from the top for a form without a region that covers all of r. Forms below it cannot
    // be seen there and are not drawn; if there is none, the background is filled first.
    for (size_t i = z.size(); i-- > 0;) {
      if (!m.info[z[i]].region && Covers(OuterRect(d, z[i]), r)) {
        start = i;
        covered = true;
        break;
      }
    }
    if (!covered) {
      for (int y = r.Top; y < r.Bottom; ++y)
        Fill32(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(t->pixels) + size_t(y) * t->pitch) + r.Left,
               r.Width(), kBackground);
    }
    for (size_t i = start; i < z.size(); ++i) BlitForm(z[i], r, t);
    if (SDL_MUSTLOCK(t)) SDL_UnlockSurface(t);
  }

  // The state of the forms on screen, bottom to top, as far as it decides the window's pixels.
  std::vector<ShownForm> Capture() {
    std::vector<ShownForm> v;
    for (TForm* f : ZOrder([](const TForm* f) { return FormPainted(f); })) {
      const TBitmap* pic = f->Canvas->Bitmap();
      bool bordered = Bordered(f);
      v.push_back(ShownForm{f, OuterRect(d, f), bordered ? Desktop::kCaptionHeight : 0,
                            bordered ? f->Caption.str() : std::string(), f->Color, m.info[f].region.get(),
                            pic->Identity(), pic->Width(), pic->Height(), pic->Generation()});
    }
    return v;
  }

  // Defined further down, because it needs FormAccess.
  static bool FormPainted(const TForm* f);
};
}  // namespace

}  // namespace platform::backend

// The compositor reads what TForm keeps private for it.
namespace platform::backend {
class FormAccess {
public:
  static bool Painted(const TForm* f) { return f->painted_; }
  static void SetPainted(TForm* f, bool p) { f->painted_ = p; }
  static bool Positioned(const TForm* f) { return f->positioned_; }
  static void SetPositioned(TForm* f) { f->positioned_ = true; }
  static void SetInModal(TForm* f, bool v) { f->inModal_ = v; }
};
bool Composer::FormPainted(const TForm* f) { return FormAccess::Painted(f); }
}  // namespace platform::backend

namespace platform::backend {

namespace {
bool SameState(const std::vector<ShownForm>& a, const std::vector<ShownForm>& b) {
  // The lists are in z-order, so a mere change of order also counts as a difference.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!a[i].SameBut(b[i]) || a[i].generation != b[i].generation) return false;
  return true;
}

void ComposeAndPresent(Desktop& d, Desktop::Impl& m, int* presents, TRect r) {
  const TRect all{0, 0, d.AreaWidth(), d.AreaHeight()};
  r = Intersect(r, all);
  if (Empty(r)) return;
  Composer c{d, m};
  SDL_Surface* t = Target(m);
  // Read after Target, which may itself create the window, raise the counter and clear shownValid.
  const unsigned surfaces = m.surfaces;
  const bool wasValid = m.shownValid;
  c.Compose(r);
  Present(m, presents, r);
  // Present may have fetched a new surface, and then what the window shows is no longer known.
  if (!t || surfaces != m.surfaces) {
    m.shownValid = false;
    return;
  }
  // The whole area composed: the window shows the present state. A part: still true only when
  // nothing changed since the window last showed everything.
  std::vector<ShownForm> now = c.Capture();
  m.shownValid = r == all || (wasValid && SameState(now, m.shown));
  if (m.shownValid) m.shown = std::move(now);
}

// After a paint of f: when the window showed everything and only f's picture changed since,
// composes and presents only the rows of the picture that were written. False when it cannot.
bool ComposeChangedRows(Desktop& d, Desktop::Impl& m, int* presents, TForm* f) {
  // A window whose surface has still to be fetched would get a new one in Present, with only the
  // changed rows composed by then.
  if (!m.shownValid || (m.window && !m.windowSurface)) return false;
  SDL_Surface* t = Target(m);
  if (!t) return false;
  const unsigned surfaces = m.surfaces;
  Composer c{d, m};
  std::vector<ShownForm> now = c.Capture();
  if (now.size() != m.shown.size()) return false;
  size_t at = now.size();
  for (size_t i = 0; i < now.size(); ++i) {
    if (!now[i].SameBut(m.shown[i])) return false;
    if (now[i].form == f) at = i;
    else if (now[i].generation != m.shown[i].generation) return false;
  }
  // f is not among the forms on screen.
  if (at == now.size()) return false;

  const TBitmap* pic = f->Canvas->Bitmap();
  const uint64_t since = m.shown[at].generation;
  // The band runs from the first to the last changed row, unchanged rows between them included:
  // changes in rows 5 and 9 give 5 to 10, end exclusive. With no change y0 stays at the height and
  // the band is empty.
  int y0 = pic->Height(), y1 = 0;
  for (int y = 0; y < pic->Height(); ++y) {
    if (pic->RowGeneration(y) > since) {
      y0 = std::min(y0, y);
      y1 = y + 1;
    }
  }
  const TRect& o = now[at].outer;
  TRect band{};
  if (y0 < y1) {
    int top = o.Top + now[at].caption;
    // The picture may be taller than the form, so the band is cut to the form and then to the
    // area.
    band = Intersect(Intersect(TRect{o.Left, top + y0, o.Right, top + y1}, o),
                     TRect{0, 0, d.AreaWidth(), d.AreaHeight()});
  }
  // ComposeForm does not run on this path, so the place is recorded here.
  m.info[f].lastRect = o;
  if (!Empty(band)) c.Compose(band);
  Present(m, presents, band);
  m.shownValid = surfaces == m.surfaces;
  if (m.shownValid) m.shown = std::move(now);
  return true;
}

// Composes the form's present and former place.
void ComposeForm(Desktop& d, Desktop::Impl& m, int* presents, TForm* f) {
  FormInfo& fi = m.info[f];
  TRect now = OnScreen(f) && FormAccess::Painted(f) ? OuterRect(d, f) : TRect{};
  // Takes in the former place, so that the forms beneath reappear there. A form 100 wide moved
  // from 0 to 50 composes 0 to 150.
  TRect r = Union(fi.lastRect, now);
  fi.lastRect = now;
  ComposeAndPresent(d, m, presents, r);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// forms

void Desktop::AddForm(TForm* f) {
  impl_->forms.push_back(f);
  // The lookup alone creates the entry that makes the form live.
  impl_->info[f];
}

void Desktop::RemoveForm(TForm* f) {
  Impl& m = *impl_;
  // Copied now, because the entry is erased before the place is redrawn.
  TRect last = m.info.count(f) ? m.info[f].lastRect : TRect{};
  // All stored pointers to f have to go before composing and Retarget, which walk these lists and
  // would otherwise use a destroyed form.
  m.forms.erase(std::remove(m.forms.begin(), m.forms.end(), f), m.forms.end());
  m.modal.erase(std::remove_if(m.modal.begin(), m.modal.end(), [&](const ModalEntry& e) { return e.form == f; }),
                m.modal.end());
  m.invalid.erase(std::remove(m.invalid.begin(), m.invalid.end(), f), m.invalid.end());
  m.reactivate.erase(std::remove(m.reactivate.begin(), m.reactivate.end(), f), m.reactivate.end());
  if (m.notified == f) m.notified = nullptr;
  if (m.left.form == f) m.left.valid = false;
  if (m.right.form == f) m.right.valid = false;
  m.info.erase(f);
  // Losing the main form ends the application.
  if (Application->MainForm == f) {
    Application->MainForm = nullptr;
    Application->Terminate();
  }
  if (Screen->ActiveForm == f) Screen->ActiveForm = nullptr;
  ComposeAndPresent(*this, m, &presents_, last);
  Retarget(false);
}

// Compares the address only and does not read through f, so a pointer to a destroyed form may be
// asked about.
bool Desktop::IsLive(const TForm* f) const { return f && impl_->info.count(f); }

TForm* Desktop::FromHandle(HWND h) const {
  // A handle is the form's address; it is returned only if it is known.
  TForm* f = reinterpret_cast<TForm*>(h);
  return IsLive(f) ? f : nullptr;
}

// Runs once per form, so a form shown again stays where it was moved. In an area 1024 wide, a form
// 400 wide is centred at 312.
void Desktop::PlaceForm(TForm* f) {
  if (FormAccess::Positioned(f)) return;
  FormAccess::SetPositioned(f);
  if (f->WindowState == wsMaximized) {
    f->Left = 0;
    f->Top = 0;
    return;
  }
  int w = f->GetWidth(), h = f->GetHeight();
  int x = f->Left, y = f->Top;
  TForm* centre = nullptr;
  switch (f->Position) {
    case poScreenCenter:
    case poDesktopCenter:
      x = (AreaWidth() - w) / 2;
      y = (AreaHeight() - h) / 2;
      break;
    case poMainFormCenter:
    case poOwnerFormCenter:
      centre = Application->MainForm;
      // The owner takes the main form's place only if it is itself a form. If neither is usable,
      // the form is centred in the area.
      if (f->Position == poOwnerFormCenter) {
        if (auto* owner = dynamic_cast<TForm*>(f->Owner())) centre = owner;
      }
      if (centre && centre != f && IsLive(centre)) {
        TRect c = OuterRect(*this, centre);
        x = c.Left + (c.Width() - w) / 2;
        y = c.Top + (c.Height() - h) / 2;
      } else {
        x = (AreaWidth() - w) / 2;
        y = (AreaHeight() - h) / 2;
      }
      break;
    default:
      // Left and Top stay as set, without the limit at 0 below.
      return;
  }
  // A form larger than the area keeps its upper left corner, and so its caption, in view.
  f->Left = std::max(0, x);
  f->Top = std::max(0, y);
}

void Desktop::FormShown(TForm* f) {
  Impl& m = *impl_;
  PlaceForm(f);
  m.forms.erase(std::remove(m.forms.begin(), m.forms.end(), f), m.forms.end());
  m.forms.push_back(f);
  // A form that has not been painted has nothing to show; PaintNow composes it after its first
  // paint.
  if (FormAccess::Painted(f)) ComposeForm(*this, m, &presents_, f);
  if (f == Application->MainForm) Retarget(false);
}

void Desktop::FormHidden(TForm* f) {
  Impl& m = *impl_;
  m.invalid.erase(std::remove(m.invalid.begin(), m.invalid.end(), f), m.invalid.end());
  if (m.capture && m.capture->ParentForm() == f) m.capture = nullptr;
  // With the form no longer visible, this redraws just the place it held.
  ComposeForm(*this, m, &presents_, f);
  Retarget(false);
}

void Desktop::BringToFront(TForm* f) {
  Impl& m = *impl_;
  if (!IsLive(f)) return;
  auto it = std::find(m.forms.begin(), m.forms.end(), f);
  // The last form is already at the front, so nothing needs composing.
  if (it == m.forms.end() || it + 1 == m.forms.end()) return;
  m.forms.erase(it);
  m.forms.push_back(f);
  if (OnScreen(f) && FormAccess::Painted(f)) ComposeForm(*this, m, &presents_, f);
}

void Desktop::Invalidate(TForm* f) {
  Impl& m = *impl_;
  if (!IsLive(f) || !OnScreen(f)) return;
  if (std::find(m.invalid.begin(), m.invalid.end(), f) == m.invalid.end()) m.invalid.push_back(f);
}

void Desktop::PaintNow(TForm* f) {
  Impl& m = *impl_;
  if (!IsLive(f) || !OnScreen(f)) return;
  // Removed before painting, so that an Invalidate from inside the paint handler queues a new
  // paint instead of being lost.
  m.invalid.erase(std::remove(m.invalid.begin(), m.invalid.end(), f), m.invalid.end());
  Guarded([&] {
    f->EnsurePicture();
    f->Perform(WM_ERASEBKGND);
    f->Perform(WM_PAINT);
  });
  // The handlers may have destroyed or hidden the form.
  if (!IsLive(f)) return;
  FormAccess::SetPainted(f, true);
  // Tries the changed rows first; if more than the picture changed, the whole form is composed.
  if (OnScreen(f) && !ComposeChangedRows(*this, m, &presents_, f)) ComposeForm(*this, m, &presents_, f);
}

// Paints at most one form per call, passing over requests of forms that are gone or hidden. True
// when one was painted.
bool Desktop::PaintOnePending() {
  Impl& m = *impl_;
  while (!m.invalid.empty()) {
    TForm* f = m.invalid.front();
    m.invalid.erase(m.invalid.begin());
    if (IsLive(f) && OnScreen(f)) {
      PaintNow(f);
      return true;
    }
  }
  return false;
}

bool Desktop::HasPending() const { return !impl_->invalid.empty() || !impl_->reactivate.empty(); }

void Desktop::SetRegion(TForm* f, std::unique_ptr<Region> r) {
  Impl& m = *impl_;
  if (!IsLive(f)) return;
  m.info[f].region = std::move(r);
  // ShownForm compares regions by address, and a new one could sit at the address of one already
  // freed.
  m.shownValid = false;
  if (OnScreen(f) && FormAccess::Painted(f)) {
    // The outer rectangle contains both the old and the new shape.
    TRect o = OuterRect(*this, f);
    ComposeAndPresent(*this, m, &presents_, o);
  }
}

// ---------------------------------------------------------------------------------------------
// activation

namespace {
TForm* ComputeActive(Desktop::Impl& m, const Desktop& d) {
  // The modal form opened last wins, then the main form if visible. A form that is neither does
  // not become active, and so HitActive gives it no pointer input.
  for (size_t i = m.modal.size(); i-- > 0;)
    if (m.modal[i].active) return m.modal[i].form;
  TForm* main = Application->MainForm;
  if (main && d.IsLive(main) && main->GetVisible()) return main;
  return nullptr;
}
}  // namespace

bool Desktop::InModal(const TForm* f) const {
  for (const ModalEntry& e : impl_->modal)
    if (e.form == f) return true;
  return false;
}

// Brings Screen->ActiveForm in line with ComputeActive. The old form is told at once; the new one
// at once only with sync, otherwise through the queue.
void Desktop::Retarget(bool sync) {
  Impl& m = *impl_;
  TForm* a = ComputeActive(m, *this);
  Screen->ActiveForm = a;
  if (m.notified && m.notified != a) {
    TForm* old = m.notified;
    // Cleared before the message, so that a nested call from the handler does not deactivate the
    // same form twice.
    m.notified = nullptr;
    Guarded([&] { old->Perform(CM_DEACTIVATE); });
    // The handler may have opened, closed or destroyed forms, so the choice is made again.
    a = ComputeActive(m, *this);
    Screen->ActiveForm = a;
  }
  if (a && m.notified != a) {
    if (sync) {
      m.notified = a;
      Guarded([&] { a->Perform(CM_ACTIVATE); });
    } else if (std::find(m.reactivate.begin(), m.reactivate.end(), a) == m.reactivate.end()) {
      m.reactivate.push_back(a);
    }
  }
}

bool Desktop::DeliverOneActivation() {
  Impl& m = *impl_;
  while (!m.reactivate.empty()) {
    TForm* a = m.reactivate.front();
    m.reactivate.pop_front();
    // Skips requests that time has overtaken: the form is gone, is no longer the active one, or
    // has already been told.
    if (!IsLive(a) || Screen->ActiveForm != a || m.notified == a) continue;
    if (m.notified) {
      TForm* old = m.notified;
      m.notified = nullptr;
      Guarded([&] { old->Perform(CM_DEACTIVATE); });
      // The deactivation alone counts as this call's work when its handler changed the active
      // form.
      if (!IsLive(a) || Screen->ActiveForm != a) return true;
    }
    m.notified = a;
    Guarded([&] { a->Perform(CM_ACTIVATE); });
    return true;
  }
  return false;
}

// Shows f and runs a nested message loop until it has a result, is destroyed or the application
// ends. The caller gets mrCancel if f was destroyed on the way.
int Desktop::RunModal(TForm* f) {
  Impl& m = *impl_;
  if (InModal(f)) throw Exception("The form is already shown modally");
  f->ModalResult = mrNone;
  // The control beneath would otherwise keep receiving the pointer while the modal form is open.
  CancelMouse();
  m.modal.push_back({f, false});
  FormAccess::SetInModal(f, true);
  // Takes f out of the modal list; f itself is touched only if it still lives.
  auto drop = [&] {
    m.modal.erase(std::remove_if(m.modal.begin(), m.modal.end(), [&](const ModalEntry& e) { return e.form == f; }),
                  m.modal.end());
    if (IsLive(f)) FormAccess::SetInModal(f, false);
  };
  try {
    f->Show();
  } catch (...) {
    drop();
    if (IsLive(f)) f->Hide();
    Retarget(false);
    throw;
  }
  // Only now may the form become active. The entry is searched for again, because handlers run by
  // Show may have changed the list.
  for (ModalEntry& e : m.modal)
    if (e.form == f) e.active = true;
  Retarget(true);
  RunLoop([&] { return !IsLive(f) || f->ModalResult != mrNone || Application->Terminated(); });
  if (!IsLive(f)) {
    Retarget(false);
    return mrCancel;
  }
  // The loop ended through Terminate, without a choice.
  if (f->ModalResult == mrNone) f->ModalResult = mrCancel;
  m.reactivate.erase(std::remove(m.reactivate.begin(), m.reactivate.end(), f), m.reactivate.end());
  // Cleared first, since the deactivation is sent directly below and Retarget must not send it a
  // second time.
  if (m.notified == f) m.notified = nullptr;
  Guarded([&] { f->Perform(CM_DEACTIVATE); });
  if (!IsLive(f)) {
    Retarget(false);
    return mrCancel;
  }
  // Out of the list before Hide, so that ComputeActive no longer picks f.
  drop();
  CancelMouse();
  f->Hide();
  Retarget(false);
  return f->ModalResult;
}

// ---------------------------------------------------------------------------------------------
// controls and input

void Desktop::ControlCreated(TControl* c) { impl_->controls.insert(c); }

void Desktop::ControlDestroyed(TControl* c) {
  Impl& m = *impl_;
  // Also clears hover and capture, since no later message may reach the control.
  m.controls.erase(c);
  if (m.hover == c) m.hover = nullptr;
  if (m.capture == c) m.capture = nullptr;
}

bool Desktop::IsLiveControl(const TControl* c) const { return c && impl_->controls.count(c); }

void Desktop::CancelMouse() { impl_->capture = nullptr; }

namespace {

// form stays null when the point meets no form or one that is not active. cx and cy count from the
// client origin, so cy is negative within the caption.
struct Hit {
  TForm* form = nullptr;
  bool client = false;
  int cx = 0, cy = 0;
};

// The form under an area point, when it is the active form.
Hit HitActive(Desktop& d, Desktop::Impl& m, int x, int y) {
  Hit h;
  std::vector<TForm*> z = Composer{d, m}.ZOrder([](const TForm* f) { return FormAccess::Painted(f); });
  for (size_t i = z.size(); i-- > 0;) {
    TForm* f = z[i];
    TRect o = OuterRect(d, f);
    if (!Inside(o, x, y)) continue;
    const Region* rg = m.info[f].region.get();
    if (rg && !rg->Contains(x - o.Left, y - o.Top)) continue;
    // An inactive form on top blocks the point: forms under it get nothing either.
    if (f != Screen->ActiveForm) return h;
    int cap = Bordered(f) ? Desktop::kCaptionHeight : 0;
    h.form = f;
    h.client = y >= o.Top + cap;
    h.cx = x - o.Left;
    h.cy = y - o.Top - cap;
    return h;
  }
  return h;
}

TControl* ControlAt(const Hit& h, bool allowDisabled) {
  if (!h.form || !h.client) return nullptr;
  return h.form->ControlAtPos(h.cx, h.cy, allowDisabled);
}

// Client point of the form into the control's own coordinates.
void ToControl(const TControl* c, int cx, int cy, int* x, int* y) {
  *x = cx;
  *y = cy;
  // Takes off the offset of each parent up to the form: with a control at 20 in a panel at 100,
  // client point 130 becomes 10.
  for (const TControl* p = c; p && !dynamic_cast<const TForm*>(p); p = p->GetParent()) {
    *x -= p->Left;
    *y -= p->Top;
  }
}

// The area point of the control's client origin.
void ControlOrigin(Desktop& d, const TControl* c, int* x, int* y) {
  *x = 0;
  *y = 0;
  const TControl* p = c;
  for (; p && !dynamic_cast<const TForm*>(p); p = p->GetParent()) {
    *x += p->Left;
    *y += p->Top;
  }
  // A control without a form above it gets only the sum of its parents' offsets.
  if (const TForm* f = dynamic_cast<const TForm*>(p)) {
    TRect o = OuterRect(d, f);
    *x += o.Left;
    *y += o.Top + (Bordered(f) ? Desktop::kCaptionHeight : 0);
  }
}

void Send(Desktop& d, TControl* c, unsigned msg, int cx, int cy) {
  if (!d.IsLiveControl(c)) return;
  int x, y;
  ToControl(c, cx, cy, &x, &y);
  Guarded([&] { c->Perform(msg, 0, MakeMouseLParam(x, y)); });
}

}  // namespace

void Desktop::MouseIdle() {
  Impl& m = *impl_;
  TControl* cand = nullptr;
  // Disabled controls count here, so they get enter and leave messages as well.
  if (m.pointerIn) cand = ControlAt(HitActive(*this, m, m.px, m.py), true);
  // While a control holds the capture, hover stays as it is.
  if (!m.capture && cand != m.hover) {
    TControl* old = m.hover;
    m.hover = cand;
    if (old && IsLiveControl(old)) Guarded([&] { old->Perform(CM_MOUSELEAVE); });
    // The leave handler may have destroyed the new control or moved hover on, hence the second
    // check.
    if (cand && IsLiveControl(cand) && m.hover == cand) Guarded([&] { cand->Perform(CM_MOUSEENTER); });
  }
  TControl* h = m.capture ? m.capture : m.hover;
  bool hand = h && IsLiveControl(h) && h->Enabled && h->Cursor == crHandPoint;
  // The cursor is set only on a change, and the hand is created at its first use.
  if (hand != m.handShown && impl_->window) {
    if (!m.hand) m.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_SetCursor(hand ? m.hand : SDL_GetDefaultCursor());
    m.handShown = hand;
  }
}

void Desktop::KeyEvent(int vk, bool down, bool repeat) {
  // A repeated press leaves the held state and the repeat timer alone, but its message still goes
  // out.
  if (down && !repeat) {
    SetKeyHeld(vk, true);
    StartKeyRepeat(vk);
  } else if (!down) {
    SetKeyHeld(vk, false);
    StopKeyRepeat(vk);
  }
  TForm* f = Screen->ActiveForm;
  if (!f) return;
  Guarded([&] { f->Perform(down ? WM_KEYDOWN : WM_KEYUP, vk); });
  if (!down) return;
  // These three keys get their WM_CHAR here, because the text input branch drops codes below 0x20.
  int ch = vk == VK_ESCAPE ? 27 : vk == VK_RETURN ? 13 : vk == VK_BACK ? 8 : 0;
  if (ch && IsLive(f) && Screen->ActiveForm == f) Guarded([&] { f->Perform(WM_CHAR, ch); });
}

namespace {

double EventLayerMs(uint32_t timestamp) {
  uint32_t now = SDL_GetTicks();
  // The unsigned difference stays right when SDL's counter wraps. A timestamp slightly ahead of
  // now gives a huge number, which the next line turns into 0.
  double ago = double(uint32_t(now - timestamp));
  if (ago > 60000) ago = 0;
  return NowMs() - ago * TimeScale();
}

}  // namespace

// True for input that was dealt with; false for SDL's own key repeats, unknown events and window
// events other than the pointer leaving.
bool Desktop::HandleSdlEvent(const SDL_Event& e) {
  Impl& m = *impl_;
  // Maps the centre of a window pixel back into the area: at scale 0.5, 5 becomes 5.5 / 0.5 = 11.
  auto toArea = [&](int wx, int wy, int* x, int* y) {
    double s = Scale();
    *x = int(std::floor((wx + 0.5) / s));
    *y = int(std::floor((wy + 0.5) / s));
  };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.type == SDL_KEYDOWN && e.key.repeat) return false;  // the layer repeats keys itself
      int vk = VirtualKeyFromSdl(e.key.keysym.sym);
      if (!vk) return true;
      KeyEvent(vk, e.type == SDL_KEYDOWN, false);
      return true;
    }
    case SDL_TEXTINPUT: {
      for (const char* p = e.text.text; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        // Passes on bytes from 0x20 to 0x7F only; the bytes of longer UTF-8 characters are
        // dropped.
        if (c < 0x20 || c >= 0x80) continue;
        // Asked anew for each character, since the last one's handler may have changed the active
        // form.
        TForm* f = Screen->ActiveForm;
        if (f) Guarded([&] { f->Perform(WM_CHAR, c); });
      }
      return true;
    }
    case SDL_MOUSEMOTION: {
      int x, y;
      toArea(e.motion.x, e.motion.y, &x, &y);
      m.pointerIn = true;
      m.px = x;
      m.py = y;
      if (m.capture && IsLiveControl(m.capture)) {
        int ox, oy;
        // Coordinates are relative to the capturing control and may be negative or beyond its
        // size.
        ControlOrigin(*this, m.capture, &ox, &oy);
        TControl* c = m.capture;
        Guarded([&] { c->Perform(WM_MOUSEMOVE, 0, MakeMouseLParam(x - ox, y - oy)); });
        return true;
      }
      MouseIdle();
      Hit h = HitActive(*this, m, x, y);
      if (!h.form || !h.client) return true;
      if (TControl* c = ControlAt(h, false)) {
        Send(*this, c, WM_MOUSEMOVE, h.cx, h.cy);
      } else {
        TForm* f = h.form;
        Guarded([&] { f->Perform(WM_MOUSEMOVE, 0, MakeMouseLParam(h.cx, h.cy)); });
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool leftButton = e.button.button == SDL_BUTTON_LEFT;
      if (!leftButton && e.button.button != SDL_BUTTON_RIGHT) return true;
      int x, y;
      toArea(e.button.x, e.button.y, &x, &y);
      m.pointerIn = true;
      m.px = x;
      m.py = y;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (!down && leftButton && m.capture) {
        TControl* c = m.capture;
        // Released before the message, so that a handler which opens a modal form starts without a
        // capture.
        m.capture = nullptr;
        if (IsLiveControl(c)) {
          int ox, oy;
          ControlOrigin(*this, c, &ox, &oy);
          Guarded([&] { c->Perform(WM_LBUTTONUP, 0, MakeMouseLParam(x - ox, y - oy)); });
        }
        MouseIdle();
        return true;
      }
      // Enter and leave come before the click. Their handlers may change the forms, so the hit is
      // worked out afterwards.
      MouseIdle();
      Hit h = HitActive(*this, m, x, y);
      ClickState& cs = leftButton ? m.left : m.right;
      bool dbl = false;
      if (down) {
        double t = EventLayerMs(e.button.timestamp);
        // The two presses must meet the same form, not the same control. Presses at 0, 200 and 400
        // ms give single, double, single.
        dbl = cs.valid && !cs.wasDouble && h.form && cs.form == h.form && t - cs.t <= kDoubleClickMs &&
              std::abs(x - cs.x) <= kDoubleClickSlop && std::abs(y - cs.y) <= kDoubleClickSlop;
        cs = ClickState{h.form != nullptr, t, x, y, h.form, dbl};
      }
      if (!h.form || !h.client) return true;
      unsigned msg = leftButton ? (down ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP)
                                : (down ? (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP);
      if (TControl* c = ControlAt(h, false)) {
        // Set before the message, because its handler may call CancelMouse, which has to win. The
        // right button takes no capture.
        if (down && leftButton) m.capture = c;
        Send(*this, c, msg, h.cx, h.cy);
      } else {
        TForm* f = h.form;
        Guarded([&] { f->Perform(msg, 0, MakeMouseLParam(h.cx, h.cy)); });
      }
      // The click may have moved or hidden controls, so hover and cursor are worked out again.
      if (!down) MouseIdle();
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
          if (m.window) {
            if (!m.windowSurface) FetchSurface(m);
            // An own surface still holds the composed picture, so it is copied again without
            // composing. In direct mode the window's surface already has it.
            if (!m.direct && m.own && m.windowSurface) {
              if (m.scale == 1.0)
                SDL_BlitSurface(m.own, nullptr, m.windowSurface, nullptr);
              else
                SDL_BlitScaled(m.own, nullptr, m.windowSurface, nullptr);
            }
            SDL_UpdateWindowSurface(m.window);
          }
          return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // SDL makes the old surface invalid when the size changes, so a new one is fetched and
          // the whole area composed.
          m.windowSurface = nullptr;
          FetchSurface(m);
          ComposeAndPresent(*this, m, &presents_, TRect{0, 0, AreaWidth(), AreaHeight()});
          return false;
        case SDL_WINDOWEVENT_LEAVE:
          m.pointerIn = false;
          MouseIdle();
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// pixels and tests

TColor Desktop::WindowPixel(int x, int y) {
  Impl& m = *impl_;
  SDL_Surface* t = Target(m);
  // Reads the composed surface in area coordinates, so scaling plays no part. A point outside
  // gives clNone.
  if (!t || x < 0 || y < 0 || x >= t->w || y >= t->h) return clNone;
  uint32_t v = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(t->pixels) + size_t(y) * t->pitch)[x];
  return RGB(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
}

void Desktop::ResetForTests() {
  // Forms and controls stay registered; only input, activation, modal and paint state is cleared,
  // without sending messages.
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
  if (Target(m)) ComposeAndPresent(*this, m, &presents_, TRect{0, 0, AreaWidth(), AreaHeight()});
}

}  // namespace platform::backend
