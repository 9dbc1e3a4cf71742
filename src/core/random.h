#pragma once
// The game's only source of randomness: MT19937, seeded lazily from the
// calendar clock. The order of draws is part of every algorithm that draws.

#include <array>
#include <cstdint>

inline constexpr int RANDOM_STATE_SIZE = 624;

// The generator's whole state, a value the run record holds.
struct RandomGenerator {
    std::array<std::uint32_t, RANDOM_STATE_SIZE> state{};
    int index = RANDOM_STATE_SIZE;
    bool seeded = false;
};

// 0..n-1, the next output modulo n. n is at least 1.
int randomBelow(unsigned n);

// Seeds as a clock reading of seed would. The game seeds once at start, from
// the clock or from the seed the player chose.
void seedRandom(std::uint32_t seed);
// The calendar clock in seconds, as an unseeded generator reads it.
[[nodiscard]] std::uint32_t clockSeed();
// Back to unseeded: the next draw reads the clock.
void resetRandom();
