#pragma once
// The past games as `marrowdeep --history` prints them: best first, in
// columns, with the command that replays the best.

#include <string>
#include <vector>

#include "records/past_game.h"

// Games won first, by fewest turns; then the others by deepest level, then
// most turns; games that compare equal keep their order (oldest first, as
// the history file has them). Unknown counts come after every known one.
void sortBestFirst(std::vector<PastGame>& games);

// games in the order given; playerFolder is what their recordings' names
// are relative to. A game whose recording is gone (gone[i], where given) is
// marked so, and the command offered replays the first game still there.
// With no games, a sentence saying so.
[[nodiscard]] std::string pastGamesTable(const std::vector<PastGame>& games,
                                         const std::string& playerFolder,
                                         const std::vector<bool>& gone = {});
