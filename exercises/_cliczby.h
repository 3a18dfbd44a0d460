// The number search: four copies of a model number among four smaller numbers, as digits or as
// number words. The model is chosen by the sound groups so that its spoken name holds a
// practised sound.
#pragma once
#include <memory>

#include "exercises/_cszukanie.h"
#include "widgets/_literkicyferki.h"

class CSzukanieLiczb : public CSzukanie<CLitCyf> {
public:
  bool IsRight(int i) const override;
  // The model number for a sound-group mask: 5, 7 or 8 (group I), 3 (group III), 3, 4, 5, 7 or
  // 8 (both).
  static int ModelNumber(int soundGroupMask);

protected:
  // `firstCode` is the code of 0: 50 for digits, 40 for number words.
  CSzukanieLiczb(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                 CWybor settings, CExerciseOwner* owner, const char* identifier, int firstCode);

  std::unique_ptr<CLitCyf> MakeObject(int index, int x, int y, bool takeable) override;

private:
  int16_t soundGroups;
  int firstCode;
  int modelCode = 0;
};
