/*
 * Blends two colours channel by channel, alpha included, clamping t first so values beyond 0..1
 * don't overshoot.
 */
#include "platform/graphics/Color.h"

#include <algorithm>

namespace platform {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace platform
