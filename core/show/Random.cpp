/*
 * Keeps one 64-bit state that seeding scrambles and each draw with a positive n advances before
 * scaling 32 of its bits to the range.
 */
#include "core/show/Random.h"

#include <QDateTime>

void ClockRandom::seed(std::uint64_t value)
{
    // Spread the seed so that close seeds give unrelated sequences; never zero.
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    state_ = (value ^ (value >> 31)) | 1;
}

void ClockRandom::seedFromClock()
{
    seed(std::uint64_t(QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay()));
}

int ClockRandom::next(int n)
{
    if (n <= 0)
        return 0;
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const auto bits = std::uint32_t((state_ * 0x2545F4914F6CDD1Dull) >> 32);
    // Scales by multiply and shift: with n = 7, bits of 0x80000000 give 3 and the largest bits
    // give 6.
    return int((std::uint64_t(bits) * std::uint32_t(n)) >> 32);
}
