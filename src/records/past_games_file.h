#pragma once
// The history file: every filed game, one line each (records/past_game.h), in
// the order they were filed. It is only ever appended to, so a line that
// cannot be read stays where it is and is skipped with a warning.

#include <filesystem>
#include <string>
#include <vector>

#include "records/past_game.h"

inline constexpr char HISTORY_FILE_NAME[] = "history.txt";

struct PastGamesRead {
    // In the order of the file.
    std::vector<PastGame> games;
    // "history.txt line N: what is wrong", one for each line skipped, or for
    // a file that exists but cannot be read.
    std::vector<std::string> warnings;
};
// No file: no games and no warnings.
[[nodiscard]] PastGamesRead readPastGames(const std::filesystem::path& historyFile);

// Appends game's line, beginning the file with a comment naming the fields
// when it is new, and syncs it to the disk; never through a symbolic link.
// Empty on success, else why not.
[[nodiscard]] std::string appendPastGame(const std::filesystem::path& historyFile,
                                         const PastGame& game);
