#include "exercises/_schemat15.h"

namespace {

CSzukanieRules LetterRules() {
  CSzukanieRules r;
  // Less kept free at the right and bottom; right of and below an earlier letter only one
  // vehicle size.
  r.placement.margin = 100;
  r.placement.factorAfter = 1.0;
  r.greenFrame = false;
  r.hideFrame = true;
  r.fadeFrameRects = false;
  return r;
}

}  // namespace

CSchemat15::CSchemat15(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                       CWybor settings, CExerciseOwner* owner)
    : CSzukanie(display, background, scene, vehicle, settings, owner, LetterRules()) {
  identifier = "S15";
  Build();
}

std::unique_ptr<CLitCyf> CSchemat15::MakeObject(int index, int x, int y, bool takeable) {
  TWinControl* parent = owner ? owner->ExerciseParent() : nullptr;
  if (index == 0)
    return std::make_unique<CLitCyf>(x, y, display, background, scene,
                                     SymbolName(kSound) + "_red", kSound, takeable, true, parent);
  int code = kSound;
  if (index < FirstTarget()) {
    // Every mask holds sounds other than sz, so this ends; a mask outside 1..7 fails in the draw.
    do {
      code = RandomPhoneme(false);
    } while (code == kSound || SameSound(code, kSound));
  }
  return std::make_unique<CLitCyf>(x, y, display, background, scene, SymbolName(code), code,
                                   takeable, true, parent);
}

bool CSchemat15::IsRight(int i) const {
  const CLitCyf* o = objects.at(std::size_t(i)).get();
  return o->active && o->Visible && o->code == Model()->code;
}
