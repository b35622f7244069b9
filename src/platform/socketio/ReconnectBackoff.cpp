#include "platform/socketio/ReconnectBackoff.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Assert.h"

namespace platform {

ReconnectBackoff::ReconnectBackoff(std::chrono::milliseconds base, std::chrono::milliseconds max, double jitter,
                                   std::uint64_t seed)
    : base_(base), max_(std::max(base, max)), jitter_(jitter), random_(seed) {
    PLATFORM_ASSERT(base.count() >= 0, "reconnect base delay must not be negative");
    PLATFORM_ASSERT(jitter >= 0.0 && jitter <= 1.0, "reconnect jitter must be a fraction between 0 and 1");
}

std::chrono::milliseconds ReconnectBackoff::NextDelay() {
    // 2^attempts stops growing once it passes the cap; the exponent limit keeps the double finite.
    const double grown = static_cast<double>(base_.count()) * std::exp2(std::min(attempts_, 40));
    const double undisturbed = std::min(grown, static_cast<double>(max_.count()));
    if (attempts_ < 1000) ++attempts_;
    // Spread by +-jitter so that many clients dropped together do not come back together.
    const double unit = std::uniform_real_distribution<double>(-1.0, 1.0)(random_);
    const double spread = undisturbed * (1.0 + jitter_ * unit);
    const double clamped = std::clamp(spread, 0.0, static_cast<double>(max_.count()));
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(clamped)));
}

}  // namespace platform
