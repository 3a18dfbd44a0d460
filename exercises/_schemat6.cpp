/*
 * Runs CSchemat1_2 with the identifier "S6" and the contour folder for its cards.
 */
#include "exercises/_schemat6.h"

CSchemat6::CSchemat6(TCanvas* display, TCanvas* background, TCanvas* scene, CLudek* vehicle,
                     CWybor settings, CExerciseOwner* owner)
    : CSchemat1_2(display, background, scene, vehicle, settings, owner, "S6", "Data//Res//Kar//Kon//") {}
