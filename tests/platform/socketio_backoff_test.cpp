#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/socketio/ReconnectBackoff.h"

using platform::ReconnectBackoff;
using std::chrono::milliseconds;

namespace {

std::vector<long> Delays(ReconnectBackoff& backoff, int count) {
    std::vector<long> delays;
    for (int i = 0; i < count; ++i) delays.push_back(static_cast<long>(backoff.NextDelay().count()));
    return delays;
}

TEST(ReconnectBackoff, DoublesFromTheBaseUpToTheCapWithoutJitter) {
    ReconnectBackoff backoff(milliseconds(100), milliseconds(1000), 0.0, 1);
    EXPECT_EQ(Delays(backoff, 7), (std::vector<long>{100, 200, 400, 800, 1000, 1000, 1000}));
}

TEST(ReconnectBackoff, ResetStartsAgainFromTheBase) {
    ReconnectBackoff backoff(milliseconds(100), milliseconds(1000), 0.0, 1);
    Delays(backoff, 5);
    backoff.Reset();
    EXPECT_EQ(backoff.NextDelay(), milliseconds(100));
}

TEST(ReconnectBackoff, JitterStaysWithinItsFractionAndUnderTheCap) {
    ReconnectBackoff backoff(milliseconds(100), milliseconds(1000), 0.5, 42);
    const std::vector<double> undisturbed{100, 200, 400, 800, 1000, 1000, 1000, 1000};
    const auto delays = Delays(backoff, static_cast<int>(undisturbed.size()));
    bool spread = false;
    for (std::size_t i = 0; i < delays.size(); ++i) {
        EXPECT_GE(delays[i], undisturbed[i] * 0.5 - 1) << i;
        EXPECT_LE(delays[i], std::min(undisturbed[i] * 1.5 + 1, 1000.0)) << i;
        spread = spread || delays[i] != static_cast<long>(undisturbed[i]);
    }
    EXPECT_TRUE(spread);
}

TEST(ReconnectBackoff, TheSameSeedGivesTheSameDelays) {
    ReconnectBackoff first(milliseconds(50), milliseconds(5000), 0.5, 7);
    ReconnectBackoff second(milliseconds(50), milliseconds(5000), 0.5, 7);
    ReconnectBackoff other(milliseconds(50), milliseconds(5000), 0.5, 8);
    const auto a = Delays(first, 10);
    EXPECT_EQ(a, Delays(second, 10));
    EXPECT_NE(a, Delays(other, 10));
}

TEST(ReconnectBackoff, ManyAttemptsNeitherOverflowNorPassTheCap) {
    ReconnectBackoff backoff(milliseconds(1000), milliseconds(5000), 0.0, 1);
    Delays(backoff, 5000);
    EXPECT_EQ(backoff.NextDelay(), milliseconds(5000));
}

// The checks on misuse stay on in every build, the optimised test build included.
TEST(ReconnectBackoff, NegativeDelaysOrAJitterOutsideAFractionAreRefused) {
    EXPECT_DEATH(ReconnectBackoff(milliseconds(-1), milliseconds(100), 0.0, 1), "must not be negative");
    EXPECT_DEATH(ReconnectBackoff(milliseconds(10), milliseconds(100), 1.5, 1), "fraction between 0 and 1");
    EXPECT_DEATH(ReconnectBackoff(milliseconds(10), milliseconds(100), std::nan(""), 1), "fraction between 0 and 1");
}

}  // namespace
