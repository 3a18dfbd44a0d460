// The word-group search: a model picture inside the thinking symbol, the four other members of
// its word group and four words that do not belong at random places. Each member the child
// finds goes onto the road beside the symbol.
#pragma once
#include <memory>
#include <optional>

#include "exercises/_cszukanie.h"
#include "exercises/_slowagrupy.h"
#include "widgets/_ckarta.h"

class CSchemat3_11 : public CSzukanie<CKarta> {
public:
  // The level word of the settings (2 or 4) decides how the model is chosen.
  CSchemat3_11(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
               CWybor settings, CExerciseOwner* owner);

  // Cards 1 to 4, while takeable and visible.
  bool IsRight(int i) const override;

  static constexpr const char* kCardFolder = "Data\\Res\\Kar\\Nor\\";

protected:
  std::unique_ptr<CKarta> MakeObject(int index, int x, int y, bool takeable) override;
  void BeginAttempt() override;
  void BeforePlace(int k) override;

private:
  std::optional<CGroupWords> words;
  int nextRow = -1;  // the word drawn for the card about to be placed
};
