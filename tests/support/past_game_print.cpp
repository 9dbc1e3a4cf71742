/*
 * Google Test calls this to show a PastGame as its history line.
 */
#include "support/past_game_print.h"

void PrintTo(const PastGame& game, std::ostream* out) {
    *out << pastGameLine(game);
}
