#pragma once
// Everything a run changes outside its world, as one value with one
// process-wide instance: the random generator, the task stack, the message
// log and its observer, the console's cells and the creation serials. A
// copy of it (with the tasks moved over to a copy of the world) and a copy
// of the game are the whole state of a game; a fresh one is a clean start.

#include <cstdint>

#include "core/console.h"
#include "core/message_log.h"
#include "core/random.h"
#include "core/task.h"

struct RunRecord {
    RandomGenerator random;
    TaskStack tasks;
    MessageLog messages;
    // Told every message as it reaches the screen (a tool's or a test's).
    MessageObserver messageObserver;
    // Allocated by the display, or by a windowless tool or test.
    ConsoleGrid console;
    // The serial of the last creature built; serials grow within a game.
    std::uint64_t lastCreationSerial = 0;
};

// The one record of the process. Inline: the generator, the console and the
// log reach it on every draw and every cell, and a call with its guard cost
// a fifth of a catch-up.
[[nodiscard]] inline RunRecord& runRecord() {
    static RunRecord record;
    return record;
}
