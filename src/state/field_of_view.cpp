#include "state/field_of_view.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "core/directions.h"
#include "state/creature.h"
#include "state/dungeon.h"

namespace {

void forgetView(Dungeon& map) {
    for (auto& column : map.cells) {
        for (Cell& cell : column) {
            if (cell.visibility == Visibility::InView) {
                cell.visibility = Visibility::Remembered;
            }
        }
    }
}

// Bresenham from (x0, y0) to (x1, y1), both ends tested; the one walk that
// every line of sight takes.
template <typename Test> bool walkLine(int x0, int y0, int x1, int y1, Test&& test) {
    const int adx = std::abs(x1 - x0);
    const int ady = std::abs(y1 - y0);
    const int sx = x1 < x0 ? -1 : 1;
    const int sy = y1 < y0 ? -1 : 1;
    int x = x0;
    int y = y0;
    if (!test(x, y)) {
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
            if (!test(x, y)) {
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
            if (!test(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The lines of sight of one recomputation from (px, py), on a byte grid of
// the squares a line may pass: open and in view, the ones accepted so far
// in this pass included. Every point of a line but its far end lies on an
// earlier ring, whose squares no longer change, so each line's answer for
// the rest of it is worked out once and kept; only the far end, which may
// lie on the ring being walked, is looked at each time.
class SightLines {
public:
    // The viewer's own square is in view already.
    SightLines(const Dungeon& map, int px, int py) : px_(px), py_(py) {
        accept(map.cellAtUnchecked(px, py), px, py);
        rest_.fill(UNKNOWN);
    }

    void accept(const Cell& cell, int x, int y) {
        seenRows_[y] |= std::uint64_t{1} << x;
        solidRows_[y] |= (cell.solid ? std::uint64_t{1} : 0) << x;
        passable_[index(x, y)] = cell.solid ? 0 : 1;
    }

    // Whether (x, y) is in view, and if so whether it is solid.
    [[nodiscard]] bool seen(int x, int y) const { return (seenRows_[y] >> x & 1) != 0; }
    [[nodiscard]] bool seenSolid(int x, int y) const { return (solidRows_[y] >> x & 1) != 0; }
    // Row y of the squares in view, column x at bit x.
    [[nodiscard]] std::uint64_t seenRow(int y) const { return seenRows_[y]; }

    // canSee from the viewer to (x, y) on the map: the line to the target
    // itself cannot pass, as the target is not in view yet.
    [[nodiscard]] bool reaches(int x, int y) {
        const int sx = (x > px_) - (x < px_);
        const int sy = (y > py_) - (y < py_);
        return clear(x - sx, y) || clear(x, y - sy) || clear(x - sx, y - sy);
    }

private:
    static constexpr std::int8_t UNKNOWN = -1;

    [[nodiscard]] static int index(int x, int y) { return x * MAP_HEIGHT + y; }

    // clearSightLine from the viewer to (x, y).
    [[nodiscard]] bool clear(int x, int y) {
        const int far = index(x, y);
        if (passable_[far] == 0) {
            return false;
        }
        if (rest_[far] == UNKNOWN) {
            const auto passes = [&](int ax, int ay) {
                return (ax == x && ay == y) || passable_[index(ax, ay)] != 0;
            };
            // Walked from the same end as clearSightLine walks it.
            const bool viewerFirst = px_ < x || (px_ == x && py_ <= y);
            rest_[far] =
                (viewerFirst ? walkLine(px_, py_, x, y, passes) : walkLine(x, y, px_, py_, passes))
                    ? 1
                    : 0;
        }
        return rest_[far] == 1;
    }

    int px_;
    int py_;
    static_assert(MAP_WIDTH <= 64);
    std::array<std::uint64_t, MAP_HEIGHT> seenRows_{};
    // Of the squares in view.
    std::array<std::uint64_t, MAP_HEIGHT> solidRows_{};
    std::array<std::uint8_t, MAP_WIDTH * MAP_HEIGHT> passable_{};
    std::array<std::int8_t, MAP_WIDTH * MAP_HEIGHT> rest_;
};

// Square rings around the viewer, each side walked so that a cell accepted
// earlier in the ring can open the way for the next.
void markRings(Dungeon& map, int px, int py, SightLines& lines, std::vector<Square>& seen) {
    for (int i = 1;; ++i) {
        bool anySeen = false;
        const auto tryCell = [&](int x, int y) {
            if (x < 0 || x >= MAP_WIDTH || y < 0 || y >= MAP_HEIGHT || !lines.reaches(x, y)) {
                return;
            }
            markVisible(map, x, y, seen);
            lines.accept(map.cellAtUnchecked(x, y), x, y);
            anySeen = true;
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

// The block of four with (x, y) at its top left has exactly three in view.
void markCornerStone(Dungeon& map, SightLines& lines, int x, int y) {
    // top-left, top-right, bottom-left, bottom-right
    const int xs[4] = {x, x + 1, x, x + 1};
    const int ys[4] = {y, y, y + 1, y + 1};
    int hidden = 0;
    while (lines.seen(xs[hidden], ys[hidden])) {
        ++hidden;
    }
    // The corner opposite p is 3 - p, the other two are p ^ 1 and p ^ 2.
    const int p = 3 - hidden;
    if (!lines.seenSolid(xs[p], ys[p]) && lines.seenSolid(xs[p ^ 1], ys[p ^ 1]) &&
        lines.seenSolid(xs[p ^ 2], ys[p ^ 2])) {
        Cell& stone = map.cellAtUnchecked(xs[hidden], ys[hidden]);
        stone.visibility = Visibility::InView;
        lines.accept(stone, xs[hidden], ys[hidden]);
    }
}

// Some corner stones (the outer corner of a notch) have no line of their own:
// such a stone is seen when the cell diagonally inside it is open and the two
// walls beside it block.
//
// Read from the pass's own grid: what is in view now is only what the rings
// accepted, and with exactly three of a block in view, only the stone not in
// view can be the corner that comes into view.
void markCornerStones(Dungeon& map, SightLines& lines) {
    // Bit x: the block with its top left at column x has three of its four
    // in view (an odd count of at least three).
    const auto threeInView = [&](int y) {
        const std::uint64_t a0 = lines.seenRow(y);
        const std::uint64_t a1 = a0 >> 1;
        const std::uint64_t b0 = lines.seenRow(y + 1);
        const std::uint64_t b1 = b0 >> 1;
        const std::uint64_t odd = a0 ^ a1 ^ b0 ^ b1;
        const std::uint64_t atLeastThree = (a0 & a1 & (b0 | b1)) | (b0 & b1 & (a0 | a1));
        return odd & atLeastThree & ((std::uint64_t{1} << (MAP_WIDTH - 1)) - 1);
    };
    for (int y = 0; y < MAP_HEIGHT - 1; ++y) {
        std::uint64_t blocks = threeInView(y);
        while (blocks != 0) {
            const int x = std::countr_zero(blocks);
            markCornerStone(map, lines, x, y);
            // A stone come into view can make or spoil the next block.
            blocks = threeInView(y) & ~((std::uint64_t{2} << x) - 1);
        }
    }
}

} // namespace

std::vector<Square> updateFieldOfView(const Creature* viewer) {
    std::vector<Square> seen;
    if (viewer == nullptr || !viewer->onMap()) {
        return seen;
    }
    Dungeon& map = *viewer->world;
    forgetView(map);
    markVisible(map, viewer->x, viewer->y, seen);
    SightLines lines(map, viewer->x, viewer->y);
    markRings(map, viewer->x, viewer->y, lines, seen);
    markCornerStones(map, lines);
    return seen;
}

void markVisible(Dungeon& map, int x, int y, std::vector<Square>& seen) {
    Cell& cell = map.cellAtUnchecked(x, y);
    cell.visibility = Visibility::InView;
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
    return walkLine(x0, y0, x1, y1, [&](int x, int y) { return test(map, x, y); });
}

bool isClearAndInView(const Dungeon& map, int x, int y) {
    const Cell* cell = map.cellAt(x, y);
    return cell != nullptr && !cell->solid && cell->visibility == Visibility::InView;
}
