// The compositor: the forms' pictures, caption bars and rounded regions into the window's
// surface in z-order, and the record of what the window shows, so that a repaint which wrote a
// few rows of one form composes only those rows.
#include <cmath>
#include <cstring>

#include "platform/backend/desktop_internal.h"
#include "platform/backend/text.h"

namespace platform::backend {
namespace {

constexpr uint32_t kCaptionColour = 0x0A246A;  // 0x00RRGGBB

// Disjoint or merely touching rectangles give the plain TRect{}, not an inverted one.
TRect Intersect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
  if (r.Left >= r.Right || r.Top >= r.Bottom) return TRect{};
  return r;
}

bool Empty(const TRect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }

// The bounding box of both. An empty side is skipped, since a TRect{} would otherwise stretch the
// box to the area's origin.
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

}  // namespace

// The corners are quarter ellipses with diameters w and h, capped at the region's own size. A row
// is measured at its pixel centres: for 0,0,100,100 with w = h = 20, row 0 has dy = -0.95 and dx =
// 3.12, which gives [7, 93), while row 50 gives [0, 100). For a row outside the region left and
// right are not written, so test the result first.
bool Region::Span(int y, int* left, int* right) const {
  int X2 = std::max(x1, x2), Y2 = std::max(y1, y2);
  if (y < y1 || y >= Y2) return false;
  double rx = std::min(double(w), double(X2 - x1)) / 2.0;
  double ry = std::min(double(h), double(Y2 - y1)) / 2.0;
  int l = x1, r = X2;
  if (rx > 0 && ry > 0) {
    double py = y + 0.5;
    double cy = py < y1 + ry ? y1 + ry : (py > Y2 - ry ? Y2 - ry : py);
    double dy = (py - cy) / ry;
    double dx = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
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

namespace {

// Borrows the desktop and its state for one composition; it holds nothing of its own.
struct Composer {
  Desktop& d;
  Desktop::Impl& m;

  // The bar is kept in the form's info and drawn again when its width or text changes. Its rows
  // are exactly width pixels long with no padding, which BlitForm relies on when it indexes them
  // by the outer width.
  void RenderCaption(TForm* f, FormInfo& fi, int width) {
    std::string text = f->Caption.str();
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

  // Draws the part of one form that lies in r, row by row: caption, then picture, then the form's
  // colour where the picture is too small. Pixels outside a region are skipped and keep what was
  // drawn below, so forms must be drawn bottom to top. r must already lie within the surface.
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
        if (!rg->Span(y - o.Top, &sl, &sr)) continue;
        l = std::max(l, o.Left + sl);
        rr = std::min(rr, o.Left + sr);
        if (l >= rr) continue;
      }
      uint32_t* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(t->pixels) + size_t(y) * t->pitch) + l;
      if (y < clientTop) {
        const uint32_t* src = fi.captionPixels.data() + size_t(y - o.Top) * o.Width() + (l - o.Left);
        std::memcpy(dst, src, size_t(rr - l) * 4);
        continue;
      }
      int sy = y - clientTop;
      int n = 0;
      if (sy < pic->Height()) {
        int sx = l - o.Left;
        // The picture may end before the row does, or even before l, which the clamp turns into 0.
        // With a form at 50 that is 300 wide and a picture 200 wide, n is 200 and the last 100
        // pixels are filled.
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
    std::vector<TForm*> z = ZOrder(m, [](const TForm* f) { return FormPainted(f); });
    size_t start = 0;
    bool covered = false;
    // Searches from the top for a form without a region that hides all of r. Everything below it,
    // and the background, can then be left out. A form with a region doesn't qualify, as its
    // corners let lower forms through.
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
    // The generation tells whether a picture's pixels changed; SameState compares it separately
    // from the rest.
    std::vector<ShownForm> v;
    for (TForm* f : ZOrder(m, [](const TForm* f) { return FormPainted(f); })) {
      const TBitmap* pic = f->Canvas->Bitmap();
      bool bordered = Bordered(f);
      v.push_back(ShownForm{f, OuterRect(d, f), bordered ? Desktop::kCaptionHeight : 0,
                            bordered ? f->Caption.str() : std::string(), f->Color, m.info[f].region.get(),
                            pic->Identity(), pic->Width(), pic->Height(), pic->Generation()});
    }
    return v;
  }

  static bool FormPainted(const TForm* f) { return FormAccess::Painted(f); }
};

bool SameState(const std::vector<ShownForm>& a, const std::vector<ShownForm>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!a[i].SameBut(b[i]) || a[i].generation != b[i].generation) return false;
  return true;
}

}  // namespace

void ComposeAndPresent(Desktop& d, Desktop::Impl& m, int* presents, TRect r) {
  const TRect all{0, 0, d.AreaWidth(), d.AreaHeight()};
  r = Intersect(r, all);
  if (Empty(r)) return;
  Composer c{d, m};
  // Target comes before the two reads below, because creating the surface raises the count and
  // clears shownValid.
  SDL_Surface* t = Target(m);
  const unsigned surfaces = m.surfaces;
  const bool wasValid = m.shownValid;
  c.Compose(r);
  Present(m, presents, r);
  // Present may have fetched a new window surface after the forms were composed into the previous
  // one, so nothing can be claimed about what the window shows.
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

// Returns false, having drawn nothing, when more than the picture of f may have changed; the
// caller must then compose in another way. This needs a valid record, the same forms in the same
// state, and unchanged pictures in all forms but f.
bool ComposeChangedRows(Desktop& d, Desktop::Impl& m, int* presents, TForm* f) {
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
  if (at == now.size()) return false;

  const TBitmap* pic = f->Canvas->Bitmap();
  // Rows written since the window last showed f have a higher generation. The band runs from the
  // first to the last of them, including unchanged rows between: rows 10 and 40 give y0 = 10 and
  // y1 = 41, which for a form at top 100 with a 24-pixel caption is 134 to 165 in the area.
  const uint64_t since = m.shown[at].generation;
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
    // Clipped to the form as well, since its picture may be taller than the form.
    band = Intersect(Intersect(TRect{o.Left, top + y0, o.Right, top + y1}, o),
                     TRect{0, 0, d.AreaWidth(), d.AreaHeight()});
  }
  m.info[f].lastRect = o;
  if (!Empty(band)) c.Compose(band);
  // Also called with an empty band, so the paint is counted and the title stays current.
  Present(m, presents, band);
  m.shownValid = surfaces == m.surfaces;
  if (m.shownValid) m.shown = std::move(now);
  return true;
}

// Covers both where the form was last composed and where it is now, so a moved or hidden form
// uncovers what lies beneath. A form that isn't painted has an empty present rectangle, and if
// both are empty nothing is presented.
void ComposeForm(Desktop& d, Desktop::Impl& m, int* presents, TForm* f) {
  FormInfo& fi = m.info[f];
  TRect now = OnScreen(f) && FormAccess::Painted(f) ? OuterRect(d, f) : TRect{};
  TRect r = Union(fi.lastRect, now);
  fi.lastRect = now;
  ComposeAndPresent(d, m, presents, r);
}

}  // namespace platform::backend
