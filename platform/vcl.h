// The class-library side of the layer: one include for the game code.
#pragma once
#if __has_include("platform/vcl/types.h")
#include "platform/vcl/types.h"
#endif
#if __has_include("platform/vcl/graphics.h")
#include "platform/vcl/graphics.h"
#endif
#if __has_include("platform/vcl/controls.h")
#include "platform/vcl/controls.h"
#endif
#if __has_include("platform/vcl/forms.h")
#include "platform/vcl/forms.h"
#endif
#if __has_include("platform/vcl/timers.h")
#include "platform/vcl/timers.h"
#endif
#if __has_include("platform/vcl/actions.h")
#include "platform/vcl/actions.h"
#endif
#if __has_include("platform/vcl/thread.h")
#include "platform/vcl/thread.h"
#endif
