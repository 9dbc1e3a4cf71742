/*
 * Answers where a game stands from the top task and the player's hit points; gameOver builds on
 * gameOutcome.
 */
#include "game/game_end.h"

#include <algorithm>

#include "core/task.h"
#include "game/game.h"
#include "game/turn_tasks.h"
#include "state/creature.h"
#include "state/dungeon.h"

Outcome gameOutcome(const Game& game) {
    if (dynamic_cast<const TheEndTask*>(topTask()) != nullptr) {
        return Outcome::Won;
    }
    const Creature* player = game.world().player;
    return player == nullptr || player->hitPoints <= 0 ? Outcome::Dead : Outcome::Playing;
}

bool gameOver(const Game& game) {
    const Outcome now = gameOutcome(game);
    // A dead player is not yet over while any task remains to be run.
    return now == Outcome::Won || (now == Outcome::Dead && taskCount() == 0);
}

int levelReached(const Game& game) {
    return std::min(game.world().depth + 1, LEVEL_COUNT);
}
