/*
 * Turns a string and a TFont into blended pixels in two passes. LayoutText resolves the font,
 * splits and wraps the text and measures the lines; DrawText and DrawText32 take that layout and
 * blend a cached picture of each line through a per-pixel callback. Both passes resolve the font
 * anew, so they need the same TFont, or the measured widths no longer fit the glyphs drawn. Open
 * fonts, file lookups and line pictures sit in process-wide tables without a lock, so calls must
 * not overlap between threads.
 */
#include "platform/backend/text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/backend/loop.h"

namespace platform::backend {
namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Works byte by byte; the cast keeps bytes above 127 from reaching tolower as negative values,
// which is undefined.
std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The Windows fonts the program names have no file here: DejaVu Sans stands for them.
bool StandsForDejaVu(const std::string& name) {
  // Entries must be lower case, because the name is lowered before the comparison.
  static const char* const kNames[] = {"",        "ms sans serif", "ms shell dlg", "ms shell dlg 2",
                                       "tahoma",  "arial",         "verdana",      "segoe ui",
                                       "system",  "microsoft sans serif", "sans serif", "sans"};
  std::string n = Lower(name);
  for (const char* k : kNames)
    if (n == k) return true;
  return false;
}

bool FileReadable(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// Gives the file of the nearest match, not an exact one: an unknown family yields some other
// font's path. The result is empty when fontconfig does not start or finds nothing.
std::string Fontconfig(const std::string& family, bool bold) {
  static bool ok = FcInit();
  if (!ok) return {};
  std::string result;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // FcFontMatch expects a pattern that has been through both substitutions.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult res;
  FcPattern* match = FcFontMatch(nullptr, pattern, &res);
  if (match) {
    // The string belongs to match, so it is copied into result before match is destroyed.
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      result = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return result;
}

// The size is part of the key because a TTF_Font is opened at one size.
struct FontKey {
  std::string file;
  int px;
  bool operator<(const FontKey& o) const { return std::tie(file, px) < std::tie(o.file, o.px); }
};

// Tries once per process; after a failure the message is not repeated and OpenFont keeps returning
// null.
bool EnsureTtf() {
  static bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    std::fprintf(stderr, "brisko: no text rendering (%s)\n", TTF_GetError());
    return false;
  }();
  return ok;
}

TTF_Font* OpenFont(const std::string& file, int px) {
  // Open fonts are kept for the life of the process (never destroyed, so that text drawn from
  // exit handlers still finds them).
  static auto& fonts = *new std::map<FontKey, TTF_Font*>;
  if (!EnsureTtf()) return nullptr;
  // Clamped before the key is built, so sizes 0 and -5 share the entry for 1.
  px = std::clamp(px, 1, 1000);
  FontKey key{file, px};
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file.c_str(), px);
  if (!f && file != kDejaVu) f = TTF_OpenFont(kDejaVu, px);
  // Stored under the requested file even when the fallback was opened, and stored when null, so a
  // font that fails is not tried again.
  fonts[key] = f;
  return f;
}

struct ResolvedFont {
  TTF_Font* font = nullptr;
  bool synthBold = false;
};

// A negative height is the character height in pixels and is used as it is; a positive one is
// scaled down from the cell height; zero gives 11 pixels.
ResolvedFont Resolve(const TFont& font) {
  ResolvedFont r;
  std::string file = FontFileFor(font.Name.str(), font.Bold);
  int height = font.GetHeight();
  int px;
  if (height < 0) {
    px = -height;
  } else if (height > 0) {
    // A cell height: the character height is the part of it the font's em takes.
    TTF_Font* ref = OpenFont(file, 100);
    // At size 100 the cell height reads as a percentage. With a cell of 116, a height of 29 gives
    // 29 * 100 / 116 = 25 pixels.
    int cell = ref ? TTF_FontHeight(ref) : 116;
    px = std::max(1, int(std::lround(height * 100.0 / std::max(1, cell))));
  } else {
    px = 11;
  }
  r.font = OpenFont(file, px);
  // The match for a bold request may be a regular face. Bold is synthesised only when the face's
  // style name lacks "bold", as a real bold face would otherwise be thickened twice; a face
  // without a style name counts as regular.
  if (r.font && font.Bold && !(TTF_GetFontStyle(r.font) & TTF_STYLE_BOLD)) {
    const char* style = TTF_FontFaceStyleName(r.font);
    std::string s = style ? Lower(style) : std::string();
    r.synthBold = s.find("bold") == std::string::npos;
  }
  return r;
}

// The TTF_Font is shared by everyone using the same file and size, so the bold style is set only
// for the measurement and then taken back. It must match the style used for rendering.
int TextWidth(const ResolvedFont& f, const std::string& s) {
  if (!f.font || s.empty()) return 0;
  int w = 0, h = 0;
  if (f.synthBold) TTF_SetFontStyle(f.font, TTF_STYLE_BOLD);
  TTF_SizeUTF8(f.font, s.c_str(), &w, &h);
  if (f.synthBold) TTF_SetFontStyle(f.font, TTF_STYLE_NORMAL);
  return w;
}

// Rendered lines, kept for the next paint.
struct RenderKey {
  // The address can identify the font because OpenFont never closes one, so it is not reused for
  // another.
  TTF_Font* font;
  bool bold;
  std::string text;
  bool operator==(const RenderKey& o) const { return font == o.font && bold == o.bold && text == o.text; }
};
struct RenderKeyHash {
  size_t operator()(const RenderKey& k) const {
    return std::hash<std::string>()(k.text) ^ (std::hash<const void*>()(k.font) * 31u) ^ (k.bold ? 7u : 0u);
  }
};

// Keeps at most 512 lines, most recently used first; index_ holds iterators into order_. The cache
// owns the surfaces: a caller must not free one, nor keep it across a later Get, which may evict
// it.
class RenderCache {
public:
  ~RenderCache() {
    for (auto& e : order_) SDL_FreeSurface(e.second);
  }
  // An 8-bit coverage picture of the line (pixels 0..255), or null.
  SDL_Surface* Get(const ResolvedFont& f, const std::string& text) {
    RenderKey key{f.font, f.synthBold, text};
    auto it = index_.find(key);
    if (it != index_.end()) {
      // splice moves the node without invalidating the iterator that index_ holds.
      order_.splice(order_.begin(), order_, it->second);
      return it->second->second;
    }
    if (f.synthBold) TTF_SetFontStyle(f.font, TTF_STYLE_BOLD);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f.font, text.c_str(), white);
    if (f.synthBold) TTF_SetFontStyle(f.font, TTF_STYLE_NORMAL);
    // The fixed format puts the coverage in the top byte of each pixel, where DrawLines reads it.
    SDL_Surface* argb = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    // A null picture is stored as well, so a line that cannot be rendered is not attempted at each
    // paint.
    order_.emplace_front(key, argb);
    index_[key] = order_.begin();
    while (order_.size() > 512) {
      SDL_FreeSurface(order_.back().second);
      // The index entry goes before pop_back, since its key is read from the node being dropped.
      index_.erase(order_.back().first);
      order_.pop_back();
    }
    return argb;
  }

private:
  std::list<std::pair<RenderKey, SDL_Surface*>> order_;
  std::unordered_map<RenderKey, std::list<std::pair<RenderKey, SDL_Surface*>>::iterator, RenderKeyHash> index_;
};

