// Seedable random numbers that repeat exactly on every machine (PCG32), with forced values for tests.
// Contract: Range(int) excludes max, Range(float) includes both ends, Value() is in [0, 1]; forced values are
// returned first, in order. Main thread only (a generator is not locked); the facade's Install is any thread.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>

namespace platform {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed);
    // Seeded from the operating system, for play.
    static std::shared_ptr<RandomSource> FromEntropy();

    void Seed(std::uint64_t seed);
    std::uint32_t NextBits();  // the generator's next 32 bits (forced values do not apply)

    int Range(int min, int max);        // min <= result < max; min when max <= min
    float Range(float min, float max);  // min <= result <= max
    float Value();                      // 0 <= result <= 1

    // Results handed out before the generator is asked: ints to Range(int), floats to Range(float) and Value().
    void ForceInts(std::initializer_list<int> values);
    void ForceFloats(std::initializer_list<float> values);

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
    std::deque<int> forcedInts_;
    std::deque<float> forcedFloats_;
};

// The calls game code makes (Random::Range(1, 20)) on the installed source; one from entropy until installed.
class Random {
public:
    static void Install(std::shared_ptr<RandomSource> source);
    static std::shared_ptr<RandomSource> Source();

    static int Range(int min, int max) { return Source()->Range(min, max); }
    static float Range(float min, float max) { return Source()->Range(min, max); }
    static float Value() { return Source()->Value(); }
};

}  // namespace platform
