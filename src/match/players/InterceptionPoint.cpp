#include "match/players/InterceptionPoint.h"

#include <cmath>

using platform::Vector3;

namespace {

constexpr float kShortLanding = 40.f;  // a ball landing this close is taken where it lands by the inner ring
constexpr float kFarFromLanding = 25.f;
constexpr float kWide = 10.f;  // the landing point this far to his side is out of his reach
constexpr float kDeep = 75.f;
constexpr float kBeyondLanding = 5.f;  // byes run on past where they land
constexpr float kHighCatchStep = 2.f;  // high catches are waited for a little in front

}  // namespace

Vector3 InterceptionPoint(const InterceptionInputs& in) {
    const Vector3& s = in.shotDirection;
    const float d = platform::Magnitude(in.fielder);
    const float L = platform::Magnitude(in.landing);
    const float e = platform::Distance(in.fielder, in.landing);
    const float V = platform::Magnitude(in.boundary);
    const bool wide = std::abs(in.sideways) >= kWide;
    const bool highCatch = in.catchId <= 1;
    // A point x metres in from the boundary, on the shot's line.
    const auto fromBoundary = [&](float x) { return in.boundary - x * s; };

    if (in.extraRun) return in.landing + kBeyondLanding * s;
    if (L < kShortLanding && in.inInnerCircle) return in.landing;
    if (d > L) {
        Vector3 p;
        if (e >= kFarFromLanding) {
            p = fromBoundary((d < kDeep ? 0.5f : 0.2f) * (V - L));
        } else if (in.lofted || !wide) {
            p = in.landing;
        } else {
            p = fromBoundary((d < kDeep ? 0.7f : 0.3f) * (V - d));
        }
        return highCatch ? p - kHighCatchStep * s : p;
    }
    if (in.lofted) return highCatch ? in.landing - kHighCatchStep * s : in.landing;
    if (e < kFarFromLanding) return fromBoundary((wide ? 0.7f : 0.8f) * d);
    return wide ? fromBoundary(0.4f * d) : in.landing;
}
