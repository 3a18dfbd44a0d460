/*
 * Sums the exercise slots afresh on each call, so no total is stored, and paints the points from
 * digit pictures. Those pictures are the only state kept between calls; the slots and the canvas
 * are borrowed and must outlive this object's use of them.
 */
#include "_cwynik.h"

#include <string>

#include "_cblad.h"
#include "exercises/_cstat.h"
#include "_ekran.h"
#include "exercises/_superschemat.h"
#include "platform/vcl/graphics.h"

CWynik::CWynik(const std::vector<std::unique_ptr<CSuperSchemat>>* slots, TCanvas* display)
    : slots(slots), display(display) {}

// Defined here because destroying the digit pictures needs the complete TBitmap, which the header
// only forward-declares.
CWynik::~CWynik() = default;

uint16_t CWynik::Points() const {
  uint16_t points = 0;
  // Four tries with one abandoned and the current one unsolved give 4 - 1 - 1 = 2.
  for (const auto& e : *slots)
    if (e) points = uint16_t(points + e->Stat().TryCount() - e->Stat().Abandoned() - (e->Solved() ? 0 : 1));
  return points;
}

uint32_t CWynik::Unsolved() const {
  uint32_t n = 0;
  for (const auto& e : *slots)
    if (e) n += uint32_t(e->Stat().Abandoned() + (e->Solved() ? 0 : 1));
  return n;
}

uint32_t CWynik::HintsUsed() const {
  uint32_t n = 0;
  for (const auto& e : *slots)
    if (e) n += uint32_t(e->Stat().SumHints());
  return n;
}

uint16_t CWynik::NotStarted() const {
  uint16_t n = 0;
  for (const auto& e : *slots)
    if (!e) ++n;
  return n;
}

// The index is unchecked, so d must be 0 to 9.
TBitmap* CWynik::Digit(int d) {
  if (!digits[d]) {
    auto bmp = std::make_unique<TBitmap>();
    AnsiString name = AnsiString("Data\\Res\\Wyncyf\\") + IntToStr(d) + (SmallPictureSet() ? "_s.xbi" : "_b.xbi");
    try {
      bmp->LoadFromFile(name);
    } catch (...) {
      LogFailureCause("score digit");
      throw CBlad(1, kMissingDataText);
    }
    // Stored only after a successful load, so a failed digit is tried again next time.
    digits[d] = std::move(bmp);
  }
  return digits[d].get();
}

void CWynik::DrawScore() {
  std::string text = std::to_string(Points());
  // 105 becomes "05", keeping its leading zero.
  if (text.size() > 2) text = text.substr(text.size() - 2);
  const float cx = 978 * ScreenScale;  // the middle of the score button
  const float cy = 438 * ScreenScale;
  display->CopyMode = SRCCOPY;
  auto draw = [&](TBitmap* b, int left) { display->Draw(left, int(cy - b->Height() / 2), b); };
  if (text.size() == 1) {
    TBitmap* b = Digit(text[0] - '0');
    draw(b, int(cx - b->Width() / 2));
  } else {
    TBitmap* units = Digit(text[1] - '0');
    TBitmap* tens = Digit(text[0] - '0');
    draw(units, int(cx - 2 * ScreenScale));
    draw(tens, int(cx - tens->Width()));  // drawn last: covers the units' first columns
  }
}