RenderCache& Cache() {
  static RenderCache c;
  return c;
}

// A lone "\r" ends a line too. "a\r\nb\rc" gives three lines, "a\n" gives "a" and an empty one,
// and an empty text gives one empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (c == '\n' || c == '\r') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// Fills lines greedily, measuring the whole trial line each time. Double spaces survive as empty
// words: "a  b" splits into "a", "" and "b" and joins back unchanged. One space at the very end is
// lost.
void WrapParagraph(const ResolvedFont& f, const std::string& para, int width, std::vector<std::string>* out) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < para.size()) {
    size_t j = para.find(' ', i);
    if (j == std::string::npos) j = para.size();
    words.push_back(para.substr(i, j - i));
    i = j + 1;
  }
  // Only an empty paragraph has no words; it still takes up a line.
  if (words.empty()) {
    out->push_back("");
    return;
  }
  std::string line;
  // Needed beside line, because a leading space makes the first word empty.
  bool started = false;
  for (const std::string& w : words) {
    if (!started) {
      line = w;
      started = true;
      continue;
    }
    std::string trial = line + " " + w;
    if (TextWidth(f, trial) <= width) {
      line = trial;
    } else {
      out->push_back(line);
      line = w;
    }
  }
  out->push_back(line);
}

// Calls plot with the position and coverage (1 to 255) of each inked pixel. Nothing is clipped
// here, so plot must check the bounds itself before it writes.
template <class Plot>
void DrawLines(const TextLayout& layout, const TFont& font, int x, int y, int width, TAlignment alignment,
               Plot plot) {
  ResolvedFont f = Resolve(font);
  if (!f.font) return;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const std::string& line = layout.lines[i];
    if (line.empty()) continue;
    SDL_Surface* s = Cache().Get(f, line);
    if (!s) continue;
    int lw = layout.widths[i];
    int lx = x;
    // With width 100, a line of 40 starts 30 to the right of x; a line of 140 starts 20 to the
    // left and overhangs both sides.
    if (alignment == taCenter) lx = x + (width - lw) / 2;
    if (alignment == taRightJustify) lx = x + width - lw;
    int ly = y + int(i) * layout.lineHeight;
    for (int row = 0; row < s->h; ++row) {
      // The surface's pitch is in bytes, so the row offset is added before the cast to 32-bit
      // pixels.
      const uint32_t* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + row * s->pitch);
      for (int col = 0; col < s->w; ++col) {
        // Lines are rendered in white, so only the alpha counts; plot supplies the colour, and one
        // cached picture serves every colour.
        uint32_t a = src[col] >> 24;
        if (a) plot(lx + col, ly + row, a);
      }
    }
  }
}

}  // namespace

