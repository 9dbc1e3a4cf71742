/*
 * Gathers what a finished or stopped game left: outcome, level, turns and the player's figures
 * from the world, falling back on the status line's last shown values and the death record once
 * the player is gone, plus the message history and the console text.
 */
#include "game/game_summary.h"

#include <algorithm>

#include "core/console.h"
#include "core/message_log.h"
#include "game/game.h"
#include "game/game_end.h"
#include "state/creature.h"
#include "state/dungeon.h"

namespace {

// Reads every console row, turning each byte outside printable ASCII into '?'; where char is
// signed, a byte above 127 is negative and falls under c < 32.
[[nodiscard]] std::vector<std::string> screenText() {
    std::vector<std::string> rows;
    for (int row = 0; row < consoleRows(); ++row) {
        std::string text = consoleRowText(row);
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c < 32 || c > 126; }, '?');
        rows.push_back(std::move(text));
    }
    return rows;
}

} // namespace

GameSummary summarizeGame(const Game& game) {
    const Dungeon& dungeon = game.world();
    GameSummary summary;
    const Creature* player = dungeon.player;
    const bool alive = player != nullptr && player->hitPoints > 0;
    // The last descent counts one level past the last.
    summary.end = dungeon.depth >= LEVEL_COUNT ? WorldEnd::Won
                  : alive                      ? WorldEnd::Playing
                                               : WorldEnd::Died;
    // Capped at LEVEL_COUNT, so a depth one past the last level reads as the last level rather
    // than one more.
    summary.level = levelReached(game);
    summary.turns = game.turnsStarted();
    // Once he is gone the status line keeps what he was.
    const StatusSnapshot& last = game.statusLine().lastShown();
    summary.decline = player != nullptr ? player->decline : last.decline;
    // A killing blow can leave hit points below zero; the account shows 0.
    summary.hitPoints = std::max(0, player != nullptr ? player->hitPoints : last.hitPoints);
    summary.maxHitPoints = player != nullptr ? player->maxHitPoints : last.maxHitPoints;
    summary.death = dungeon.tally.death;
    // The sweep scatters what he had, a beam destroys it: the blow kept a list.
    if (!alive && summary.death) {
        summary.carried = summary.death->carried;
    } else if (player != nullptr) {
        summary.carried = carriedItems(*player);
    }
    summary.slainByKind = dungeon.tally.slainByKind;
    const std::deque<std::string>& history = messageLog().history;
    summary.lastMessages.assign(history.begin(), history.end());
    summary.screen = screenText();
    return summary;
}
