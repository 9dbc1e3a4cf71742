#pragma once
// The keys of one run, in the order the runner presses them: the script,
// then random keys, then the automatic player; with both of the last two,
// the player plays while bursts of random keys break in.

#include <functional>
#include <vector>

#include "core/task.h"

class HeadlessGame;
struct RunnerOptions;

// More than any bot game has needed; a bot stuck somewhere stops here.
inline constexpr long BOT_KEY_LIMIT = 20000;

// Presses every key into game, calling afterKey after each; stops early when
// afterKey answers false, and the random keys and the bot stop when the game
// is over.
void playRun(HeadlessGame& game, const RunnerOptions& options, const std::vector<KeyEvent>& script,
             const std::function<bool()>& afterKey);

// Presses keys (a recording's), calling afterKey after each; false when
// afterKey stopped the run.
bool pressKeys(HeadlessGame& game, const std::vector<KeyEvent>& keys,
               const std::function<bool()>& afterKey);
