#include "state/field_of_view.h"

#include <cstdlib>

#include "state/creature.h"
#include "state/dungeon.h"

namespace {

[[nodiscard]] int sign(int value) {
    return (value > 0) - (value < 0);
}

void forgetView(Dungeon& map) {
    for (auto& column : map.cells) {
        for (Cell& cell : column) {
            if (cell.visibility == InView) {
                cell.visibility = Remembered;
            }
        }
    }
}

// Square rings around the viewer, each side walked so that a cell accepted
// earlier in the ring can open the way for the next.
void markRings(Dungeon& map, int px, int py, std::vector<Square>& seen) {
    for (int i = 1;; ++i) {
        bool anySeen = false;
        const auto tryCell = [&](int x, int y) {
            if (canSee(map, px, py, x, y)) {
                markVisible(map, x, y, seen);
                anySeen = true;
            }
        };
        for (int j = -i; j < i; ++j) {
            tryCell(px + j, py - i);
            tryCell(px + i, py + j);
            tryCell(px - j, py + i);
            tryCell(px - i, py - j);
        }
        if (!anySeen) {
            return;
        }
    }
}

// Some corner stones (the outer corner of a notch) have no line of their own:
// such a stone is seen when the cell diagonally inside it is open and the two
// walls beside it block.
void markCornerStones(Dungeon& map) {
    for (int y = 0; y < MAP_HEIGHT - 1; ++y) {
        for (int x = 0; x < MAP_WIDTH - 1; ++x) {
            Cell* block[4] = {&map.cellAtUnchecked(x, y), &map.cellAtUnchecked(x + 1, y),
                              &map.cellAtUnchecked(x, y + 1), &map.cellAtUnchecked(x + 1, y + 1)};
            int inView = 0;
            for (const Cell* cell : block) {
                inView += cell->visibility == InView ? 1 : 0;
            }
            if (inView != 3) {
                continue;
            }
            // block is top-left, top-right, bottom-left, bottom-right, tried
            // from the bottom right; the corner opposite p is 3 - p, the
            // other two are p ^ 1 and p ^ 2.
            for (const int p : {3, 2, 1, 0}) {
                if (!block[p]->solid && block[p ^ 1]->solid && block[p ^ 2]->solid) {
                    block[3 - p]->visibility = InView;
                }
            }
        }
    }
}

} // namespace

std::vector<Square> updateFieldOfView(const Creature* viewer) {
    std::vector<Square> seen;
    if (viewer == nullptr || viewer->map == nullptr) {
        return seen;
    }
    Dungeon& map = *viewer->map;
    forgetView(map);
    markVisible(map, viewer->x, viewer->y, seen);
    markRings(map, viewer->x, viewer->y, seen);
    markCornerStones(map);
    return seen;
}

void markVisible(Dungeon& map, int x, int y, std::vector<Square>& seen) {
    Cell& cell = map.cellAtUnchecked(x, y);
    cell.visibility = InView;
    if (cell.creature != nullptr || cell.isStairs) {
        seen.push_back(Square{x, y});
    }
}

bool canSee(const Dungeon& map, int x0, int y0, int x1, int y1) {
    if (map.cellAt(x0, y0) == nullptr || map.cellAt(x1, y1) == nullptr) {
        return false;
    }
    const int sx = sign(x1 - x0);
    const int sy = sign(y1 - y0);
    // The target itself is never in view yet, so in practice one of its
    // nearer neighbours carries the line; that is how walls get seen.
    return clearSightLine(map, x0, y0, x1, y1) || clearSightLine(map, x0, y0, x1 - sx, y1) ||
           clearSightLine(map, x0, y0, x1, y1 - sy) ||
           clearSightLine(map, x0, y0, x1 - sx, y1 - sy);
}

bool clearSightLine(const Dungeon& map, int a, int b, int c, int d) {
    // Always walked from the same end, so sight is symmetric.
    if (a < c || (a == c && b <= d)) {
        return traceLine(map, a, b, c, d, isClearAndInView);
    }
    return traceLine(map, c, d, a, b, isClearAndInView);
}

bool traceLine(const Dungeon& map, int x0, int y0, int x1, int y1, PointTest test) {
    const int adx = std::abs(x1 - x0);
    const int ady = std::abs(y1 - y0);
    const int sx = x1 < x0 ? -1 : 1;
    const int sy = y1 < y0 ? -1 : 1;
    int x = x0;
    int y = y0;
    if (!test(map, x, y)) {
        return false;
    }
    if (adx > ady) {
        int err = adx;
        while (x != x1) {
            x += sx;
            err += 2 * ady;
            if (err >= 2 * adx) {
                err -= 2 * adx;
                y += sy;
            }
            if (!test(map, x, y)) {
                return false;
            }
        }
    } else {
        int err = ady;
        while (y != y1) {
            y += sy;
            err += 2 * adx;
            if (err >= 2 * ady) {
                err -= 2 * ady;
                x += sx;
            }
            if (!test(map, x, y)) {
                return false;
            }
        }
    }
    return true;
}

bool isClearAndInView(const Dungeon& map, int x, int y) {
    const Cell* cell = map.cellAt(x, y);
    return cell != nullptr && !cell->solid && cell->visibility == InView;
}
