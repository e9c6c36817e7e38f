#pragma once

#include <cstdint>

// Uniform integers in 0 .. n-1; a request with n <= 0 yields 0.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int next(int n) = 0;
};

// xorshift64*, seeded once from the clock.
class ClockRandom final : public RandomSource {
public:
    void seed(std::uint64_t value);
    // Milliseconds since midnight, universal time.
    void seedFromClock();
    int next(int n) override;

private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};
