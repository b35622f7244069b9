// The colour type of graphics and UI is the engine's platform::Color (math/Math.h); this header only
// keeps the graphics folder self-describing for readers who look for it here.
#pragma once

#include "platform/math/Math.h"
