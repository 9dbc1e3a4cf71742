// Walls up whatever the player could never walk to from the arrival point.

#include "level/level_reach.h"

#include <array>

#include "state/dungeon.h"

namespace {

using Reached = std::array<std::array<bool, MAP_HEIGHT>, MAP_WIDTH>;

// One raster sweep: each open cell joins when a neighbour already met in this
// sweep's direction (dx across, dy down or up) has joined.
void sweep(const Dungeon& dungeon, Reached& reached, int dx, int dy) {
    const int firstY = dy < 0 ? 1 : MAP_HEIGHT - 2;
    const int lastY = dy < 0 ? MAP_HEIGHT - 1 : 0;
    const int firstX = dx < 0 ? 1 : MAP_WIDTH - 2;
    const int lastX = dx < 0 ? MAP_WIDTH - 1 : 0;
    const int stepY = dy < 0 ? 1 : -1;
    const int stepX = dx < 0 ? 1 : -1;
    for (int y = firstY; y != lastY + stepY; y += stepY) {
        for (int x = firstX; x != lastX + stepX; x += stepX) {
            if (reached[x][y] || dungeon.cellAtUnchecked(x, y).solid) {
                continue;
            }
            reached[x][y] = reached[x + dx][y] || reached[x][y + dy] || reached[x + dx][y + dy];
        }
    }
}

[[nodiscard]] int countReached(const Reached& reached) {
    int count = 0;
    for (const auto& column : reached) {
        for (const bool cell : column) {
            count += cell ? 1 : 0;
        }
    }
    return count;
}

} // namespace

int keepReachable(Dungeon& dungeon) {
    Reached reached{};
    reached[dungeon.arrivalX][dungeon.arrivalY] = true;
    int count = 1;
    for (;;) {
        // Looking west/north, east/north, west/south, east/south.
        sweep(dungeon, reached, -1, -1);
        sweep(dungeon, reached, 1, -1);
        sweep(dungeon, reached, -1, 1);
        sweep(dungeon, reached, 1, 1);
        const int now = countReached(reached);
        if (now == count) {
            break;
        }
        count = now;
    }
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            if (!reached[x][y]) {
                Cell& cell = dungeon.cellAtUnchecked(x, y);
                cell.glyph = '#';
                cell.solid = true;
            }
        }
    }
    return count;
}
