// Rooms and tunnels: the open ground of a level, cut out of solid rock.

#include "level/level_carving.h"

#include <utility>
#include <vector>

#include "core/directions.h"
#include "core/random.h"
#include "level/level_themes.h"
#include "state/dungeon.h"

namespace {

// Rooms and tunnels keep off the outer ring, so it stays rock.
[[nodiscard]] bool onOuterRing(int x, int y) {
    // Coordinates past the border count too, so a tunnel stops on reaching the ring before any
    // cell off the map is read.
    return x <= 0 || x >= MAP_WIDTH - 1 || y <= 0 || y >= MAP_HEIGHT - 1;
}

void makeFloor(Cell& cell) {
    cell.glyph = '.';
    cell.solid = false;
}

void makeRock(Cell& cell) {
    cell.glyph = '#';
    cell.solid = true;
}

// The range is inclusive: low 3 and high 8 pass randomBelow(6), giving high - low + 1 values from
// 3 upwards.
[[nodiscard]] int sizeBetween(int low, int high) {
    return low + randomBelow(static_cast<unsigned>(high - low + 1));
}

// Bounds are inclusive; carveRoom passes the room grown by one cell, which can reach column or row
// 0 but stays on the map.
[[nodiscard]] bool allSolid(const Dungeon& dungeon, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (!dungeon.cellAtUnchecked(x, y).solid) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool carveRoom(Dungeon& dungeon, int theme) {
    const LevelTheme& row = LEVEL_THEMES[static_cast<size_t>(theme)];
    // The corner leaves at least one more inner column and row for the room.
    const int x0 = 1 + randomBelow(INNER_WIDTH - 1);
    const int y0 = 1 + randomBelow(INNER_HEIGHT - 1);
    const int w = sizeBetween(row.roomSizeMin, row.roomSizeMax);
    const int h = sizeBetween(row.roomSizeMin, row.roomSizeMax);
    const int x1 = x0 + w - 1;
    const int y1 = y0 + h - 1;
    // Rejecting a last column or row on the border keeps the ring rock and keeps the grown
    // rectangle checked by allSolid on the map.
    if (x1 >= MAP_WIDTH - 1 || y1 >= MAP_HEIGHT - 1) {
        return false;
    }
    // && short-circuits, so the one-in-15 draw is made only on themes with overlappingRooms;
    // otherwise the room plus a one-cell margin must be all rock, leaving a wall between rooms.
    const bool mayTouch = row.overlappingRooms && randomBelow(15) == 0;
    if (!mayTouch && !allSolid(dungeon, x0 - 1, y0 - 1, x1 + 1, y1 + 1)) {
        return false;
    }
    // The pillar draw is likewise made only on pillar themes; making it unconditional would shift
    // every later draw and the catalogue.
    const bool pillar = row.pillars && randomBelow(3) == 0;

    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            Cell& cell = dungeon.cellAtUnchecked(x, y);
            makeFloor(cell);
            // The pillar is the room minus a two-cell border: x0 = 5, x1 = 11 gives columns 7..9
            // (x >= 7, x < 10). Rooms under 5 cells wide or high get none.
            if (pillar && x >= x0 + 2 && x < x1 - 1 && y >= y0 + 2 && y < y1 - 1) {
                makeRock(cell);
            }
        }
    }
    if (row.roundedCorners) {
        // One draw per corner, in the order the room was filled.
        const int cornerX[4] = {x0, x1, x0, x1};
        const int cornerY[4] = {y0, y0, y1, y1};
        for (int corner = 0; corner < 4; ++corner) {
            // A corner turns to rock on two of the three draw values.
            if (randomBelow(3) != 0) {
                makeRock(dungeon.cellAtUnchecked(cornerX[corner], cornerY[corner]));
            }
        }
    }
    return true;
}

bool digTunnel(Dungeon& dungeon, int theme) {
    // The direction draw is always made, even on winding themes where a second draw replaces it,
    // so both kinds of theme spend it.
    int x = 1 + randomBelow(INNER_WIDTH);
    int y = 1 + randomBelow(INNER_HEIGHT);
    int d = 2 * randomBelow(4);
    const bool winding = LEVEL_THEMES[static_cast<size_t>(theme)].windingTunnels;
    if (winding) {
        d = randomBelow(8);
    }
    // The tunnel must start in open ground, then walk along d to the first rock cell.
    if (dungeon.cellAtUnchecked(x, y).solid) {
        return false;
    }
    const auto step = [&] {
        x += DIRECTION_STEPS[static_cast<size_t>(d)].dx;
        y += DIRECTION_STEPS[static_cast<size_t>(d)].dy;
        return !onOuterRing(x, y);
    };
    const auto solidAt = [&](int direction) {
        const DirectionStep& side = DIRECTION_STEPS[static_cast<size_t>(direction % 8)];
        return dungeon.cellAtUnchecked(x + side.dx, y + side.dy).solid;
    };

    // Crossing open ground to the rock edge; reaching the outer ring fails before anything is
    // carved.
    while (!dungeon.cellAtUnchecked(x, y).solid) {
        if (!step()) {
            return false;
        }
    }
    // Winding tunnels turn by an eighth, often; the others by a quarter, rarely.
    const unsigned turnChance = winding ? 10 : 40;
    const int turn = winding ? 1 : 2;
    // Cells are collected, not carved, so a tunnel that fails partway leaves the map untouched.
    std::vector<std::pair<int, int>> path;
    while (dungeon.cellAtUnchecked(x, y).solid) {
        path.emplace_back(x, y);
        // Both turn draws are made on every step, and they can cancel each other.
        if (randomBelow(turnChance) == 0) {
            d = (d + turn) % 8;
        }
        if (randomBelow(turnChance) == 0) {
            d = (d + 8 - turn) % 8;
        }
        // solidAt wraps the index, e.g. d = 7 checks sides 9 % 8 = 1 and 13 % 8 = 5; open ground
        // on either side fails the tunnel, so it never runs alongside open ground.
        if (!solidAt(d + 2) || !solidAt(d + 6)) {
            return false;
        }
        if (!step()) {
            return false;
        }
    }
    // Carved only once the walk has come out into open ground again.
    for (const auto& [px, py] : path) {
        makeFloor(dungeon.cellAtUnchecked(px, py));
    }
    return true;
}
