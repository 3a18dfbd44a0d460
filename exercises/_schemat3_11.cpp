/*
 * Sets the rules of a word-group search and supplies its cards through the hooks of CSzukanie.
 * MakeObject with index 0 selects the group, which BeforePlace needs before it can draw a word for
 * a further card. nextRow hands each drawn word to the next MakeObject, and BeginAttempt drops the
 * group.
 */
#include "exercises/_schemat3_11.h"

#include <vector>

namespace {

CSzukanieRules GroupRules() {
  CSzukanieRules r;
  r.targetsFirst = true;
  r.placement.factorBefore = 1.3;
  r.placement.factorAfter = 1.3;
  r.placement.heightInXTest = true;
  // Clear of the road: above its place at build time less 110 x scale.
  r.placement.accept = [](double, double y) {
    // The first term equals the roadY that BeginAttempt sets. With scale 1 and a ScreenHeight of
    // 768 it is 668, so y must be below 558.
    const double s = ScreenScale;
    return y < int(ScreenHeight - 100 * s) - 110 * s;
  };
  r.start.scaledVehicle = false;
  r.start.clearance = StartRule::Gap;
  r.roadStartX = 10;
  r.roadOnSymbolTop = true;
  r.greenFrame = false;
  r.fadeFrameRects = false;
  r.solvingCountsTwice = true;
  r.judgeTakeableOnly = true;
  return r;
}

}  // namespace

CSchemat3_11::CSchemat3_11(TCanvas* display, TCanvas* background, TCanvas* scene,
                           CLudek* vehicle, CWybor settings, CExerciseOwner* owner)
    : CSzukanie(display, background, scene, vehicle, settings, owner, GroupRules()) {
  identifier = "S3_11";
  // Virtual calls reach the overrides of this class only after the base constructor has returned,
  // so the build starts here.
  Build();
}

void CSchemat3_11::BeginAttempt() {
  solved = false;
  roadY = int(ScreenHeight - 100 * ScreenScale);
  words.reset();
}

void CSchemat3_11::BeforePlace(int k) {
  std::vector<AnsiString> taken;
  for (const auto& o : objects) taken.push_back(o->Word().word);
  nextRow = IsTarget(k) ? words->Member(taken) : words->Other(taken);
}

std::unique_ptr<CKarta> CSchemat3_11::MakeObject(int index, int x, int y, bool takeable) {
  if (index == 0) {
    if (!owner) throw CBlad(1, kMissingDataText);
    words.emplace(SelectGroupWords(*owner, settings.Level(), settings.Mask()));
    nextRow = words->Model();
  }
  return std::make_unique<CKarta>(x, y, display, background, scene, WordTable[nextRow],
                                  kCardFolder, owner ? owner->ExerciseParent() : nullptr, true,
                                  takeable);
}

bool CSchemat3_11::IsRight(int i) const {
  if (!IsTarget(i)) return false;
  const CKarta* o = objects.at(std::size_t(i)).get();
  return o->active && o->Visible;
}
