/*
 * Keeps the generator's state in runRecord() and seeds it from the clock on the first draw when
 * nothing has seeded it yet. It regenerates the whole state array once every STATE_SIZE draws and
 * tempers each word before handing it out.
 */
#include "core/random.h"

#include <ctime>

#include "core/run_record.h"

namespace {

constexpr int STATE_SIZE = RANDOM_STATE_SIZE;
constexpr int MIDDLE = 397;
constexpr std::uint32_t MATRIX_A = 0x9908B0DFu;
constexpr std::uint32_t UPPER_MASK = 0x80000000u;
constexpr std::uint32_t LOWER_MASK = 0x7FFFFFFFu;

void seedWith(std::uint32_t seed) {
    RandomGenerator& rng = runRecord().random;
    rng.state[0] = seed;
    for (int i = 1; i < STATE_SIZE; ++i) {
        const std::uint32_t previous = rng.state[i - 1];
        rng.state[i] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<std::uint32_t>(i);
    }
    // Setting index to STATE_SIZE makes the first draw after seeding run twist before any word is
    // read.
    rng.index = STATE_SIZE;
    rng.seeded = true;
}

void twist(RandomGenerator& rng) {
    for (int i = 0; i < STATE_SIZE; ++i) {
        const std::uint32_t y =
            (rng.state[i] & UPPER_MASK) | (rng.state[(i + 1) % STATE_SIZE] & LOWER_MASK);
        rng.state[i] = rng.state[(i + MIDDLE) % STATE_SIZE] ^ (y >> 1) ^ ((y & 1u) ? MATRIX_A : 0u);
    }
    rng.index = 0;
}

std::uint32_t nextOutput() {
    RandomGenerator& rng = runRecord().random;
    if (!rng.seeded) {
        seedWith(clockSeed());
    }
    if (rng.index == STATE_SIZE) {
        twist(rng);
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
    runRecord().random = RandomGenerator{};
}

std::uint32_t clockSeed() {
    return static_cast<std::uint32_t>(std::time(nullptr));
}
