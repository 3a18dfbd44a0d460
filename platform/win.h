// The system-call side of the layer: one include for the game code.
#pragma once
#include "platform/win/clock.h"
#if __has_include("platform/win/paths.h")
#include "platform/win/paths.h"
#endif
#if __has_include("platform/win/input.h")
#include "platform/win/input.h"
#endif
#if __has_include("platform/win/msgbox.h")
#include "platform/win/msgbox.h"
#endif
#if __has_include("platform/win/sound.h")
#include "platform/win/sound.h"
#endif
#if __has_include("platform/win/system.h")
#include "platform/win/system.h"
#endif
