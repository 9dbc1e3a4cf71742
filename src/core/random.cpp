#include "core/random.h"

#include <array>
#include <ctime>

namespace {

constexpr int STATE_SIZE = 624;
constexpr int MIDDLE = 397;
constexpr std::uint32_t MATRIX_A = 0x9908B0DFu;
constexpr std::uint32_t UPPER_MASK = 0x80000000u;
constexpr std::uint32_t LOWER_MASK = 0x7FFFFFFFu;

struct Rng {
    std::array<std::uint32_t, STATE_SIZE> state{};
    int index = STATE_SIZE;
    bool seeded = false;
};

Rng rng;

void seedWith(std::uint32_t seed) {
    rng.state[0] = seed;
    for (int i = 1; i < STATE_SIZE; ++i) {
        const std::uint32_t previous = rng.state[i - 1];
        rng.state[i] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<std::uint32_t>(i);
    }
    rng.index = STATE_SIZE;
    rng.seeded = true;
}

void twist() {
    for (int i = 0; i < STATE_SIZE; ++i) {
        const std::uint32_t y =
            (rng.state[i] & UPPER_MASK) | (rng.state[(i + 1) % STATE_SIZE] & LOWER_MASK);
        rng.state[i] = rng.state[(i + MIDDLE) % STATE_SIZE] ^ (y >> 1) ^ ((y & 1u) ? MATRIX_A : 0u);
    }
    rng.index = 0;
}

std::uint32_t nextOutput() {
    if (!rng.seeded) {
        seedWith(clockSeed());
    }
    if (rng.index == STATE_SIZE) {
        twist();
    }
    std::uint32_t y = rng.state[rng.index++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

} // namespace

int randomBelow(unsigned n) {
    return static_cast<int>(nextOutput() % n);
}

void seedRandom(std::uint32_t seed) {
    seedWith(seed);
}

void resetRandom() {
    rng = Rng{};
}

std::uint32_t clockSeed() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}
