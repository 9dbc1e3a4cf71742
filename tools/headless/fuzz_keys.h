#pragma once
// Random keys for robustness runs: mostly what a player presses, with a share
// of keys no keyboard gives. Drawn from the runner's own generator, never the
// game's, so fuzzing does not disturb the game's draws.

#include <cstdint>
#include <deque>
#include <random>

#include "core/task.h"

class FuzzKeys {
public:
    // The same seed gives the same keys on every machine.
    explicit FuzzKeys(std::uint32_t seed);

    [[nodiscard]] KeyEvent next();
    // 0 to n - 1 from the same generator, for callers that mix the keys in.
    [[nodiscard]] unsigned below(unsigned n);

private:
    [[nodiscard]] KeyEvent movementKey();
    [[nodiscard]] KeyEvent noiseKey();
    // Queues an item command with what follows it: a letter, then perhaps a
    // direction, ESC or a page key.
    void queueItemCommand();

    std::mt19937 random_;
    // The rest of a command of several keys.
    std::deque<KeyEvent> pending_;
};
