#pragma once
// One finished game as the history file keeps it: a line of eight fields
// separated by tabs, in this order,
//
//   date       when it started, UTC: 2026-12-17T00:33:34Z
//   seed       its seed, 0 to 4294967295
//   outcome    won, died, abandoned or unfinished
//   level      the deepest level reached, 1 to 5
//   turns      turns begun
//   decline    the player's decline at the end
//   end        what killed him, "rescued the grandchildren", "abandoned",
//              or why it was left unfinished
//   recording  its recording, from the player's folder: games/NAME.rec
//
// Level, turns and decline are "-" when the game could not be replayed to
// learn them. Lines that begin with '#' are comments.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class GameOutcome { Won, Died, Abandoned, Unfinished };

struct PastGame {
    std::string date;
    std::uint32_t seed = 0;
    GameOutcome outcome = GameOutcome::Unfinished;
    std::optional<long> level;
    std::optional<long> turns;
    std::optional<long> decline;
    std::string end;
    std::string recording;

    bool operator==(const PastGame&) const = default;
};

inline constexpr char PAST_GAMES_COMMENT = '#';

[[nodiscard]] std::string_view outcomeWord(GameOutcome outcome);

// The line without its line end. Tabs and line ends inside the texts become
// blanks, so that a line always reads back as the game it was written for.
[[nodiscard]] std::string pastGameLine(const PastGame& game);

struct PastGameParse {
    std::optional<PastGame> game;
    // What is wrong with the line, when game is none.
    std::string error;
};
// A line without its line end.
[[nodiscard]] PastGameParse parsePastGameLine(std::string_view line);
