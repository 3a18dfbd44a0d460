// Text for labels and caption bars: fonts through fontconfig, SDL2_ttf for the glyphs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/controls.h"
#include "platform/vcl/graphics.h"

namespace platform::backend {

struct TextLayout {
  std::vector<std::string> lines;
  std::vector<int> widths;
  int lineHeight = 0;
  int width = 0;   // the widest line
  int height = 0;  // lines x lineHeight
};

// Breaks at "\n" ("\r\n"); with wrapWidth > 0 also at spaces so that lines stay within it
// (a single word that is wider stays whole). An empty text measures as one space.
TextLayout LayoutText(const std::string& text, const TFont& font, int wrapWidth);

// Draws the lines with their tops from y, each aligned within [x, x + width), in the font's
// colour, blended over dst, clipped to clip.
void DrawText(TBitmap* dst, const TextLayout& layout, const TFont& font, int x, int y, int width,
              TAlignment alignment, const TRect& clip);

// The same into 32-bit pixels 0x00RRGGBB (w x h, pitch in pixels).
void DrawText32(uint32_t* pixels, int pitch, int w, int h, const TextLayout& layout, const TFont& font,
                int x, int y);

// The font file a name stands for (for tests).
std::string FontFileFor(const std::string& name, bool bold);

}  // namespace platform::backend
