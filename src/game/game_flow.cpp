// Starting the game, driving the task stack and composing each frame: the
// Dungeon's own operations that are not about the map.

#include "game/game_flow.h"

#include <array>

#include "core/message_log.h"
#include "core/random.h"
#include "core/task.h"
#include "game/end_banner.h"
#include "game/player_commands.h"
#include "game/sightings.h"
#include "game/turn_tasks.h"
#include "level/level_generator.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/dungeon.h"
#include "ui/status_line.h"
#include "ui/text_pages.h"

namespace {

constexpr int STATUS_ROW = 39;
constexpr int FIRST_THEME = 0;
constexpr int LAST_THEME = THEME_COUNT - 1;
static_assert(THEME_COUNT == LEVEL_COUNT, "one theme per level");

// The first and last levels are fixed; the middle ones come in a random
// order. Each position keeps the k-th untaken theme with chance 1/k, so the
// draws are randomBelow 1, 2, 3, then 1, 2, then 1.
[[nodiscard]] std::array<int, LEVEL_COUNT> drawThemeOrder() {
    std::array<int, LEVEL_COUNT> order{};
    std::array<bool, THEME_COUNT> taken{};
    order[0] = FIRST_THEME;
    order[LEVEL_COUNT - 1] = LAST_THEME;
    taken[FIRST_THEME] = true;
    taken[LAST_THEME] = true;
    for (int position = 1; position < LEVEL_COUNT - 1; ++position) {
        int choice = -1;
        unsigned untakenSeen = 0;
        for (int theme = 0; theme < THEME_COUNT; ++theme) {
            if (taken[theme]) {
                continue;
            }
            ++untakenSeen;
            if (randomBelow(untakenSeen) == 0) {
                choice = theme;
            }
        }
        order[position] = choice;
        taken[choice] = true;
    }
    return order;
}

} // namespace

Dungeon::Dungeon() : Dungeon(EMPTY_MAP) {
    // The body runs on a fully built empty map, so if anything below throws
    // the destructor releases what was made.
    themeOrder = drawThemeOrder();
    kindSeen.fill(false);
    stairsHintShown = false;
    player = &makeCreature(PLAYER_KIND, std::nullopt, true);
    depth = 0;
    pushTask(NewLevelTask(this));
    pushTask(TitleTask());
}

void Dungeon::update(bool keyAvailable, const KeyEvent* key) {
    for (;;) {
        if (taskCount() > 0) {
            if (topWaitsForInput()) {
                if (!keyAvailable) {
                    render();
                    return;
                }
                runTopTask(key);
                keyAvailable = false;
            } else {
                // A key is only ever used by a task that waits for one.
                runTopTask(key);
            }
            continue;
        }
        if (player == nullptr || player->hitPoints <= 0) {
            render();
            drawEndBanner("GAME OVER", GAME_OVER_COLOURS);
            return;
        }
        // A new turn; pushed in reverse, so the field of view runs first and
        // the monsters last.
        ++turnsStarted;
        for (Creature* creature : creatures) {
            creature->hasActed = false;
        }
        pushTask(MonsterTurnsTask(&creatures));
        pushTask(SweepDeadTask(&creatures));
        pushTask(CreatureUpkeepTask(player));
        pushTask(FieldOfViewTask(this, player));
        pushTask(PlayerCommandTask(this, player));
        pushTask(MessageFlushTask(false));
        pushTask(FieldOfViewTask(this, player));
    }
}

void Dungeon::render() const {
    drawMap();
    for (const Creature* creature : creatures) {
        if (creature->onMap()) {
            creature->drawCreature();
        }
    }
    drawOverlay();
    drawStatusLine(STATUS_ROW, *this, player);
    drawMessage();
    drawTopTask();
}