std::string FontFileFor(const std::string& name, bool bold) {
  static std::map<std::pair<std::string, bool>, std::string> files;
  auto key = std::make_pair(name, bold);
  auto it = files.find(key);
  if (it != files.end()) return it->second;
  std::string file;
  if (StandsForDejaVu(name)) {
    file = Fontconfig("DejaVu Sans", bold);
    // The nearest match may be another family when DejaVu is unknown to fontconfig, hence the
    // check of the path.
    if (file.empty() || Lower(file).find("dejavu") == std::string::npos) file = bold ? kDejaVuBold : kDejaVu;
  } else {
    file = Fontconfig(name, bold);
  }
  // The regular DejaVu path is the last resort and is returned even if unreadable; OpenFont then
  // gives null and no text is drawn.
  if (file.empty() || !FileReadable(file)) file = bold && FileReadable(kDejaVuBold) ? kDejaVuBold : kDejaVu;
  files[key] = file;
  return file;
}

TextLayout LayoutText(const std::string& text, const TFont& font, int wrapWidth) {
  TextLayout layout;
  ResolvedFont f = Resolve(font);
  std::string t = text.empty() ? std::string(" ") : text;
  for (const std::string& para : SplitLines(t)) {
    if (wrapWidth > 0)
      WrapParagraph(f, para, wrapWidth, &layout.lines);
    else
      layout.lines.push_back(para);
  }
  // Without a font the lines are still filled in, but every measure is 0.
  layout.lineHeight = f.font ? TTF_FontHeight(f.font) : 0;
  for (const std::string& line : layout.lines) {
    int w = TextWidth(f, line);
    // Keeps widths parallel to lines; DrawLines indexes both with the same i.
    layout.widths.push_back(w);
    layout.width = std::max(layout.width, w);
  }
  layout.height = layout.lineHeight * int(layout.lines.size());
  return layout;
}

void DrawText(TBitmap* dst, const TextLayout& layout, const TFont& font, int x, int y, int width,
              TAlignment alignment, const TRect& clip) {
  if (!dst) return;
  // Cutting the clip to the bitmap is what keeps the writes below inside its scan lines.
  TRect c{std::max(clip.Left, 0), std::max(clip.Top, 0), std::min(clip.Right, dst->Width()),
          std::min(clip.Bottom, dst->Height())};
  if (c.Left >= c.Right || c.Top >= c.Bottom) return;
  uint32_t color = font.Color;
  // A TColor holds red in its low byte, while the bitmap stores blue first.
  int cr = int(color & 0xFF), cg = int((color >> 8) & 0xFF), cb = int((color >> 16) & 0xFF);
  DrawLines(layout, font, x, y, width, alignment, [&](int px, int py, uint32_t a) {
    if (px < c.Left || px >= c.Right || py < c.Top || py >= c.Bottom) return;
    uint8_t* p = dst->ScanLine(py) + 3 * px;
    int ia = int(a);
    // Signed arithmetic, as the difference may be negative. From 100 towards 200 at coverage 128:
    // (100 * 128 + 127) / 255 = 50, giving 150.
    p[0] = uint8_t(p[0] + ((cb - p[0]) * ia + 127) / 255);
    p[1] = uint8_t(p[1] + ((cg - p[1]) * ia + 127) / 255);
    p[2] = uint8_t(p[2] + ((cr - p[2]) * ia + 127) / 255);
  });
}

void DrawText32(uint32_t* pixels, int pitch, int w, int h, const TextLayout& layout, const TFont& font, int x,
                int y) {
  uint32_t color = font.Color;
  int cr = int(color & 0xFF), cg = int((color >> 8) & 0xFF), cb = int((color >> 16) & 0xFF);
  DrawLines(layout, font, x, y, w, taLeftJustify, [&](int px, int py, uint32_t a) {
    if (px < 0 || px >= w || py < 0 || py >= h) return;
    uint32_t& d = pixels[py * pitch + px];
    int dr = int((d >> 16) & 0xFF), dg = int((d >> 8) & 0xFF), db = int(d & 0xFF);
    int ia = int(a);
    dr += ((cr - dr) * ia + 127) / 255;
    dg += ((cg - dg) * ia + 127) / 255;
    db += ((cb - db) * ia + 127) / 255;
    // The top byte is written as 0, whatever it held before.
    d = (uint32_t(dr) << 16) | (uint32_t(dg) << 8) | uint32_t(db);
  });
}

}  // namespace platform::backend
