/*
 * Describes the draws a test wants as inclusive ranges, then tries seeds from 1 upward. For each
 * seed it replays the draws in order and stops at the first seed where every draw falls in its
 * range.
 */
#include "support/seed_search.h"

#include <gtest/gtest.h>

#include "core/random.h"

WantedDraw drawOf(unsigned below, int value) {
    return WantedDraw{below, value, value};
}

WantedDraw drawBetween(unsigned below, int lowest, int highest) {
    return WantedDraw{below, lowest, highest};
}

WantedDraw anyDraw(unsigned below) {
    // Accepts 0 through below-1 (0 to 5 for anyDraw(6)), so a draw the test does not care about is
    // still consumed in sequence.
    return WantedDraw{below, 0, static_cast<int>(below) - 1};
}

unsigned seedGiving(const std::vector<WantedDraw>& draws) {
    constexpr unsigned LAST_SEED = 1000000;
    for (unsigned seed = 1; seed < LAST_SEED; ++seed) {
        seedRandom(seed);
        bool accepted = true;
        for (const WantedDraw& draw : draws) {
            const int value = randomBelow(draw.below);
            if (value < draw.lowest || value > draw.highest) {
                accepted = false;
                break;
            }
        }
        if (accepted) {
            // Reseeding undoes the draws made while checking, so the game's next draws are exactly
            // the accepted ones.
            seedRandom(seed);
            return seed;
        }
    }
    ADD_FAILURE() << "no seed gives the wanted draws";
    return 0;
}
