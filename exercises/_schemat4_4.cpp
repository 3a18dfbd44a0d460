/*
 * Sets up CRownanieSumy for digits: a value v gets the code 50 + v, so 4 becomes 54, named through
 * SymbolName.
 */
#include "exercises/_schemat4_4.h"

CSchemat4_4::CSchemat4_4(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                         int level, CExerciseOwner* owner)
    : CRownanieSumy(display, background, scene, vehicle, owner, level, "S4_4",
                    {{4, 4}, {8, 3}, {16, 2}}, [](int v) { return 50 + v; },
                    &SymbolName, false) {}
