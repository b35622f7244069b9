/*
 * Reads the current state's clock live and checks the two settings a caller may change before
 * storing them.
 */
#include "platform/time/Time.h"

#include <cmath>

#include "platform/object/Assert.h"
#include "platform/time/Clock.h"

namespace platform {

double Time::realtimeSinceStartupAsDouble() {
    // The default state has no clock, so this reads 0 until one is attached.
    return detail::gTime->clock != nullptr ? detail::gTime->clock->Now() : 0.0;
}

void Time::SetTimeScale(float scale) {
    PLATFORM_ASSERT(std::isfinite(scale) && scale >= 0.f, "the time scale must be a finite value of 0 or more");
    detail::gTime->timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    // Unlike the time scale, 0 is refused here.
    PLATFORM_ASSERT(std::isfinite(seconds) && seconds > 0.f, "the fixed step must be a positive number of seconds");
    detail::gTime->fixedDeltaTime = seconds;
}

}  // namespace platform
