/*
 * Draws integers and floats from a 64-bit state that NextBits advances, so equal seeds and equal
 * calls give equal sequences. Range and Value use up queued forced results first, which leaves the
 * state untouched. The facade's shared source is made on first use; its mutex covers the pointer,
 * not the draws.
 */
#include "platform/random/Random.h"

#include <cmath>
#include <mutex>
#include <random>

namespace platform {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kStream = 54;        // the reference stream, so published sequences can be checked
constexpr float kMaxValueBits = 16777215.f;  // 2^24 - 1: Value() reaches both 0 and 1 exactly

std::mutex gMutex;
std::shared_ptr<RandomSource> gSource;

}  // namespace

RandomSource::RandomSource(std::uint64_t seed) {
    Seed(seed);
}

std::shared_ptr<RandomSource> RandomSource::FromEntropy() {
    std::random_device device;
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) | device();
    return std::make_shared<RandomSource>(seed);
}

void RandomSource::Seed(std::uint64_t seed) {
    state_ = 0;
    increment_ = (kStream << 1u) | 1u;
    NextBits();
    state_ += seed;
    NextBits();
}

std::uint32_t RandomSource::NextBits() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps a rotation of 0 from shifting by 32, which is undefined: (32 - 0) & 31 is 0.
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

int RandomSource::Range(int min, int max) {
    if (!forcedInts_.empty()) {
        const int forced = forcedInts_.front();
        forcedInts_.pop_front();
        return forced;
    }
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int; the result always fits 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Rejects the few draws that would favour low results.
    const std::uint32_t threshold = (0u - span) % span;
    // For span 6 the threshold is 4: dropping draws 0 to 3 leaves 4294967292 values, a multiple of
    // 6, so each remainder is equally likely.
    std::uint32_t bits = NextBits();
    while (bits < threshold) bits = NextBits();
    return static_cast<int>(static_cast<std::int64_t>(min) + bits % span);
}

float RandomSource::Value() {
    if (!forcedFloats_.empty()) {
        const float forced = forcedFloats_.front();
        forcedFloats_.pop_front();
        return forced;
    }
    return static_cast<float>(NextBits() >> 8u) / kMaxValueBits;
}

float RandomSource::Range(float min, float max) {
    // A forced float is returned unscaled: with 0.25 queued, Range(10, 20) gives 0.25.
    if (!forcedFloats_.empty()) return Value();
    return std::lerp(min, max, Value());  // exact at both ends
}

void RandomSource::ForceInts(std::initializer_list<int> values) {
    forcedInts_.insert(forcedInts_.end(), values);
}

void RandomSource::ForceFloats(std::initializer_list<float> values) {
    forcedFloats_.insert(forcedFloats_.end(), values);
}

void Random::Install(std::shared_ptr<RandomSource> source) {
    std::lock_guard lock(gMutex);
    gSource = std::move(source);
}

std::shared_ptr<RandomSource> Random::Source() {
    std::lock_guard lock(gMutex);
    if (!gSource) gSource = RandomSource::FromEntropy();
    return gSource;
}

}  // namespace platform
