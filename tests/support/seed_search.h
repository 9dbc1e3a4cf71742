#pragma once
// Finds a seed whose first draws come out as a test needs, so a test can say
// "the goblin rolls 59" instead of hard-coding a magic seed.

#include <vector>

struct WantedDraw {
    unsigned below; // the bound passed to randomBelow
    int lowest;     // accepted values, inclusive
    int highest;
};

[[nodiscard]] WantedDraw drawOf(unsigned below, int value);
[[nodiscard]] WantedDraw drawBetween(unsigned below, int lowest, int highest);
[[nodiscard]] WantedDraw anyDraw(unsigned below);

// Seeds the generator with the first seed whose draws, made in order with
// the given bounds, are all accepted, and returns it. The generator is left
// freshly seeded, so the wanted draws come next. Fails the test when no seed
// below a million works.
unsigned seedGiving(const std::vector<WantedDraw>& draws);
