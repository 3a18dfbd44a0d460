// Input routing: SDL events to the active form and the control under the pointer (hover,
// capture, clicks and double clicks, the hand cursor), keys to the active form, the window's own
// events, and the translation between SDL keys and virtual-key codes.
#include <cmath>
#include <cstdlib>

#include "platform/backend/desktop_internal.h"
#include "platform/backend/loop.h"
#include "platform/win/clock.h"
#include "platform/win/input.h"

namespace platform::backend {
namespace {

// Turns SDL events into the messages that forms and controls handle. A mouse position is converted
// to area coordinates, HitActive looks for the active form there, and the message goes to the
// control under the point or else to the form. While a control holds the capture, moves and the
// left release go to it wherever the pointer is. Handlers can destroy forms and controls, so
// stored control pointers are checked against the live set before a message is sent. Keys and text
// go to the active form.
constexpr double kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 2;  // pixels either way

// Right and bottom edges are outside: with Left 10 and Right 20, x from 10 to 19 is in, so
// rectangles that touch never share a point.
bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

}  // namespace

void Desktop::ControlCreated(TControl* c) { impl_->controls.insert(c); }

void Desktop::ControlDestroyed(TControl* c) {
  Impl& m = *impl_;
  m.controls.erase(c);
  if (m.hover == c) m.hover = nullptr;
  if (m.capture == c) m.capture = nullptr;
}

bool Desktop::IsLiveControl(const TControl* c) const { return c && impl_->controls.count(c); }

void Desktop::CancelMouse() { impl_->capture = nullptr; }

namespace {

// A null form means the active form was not hit. With a form but client false, the point is on the
// caption bar and cy is negative.
struct Hit {
  TForm* form = nullptr;
  bool client = false;
  int cx = 0, cy = 0;
};

// The form under an area point, when it is the active form.
Hit HitActive(Desktop& d, Desktop::Impl& m, int x, int y) {
  Hit h;
  std::vector<TForm*> z = ZOrder(m, [](const TForm* f) { return FormAccess::Painted(f); });
  // Walks from the top of the z-order down, so the first form that contains the point decides.
  for (size_t i = z.size(); i-- > 0;) {
    TForm* f = z[i];
    TRect o = OuterRect(d, f);
    if (!Inside(o, x, y)) continue;
    const Region* rg = m.info[f].region.get();
    // A point cut away by the region falls through to the form beneath.
    if (rg && !rg->Contains(x - o.Left, y - o.Top)) continue;
    // Another form on top swallows the point: the empty hit keeps the mouse from reaching the
    // active form through it.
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
  // Stops at the form, whose own place is not part of client coordinates. For a control at 10,5 in
  // a panel at 30,40, the client point 50,60 becomes 10,15.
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

// The loop also calls this when it has nothing to handle, so hover and cursor follow forms and
// controls that change under a still pointer.
void Desktop::MouseIdle() {
  Impl& m = *impl_;
  TControl* cand = nullptr;
  // Disabled controls are allowed here and can become the hover control; the hand cursor below
  // still requires Enabled.
  if (m.pointerIn) cand = ControlAt(HitActive(*this, m, m.px, m.py), true);
  // Hover stays as it is while a control holds the capture, and catches up once the capture ends.
  if (!m.capture && cand != m.hover) {
    TControl* old = m.hover;
    m.hover = cand;
    if (old && IsLiveControl(old)) Guarded([&] { old->Perform(CM_MOUSELEAVE); });
    // The leave handler may have destroyed the new control or changed the hover, so both are
    // checked again.
    if (cand && IsLiveControl(cand) && m.hover == cand) Guarded([&] { cand->Perform(CM_MOUSEENTER); });
  }
  TControl* h = m.capture ? m.capture : m.hover;
  bool hand = h && IsLiveControl(h) && h->Enabled && h->Cursor == crHandPoint;
  if (hand != m.handShown && impl_->window) {
    if (!m.hand) m.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_SetCursor(hand ? m.hand : SDL_GetDefaultCursor());
    m.handShown = hand;
  }
}

// The loop calls this with repeat set for its own key repeats; those send messages but leave the
// held state and the repeat timer alone.
void Desktop::KeyEvent(int vk, bool down, bool repeat) {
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
  // These keys get their character here, since the text input case drops codes below 0x20.
  int ch = vk == VK_ESCAPE ? 27 : vk == VK_RETURN ? 13 : vk == VK_BACK ? 8 : 0;
  // Sent only if the same form is still active, so a Return whose key-down changes the active form
  // types nothing into the next one.
  if (ch && IsLive(f) && Screen->ActiveForm == f) Guarded([&] { f->Perform(WM_CHAR, ch); });
}

namespace {

double EventLayerMs(uint32_t timestamp) {
  uint32_t now = SDL_GetTicks();
  // Unsigned subtraction survives the wrap of the tick counter: now 5 and timestamp 0xFFFFFFFB
  // give 10 ms.
  double ago = double(uint32_t(now - timestamp));
  // A timestamp slightly ahead of now wraps to a huge age; it and anything older than a minute
  // count as just happened.
  if (ago > 60000) ago = 0;
  return NowMs() - ago * TimeScale();
}

}  // namespace

// True makes the loop count the event as handled and end its step; false lets it go straight on to
// the next event.
bool Desktop::HandleSdlEvent(const SDL_Event& e) {
  Impl& m = *impl_;
  auto toArea = [&](int wx, int wy, int* x, int* y) {
    // Maps the centre of the window pixel: at scale 2, pixel 5 gives 5.5 / 2 = 2.75, so area pixel
    // 2.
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
        if (c < 0x20 || c >= 0x80) continue;
        // Read again for each character, because the handler of the previous one may have changed
        // the active form.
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
        ControlOrigin(*this, m.capture, &ox, &oy);
        TControl* c = m.capture;
        Guarded([&] { c->Perform(WM_MOUSEMOVE, 0, MakeMouseLParam(x - ox, y - oy)); });
        return true;
      }
      MouseIdle();
      // Looked up after MouseIdle, whose enter and leave handlers may have moved or closed forms.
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
        // Released before the message goes out, so the handler already runs without capture and
        // can start a modal loop.
        m.capture = nullptr;
        if (IsLiveControl(c)) {
          int ox, oy;
          ControlOrigin(*this, c, &ox, &oy);
          Guarded([&] { c->Perform(WM_LBUTTONUP, 0, MakeMouseLParam(x - ox, y - oy)); });
        }
        MouseIdle();
        return true;
      }
      MouseIdle();
      Hit h = HitActive(*this, m, x, y);
      ClickState& cs = leftButton ? m.left : m.right;
      bool dbl = false;
      if (down) {
        double t = EventLayerMs(e.button.timestamp);
        // A press that completed a double click cannot begin another: presses at 0, 200 and 400 ms
        // on one spot are single, double, single.
        dbl = cs.valid && !cs.wasDouble && h.form && cs.form == h.form && t - cs.t <= kDoubleClickMs &&
              std::abs(x - cs.x) <= kDoubleClickSlop && std::abs(y - cs.y) <= kDoubleClickSlop;
        cs = ClickState{h.form != nullptr, t, x, y, h.form, dbl};
      }
      if (!h.form || !h.client) return true;
      unsigned msg = leftButton ? (down ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP)
                                : (down ? (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP);
      if (TControl* c = ControlAt(h, false)) {
        // Set before the press is sent, so a handler that opens a modal form can cancel it through
        // CancelMouse.
        if (down && leftButton) m.capture = c;
        Send(*this, c, msg, h.cx, h.cy);
      } else {
        TForm* f = h.form;
        Guarded([&] { f->Perform(msg, 0, MakeMouseLParam(h.cx, h.cy)); });
      }
      if (!down) MouseIdle();
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
          if (m.window) {
            if (!m.windowSurface) FetchSurface(m);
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
          // SDL invalidates the window surface when the size changes, so the old pointer must go
          // before a new one is fetched.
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
// keys

namespace {
struct KeyPair {
  int sdl;
  int vk;
};
// The reverse lookup takes the first match, so order matters: VK_RETURN gives the main Return key,
// not the keypad one, and VK_SHIFT the left Shift.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},  {SDLK_TAB, VK_TAB},        {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE},  {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},    {SDLK_PAGEDOWN, VK_NEXT},  {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},       {SDLK_LEFT, VK_LEFT},      {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},     {SDLK_DOWN, VK_DOWN},      {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_SHIFT},    {SDLK_RSHIFT, VK_SHIFT},   {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},   {SDLK_LALT, VK_MENU},      {SDLK_RALT, VK_MENU},
};
}  // namespace

// Letters map to upper case codes whatever the shift state, since SDL key codes are lower case:
// SDLK_c gives 'C'. Zero means no mapping.
int VirtualKeyFromSdl(int key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  for (const KeyPair& k : kKeys)
    if (k.sdl == key) return k.vk;
  return 0;
}

int SdlKeyFromVirtualKey(int vk) {
  if (vk >= 'A' && vk <= 'Z') return SDLK_a + (vk - 'A');
  if (vk >= '0' && vk <= '9') return SDLK_0 + (vk - '0');
  if (vk >= VK_F1 && vk < VK_F1 + 12) return SDLK_F1 + (vk - VK_F1);
  for (const KeyPair& k : kKeys)
    if (k.vk == vk) return k.sdl;
  return SDLK_UNKNOWN;
}

}  // namespace platform::backend
