/*
 * Drives level building from one theme row. generateLevel records the theme and repeats
 * tryGenerateLevel until an attempt succeeds. Each attempt lifts the player off, resets the map to
 * rock, and spends the theme's room and tunnel attempts. It then places the arrival, walls off
 * unreachable floor, and places the stairs and monsters, stopping at the first step that falls
 * short. Only a full success colours the walls and sets the player on the arrival. A failed
 * attempt's draws still advance the generator, so the next attempt starts from a different state.
 */
#include "level/level_generator.h"

#include "core/random.h"
#include "level/level_carving.h"
#include "level/level_placement.h"
#include "level/level_reach.h"
#include "level/wall_colours.h"
#include "state/creature.h"
#include "state/dungeon.h"

namespace {

// More failed monster placements than this and the attempt is given up.
constexpr int PLACEMENT_FAILURES_ALLOWED = 1000;

// Resets every cell, border included, to unseen rock in the theme's floor colour with no creature;
// floor carved later keeps this colour.
void fillWithRock(Dungeon& dungeon, const LevelTheme& row) {
    for (auto& column : dungeon.cells) {
        for (Cell& cell : column) {
            cell.glyph = '#';
            cell.colour = row.floorColour;
            cell.overlayOn = false;
            cell.solid = true;
            cell.isStairs = false;
            cell.visibility = Visibility::Unseen;
            cell.creature = nullptr;
        }
    }
}

[[nodiscard]] bool placeMonsters(Dungeon& dungeon, int theme, const LevelTheme& row) {
    // Inclusive target: monstersMin 10 and monstersMax 15 pass randomBelow(6) for 10..15.
    const int target =
        row.monstersMin + randomBelow(static_cast<unsigned>(row.monstersMax - row.monstersMin + 1));
    int failures = 0;
    for (int placed = 0; placed < target;) {
        if (placeMonster(dungeon, theme)) {
            ++placed;
        } else if (++failures > PLACEMENT_FAILURES_ALLOWED) {
            return false;
        }
    }
    return true;
}

} // namespace

void generateLevel(Dungeon& dungeon, int themeIndex, Creature* player) {
    dungeon.themeIndex = themeIndex;
    // Each pass rebuilds from scratch, so a failed attempt leaves nothing behind but its spent
    // draws.
    while (!tryGenerateLevel(dungeon, themeIndex, player)) {
    }
}

bool tryGenerateLevel(Dungeon& dungeon, int themeIndex, Creature* player) {
    const LevelTheme& row = LEVEL_THEMES[static_cast<size_t>(themeIndex)];
    // Lifted off first, so clearing the old level spares him.
    if (player != nullptr) {
        player->leaveMap();
    }
    dungeon.clearCells();
    fillWithRock(dungeon, row);
    dungeon.arrivalX = -1;
    dungeon.arrivalY = -1;

    // Results are ignored: a room or tunnel that fails just uses up one attempt.
    for (int attempt = 0; attempt < row.roomAttempts; ++attempt) {
        carveRoom(dungeon, themeIndex);
    }
    for (int attempt = 0; attempt < row.tunnelAttempts; ++attempt) {
        digTunnel(dungeon, themeIndex);
    }
    // || short-circuits, so later steps and their draws run only after earlier ones succeed;
    // keepReachable must follow placeArrival because it starts from the arrival point.
    if (!placeArrival(dungeon) || keepReachable(dungeon) < row.minReachable ||
        !placeStairs(dungeon, themeIndex) || !placeMonsters(dungeon, themeIndex, row)) {
        return false;
    }
    colourWalls(dungeon, themeIndex);
    if (player != nullptr) {
        player->moveTo(dungeon.arrivalX, dungeon.arrivalY);
    }
    return true;
}

std::string arrivalMessageText(const Dungeon& dungeon) {
    // Reads themeIndex, so it holds only after generateLevel has set it.
    return LEVEL_THEMES[static_cast<size_t>(dungeon.themeIndex)].arrivalMessage;
}
