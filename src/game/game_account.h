#pragma once
// The account of a finished game, in plain text, the kind a player pastes
// into a forum; and the words for how a game ended, which the history keeps.

#include <cstdint>
#include <optional>
#include <string>

#include "game/game_summary.h"
#include "records/past_game.h"

// How many of the last messages an account shows.
inline constexpr std::size_t ACCOUNT_MESSAGES = 20;

// "killed by a troll", "burned to death by a dragon", "burned by his own
// wand of fire", ...
[[nodiscard]] std::string deathCauseText(const std::optional<PlayerDeath>& death);

struct AccountFacts {
    std::uint32_t seed = 0;
    // 2026-12-17T00:33:34Z; empty when the recording does not say.
    std::string started;
    std::string ended;
    GameOutcome outcome = GameOutcome::Unfinished;
    // What killed him, "rescued the grandchildren", "abandoned" or why the
    // game is unfinished.
    std::string end;
    // From the player's folder: games/NAME.rec.
    std::string recording;
    // None when the game could not be replayed.
    std::optional<GameSummary> summary;
    // Anything odd about the recording, or empty.
    std::string note;
};

[[nodiscard]] std::string accountText(const AccountFacts& facts);
