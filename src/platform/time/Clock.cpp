/*
 * Counts seconds from a start point on the monotonic steady clock, or sums steps given by hand.
 */
#include "platform/time/Clock.h"

namespace platform {

WallClock::WallClock() : start_(std::chrono::steady_clock::now()) {}

double WallClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SimulatedClock::Advance(double seconds) {
    // NaN fails this comparison too, so it never enters the sum.
    if (seconds > 0.0) now_ += seconds;
}

}  // namespace platform
