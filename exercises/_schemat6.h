// Pictures to contours: the pairs of pictures with the right column's cards taken from the
// contour folder, so that each picture is paired with the outline drawing of its word.
#pragma once
#include "exercises/_schemat1_2.h"

class CSchemat6 : public CSchemat1_2 {
public:
  // Reads the sound-group mask of `settings` only. A build that cannot find its pictures or
  // contours, or five words of the groups, fails with CBlad, nothing kept.
  CSchemat6(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
            CWybor settings, CExerciseOwner* owner);
};
