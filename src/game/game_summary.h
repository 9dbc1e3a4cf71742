#pragma once
// What a game left when it stopped, read from its world, its status line, the
// screen and the message log: everything its account tells.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/kind_numbers.h"
#include "state/game_tally.h"

class Game;

enum class WorldEnd { Playing, Won, Died };

struct GameSummary {
    WorldEnd end = WorldEnd::Playing;
    int level = 1; // 1 to 5, as the status line shows it
    long turns = 0;
    int decline = 0;
    int hitPoints = 0; // never below 0
    int maxHitPoints = 0;
    std::vector<CarriedItem> carried;
    std::array<int, KIND_COUNT> slainByKind{};
    std::optional<PlayerDeath> death;
    // The last messages shown, oldest first.
    std::vector<std::string> lastMessages;
    // The console's rows, bytes outside 32 to 126 as '?'.
    std::vector<std::string> screen;
};

// game as its last frame left it (the console is read too).
[[nodiscard]] GameSummary summarizeGame(const Game& game);
