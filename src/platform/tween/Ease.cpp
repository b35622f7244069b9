/*
 * Maps a linear fraction to an eased one with one closed formula per curve and no stored state.
 * EaseValue settles both ends first, so the formulas need not hit 0 and 1 exactly themselves. The
 * in-out curves are two halves that meet at 0.5.
 */
#include <cmath>
#include <numbers>

#include "platform/tween/Tween.h"

namespace platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // the classic 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
// Angle factors for the elastic sines: with t * 10 one full swing takes 0.3 of the tween, and with
// the in-out curve's t * 20 it takes 0.225.
constexpr float kElastic = 2.f * kPi / 3.f;
constexpr float kElasticInOut = 2.f * kPi / 4.5f;

float Cube(float x) {
    return x * x * x;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are exact for every curve, so a tween always lands on its target.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad:
            // At t = 0.25 the first half gives 2 * 0.0625 = 0.125; at t = 0.75 the second gives 1
            // - 0.25 / 2 = 0.875, its mirror image.
            return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1.f - Cube(1.f - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.f * Cube(t) : 1.f - Cube(-2.f * t + 2.f) / 2.f;
        case Ease::InExpo:
            // At t = 0 this would give 2^-10, about 0.001, so the exact start depends on the early
            // return above.
            return std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo:
            return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
        case Ease::InBack:
            // Dips below 0 before rising: at t = 0.5 it is about 0.338 - 0.425 = -0.088.
            return (kBack + 1.f) * Cube(t) - kBack * t * t;
        case Ease::OutBack:
            return 1.f + (kBack + 1.f) * Cube(t - 1.f) + kBack * (t - 1.f) * (t - 1.f);
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) / 2.f
                       : (std::pow(2.f * t - 2.f, 2.f) * ((kBackInOut + 1.f) * (2.f * t - 2.f) + kBackInOut) + 2.f) /
                             2.f;
        case Ease::InElastic:
            // The offset puts the sine at -1 when t nears 1: (10 - 10.75) * 2pi/3 = -pi/2, so the
            // negated product approaches 1.
            return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * kElastic) + 1.f;
        case Ease::InOutElastic:
            return t < 0.5f
                       ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOut)) / 2.f
                       : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOut)) / 2.f + 1.f;
    }
    // Reached only by a value outside the enum, which then runs as linear.
    return t;
}

}  // namespace platform
