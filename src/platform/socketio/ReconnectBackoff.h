// Delays between reconnect attempts: exponential growth from a base to a cap, spread by a jitter fraction.
// Contract: one owner thread (the socket's network thread); seeded for repeatable sequences in tests.
// Misuse (negative delays, a jitter outside 0..1) asserts.
#pragma once

#include <chrono>
#include <cstdint>
#include <random>

namespace platform {

class ReconnectBackoff {
public:
    ReconnectBackoff(std::chrono::milliseconds base, std::chrono::milliseconds max, double jitter, std::uint64_t seed);

    // The wait before the next attempt; each call doubles the undisturbed delay until it reaches the cap.
    std::chrono::milliseconds NextDelay();

    // Called once a connection is established: the next loss starts again from the base delay.
    void Reset() { attempts_ = 0; }

    int attempts() const { return attempts_; }

private:
    std::chrono::milliseconds base_;
    std::chrono::milliseconds max_;
    double jitter_;
    std::mt19937_64 random_;
    int attempts_ = 0;
};

}  // namespace platform
