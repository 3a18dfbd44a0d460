#include "exercises/_cliczby.h"

#include "widgets/_losowanie.h"

namespace {
// A draw below n that is not 0.
int DrawNotZero(int n) {
  int r = 0;
  while (r == 0) r = random(n);
  return r;
}
}  // namespace

CSzukanieLiczb::CSzukanieLiczb(TCanvas* display, TCanvas* background, TCanvas* scene,
                               CLudek* vehicle, CWybor settings, CExerciseOwner* owner,
                               const char* id, int firstCode)
    : CSzukanie(display, background, scene, vehicle, owner, CSzukanieRules{}),
      soundGroups(settings.Mask()),
      firstCode(firstCode) {
  identifier = id;
  Build();
}

int CSzukanieLiczb::ModelNumber(int mask) {
  // The factory builds the number search for the masks 1, 4 and 5 only; any other mask is read
  // by its group I and group III bits.
  bool groupI = mask & 1;
  bool groupIII = (mask & 4) || !groupI;
  if (groupI && groupIII) {
    static const int kBoth[] = {3, 4, 5, 7, 8};
    return kBoth[DrawNotZero(6) - 1];
  }
  if (groupI) {
    static const int kGroupI[] = {5, 7, 8};
    return kGroupI[DrawNotZero(4) - 1];
  }
  return 3;
}

std::unique_ptr<CLitCyf> CSzukanieLiczb::MakeObject(int index, int x, int y, bool takeable) {
  int code;
  if (index == 0) {
    modelCode = firstCode + ModelNumber(soundGroups);
    code = modelCode;
  } else if (index < FirstTarget()) {
    code = firstCode - 1 + DrawNotZero(4);  // 0, 1 or 2
  } else {
    code = modelCode;
  }
  return std::make_unique<CLitCyf>(x, y, display, background, scene, SymbolName(code), code,
                                   takeable, true, owner ? owner->ExerciseParent() : nullptr);
}

bool CSzukanieLiczb::IsRight(int i) const {
  const CLitCyf* o = objects.at(std::size_t(i)).get();
  return o->active && o->Visible && o->code == Model()->code;
}
