#pragma once
// The lines of sight the field of view follows, worked out once for every
// offset a map allows. Which squares a line passes depends only on where its
// far end lies from the viewer, so one table serves every viewpoint of every
// map. A line is kept as the farthest square on it whose own line is the
// start of this one (the viewer at worst) and the few squares after that,
// short of the far end: a view that knows the answer for that square needs
// to look at only those.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "state/dungeon.h"

// Bresenham from (x0, y0) to (x1, y1), both ends tested; false at the first
// point the test rejects. The one walk every line of sight takes.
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

// Walks the line of sight between a viewer and a square dx, dy away as the
// field of view walks it, from whichever end has the smaller x (the smaller
// y when the x values are equal), so that sight is the same both ways.
template <typename Test> bool walkSightLine(int dx, int dy, Test&& test) {
    if (dx > 0 || (dx == 0 && dy >= 0)) {
        return walkLine(0, 0, dx, dy, test);
    }
    return walkLine(dx, dy, 0, 0, test);
}

struct SquareOffset {
    std::int8_t dx = 0;
    std::int8_t dy = 0;
};

inline constexpr int SIGHT_REACH_X = MAP_WIDTH - 1;
inline constexpr int SIGHT_REACH_Y = MAP_HEIGHT - 1;
// The offsets of one column of the table, dy from -SIGHT_REACH_Y to
// SIGHT_REACH_Y.
inline constexpr int SIGHT_SPAN_Y = 2 * SIGHT_REACH_Y + 1;
// Nine in ten lines a view asks for have no more squares between than
// this; more would cost every line tests that only the longest need.
inline constexpr int NEAR_STEPS = 3;

// The line of sight from a viewer to a square some offset away, the
// viewer's own square excepted. Such a line passes exactly one square at
// each distance (counted in king's moves) from the viewer.
struct SightLine {
    // The farthest square before the far end whose own line is this line
    // up to it.
    SquareOffset start;
    // The first squares after start and before the far end, nearest first;
    // where there are fewer, start again, which a view that has got this
    // far knows to be clear: the view tests all of them without counting.
    std::array<SquareOffset, NEAR_STEPS> near;
    // All the squares between start and the far end.
    std::uint8_t count = 0;
    // Where the table's list holds those after near (fewer than 45,000 in
    // all).
    std::uint16_t farther = 0;
};

class SightLineTable;

// The lines from one viewpoint, by the far end's own square.
class SightLinesFrom {
public:
    // (x, y) on the map and not the viewpoint.
    [[nodiscard]] const SightLine& to(int x, int y) const { return origin_[x * SIGHT_SPAN_Y + y]; }

private:
    friend class SightLineTable;
    explicit SightLinesFrom(const SightLine* origin) : origin_(origin) {}
    // The line to the map's square (0, 0); the others follow it column by
    // column.
    const SightLine* origin_;
};

class SightLineTable {
public:
    // Built on the first call.
    static const SightLineTable& instance();

    // |dx| at most SIGHT_REACH_X, |dy| at most SIGHT_REACH_Y, not both 0.
    [[nodiscard]] const SightLine& to(int dx, int dy) const {
        return lines_[static_cast<size_t>(index(dx, dy))];
    }
    // A viewpoint on the map.
    [[nodiscard]] SightLinesFrom from(int px, int py) const {
        return SightLinesFrom(lines_.data() + index(-px, -py));
    }
    // The squares of line after its near ones.
    [[nodiscard]] std::span<const SquareOffset> farther(const SightLine& line) const {
        return std::span(farther_).subspan(line.farther,
                                           line.count > NEAR_STEPS ? line.count - NEAR_STEPS : 0);
    }

private:
    SightLineTable();
    [[nodiscard]] static int index(int dx, int dy) {
        return (dx + SIGHT_REACH_X) * SIGHT_SPAN_Y + dy + SIGHT_REACH_Y;
    }

    std::vector<SightLine> lines_;
    std::vector<SquareOffset> farther_;
};
