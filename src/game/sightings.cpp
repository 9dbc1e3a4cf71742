/*
 * Computes the viewer's field of view as a turn step. Each newly seen square is then checked: a
 * visible creature there is told it was sighted, and the first staircase seen posts the hint. The
 * dungeon's stairsHintShown flag keeps that hint to once per dungeon.
 */
#include "game/sightings.h"

#include "core/message_log.h"
#include "state/creature.h"
#include "state/dungeon.h"
#include "state/field_of_view.h"

void FieldOfViewTask::run(const KeyEvent*) {
    // With no viewer, or one off the map, nothing is computed and nothing is announced.
    if (viewer == nullptr || !viewer->onMap()) {
        return;
    }
    const std::vector<Square> seen = updateFieldOfView(viewer);
    announceSightings(*dungeon, seen);
}

void announceSightings(Dungeon& dungeon, const std::vector<Square>& seen) {
    for (const Square& square : seen) {
        // The check is skipped, so every square in seen must lie on the map.
        const Cell& cell = dungeon.cellAtUnchecked(square.x, square.y);
        if (cell.creature != nullptr && cell.creature->isVisible()) {
            cell.creature->noticeSighting();
        }
        // The flag lives on the dungeon, so a second staircase square posts nothing.
        if (cell.isStairs && !dungeon.stairsHintShown) {
            postMessage(STAIRS_HINT_TEXT);
            dungeon.stairsHintShown = true;
        }
    }
}
