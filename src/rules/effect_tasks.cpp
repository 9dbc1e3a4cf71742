/*
 * Runs the effect tasks: a frame copies its layer onto every map cell's overlay, the clear task
 * switches every overlay off, and a spawn makes one creature.
 */
#include "rules/effect_tasks.h"

#include "state/creature.h"
#include "state/dungeon.h"

void OverlayFrameTask::run(const KeyEvent*) {
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            const OverlayEntry& entry = (*layer)[x][y];
            Cell& cell = dungeon->cellAtUnchecked(x, y);
            cell.overlayOn = entry.on;
            cell.overlayGlyph = entry.glyph;
            cell.overlayColour = entry.colours;
        }
    }
}

void OverlayClearTask::run(const KeyEvent*) {
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            // Glyph and colours stay as they were; the next frame overwrites them.
            dungeon->cellAtUnchecked(x, y).overlayOn = false;
        }
    }
}

void SpawnCreatureTask::run(const KeyEvent*) {
    world->makeCreature(kind, Square{x, y}, withKit);
}
