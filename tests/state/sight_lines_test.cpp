#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "state/dungeon.h"
#include "state/field_of_view.h"
#include "state/sight_lines.h"

namespace {

using Squares = std::vector<std::pair<int, int>>;

// The line to (dx, dy) as the table gives it, the viewer first: the line to
// its start square, then the squares between, then the far end.
Squares fromTable(int dx, int dy) {
    if (dx == 0 && dy == 0) {
        return {{0, 0}};
    }
    const SightLineTable& table = SightLineTable::instance();
    const SightLine& line = table.to(dx, dy);
    Squares squares = fromTable(line.start.dx, line.start.dy);
    const int near = std::min<int>(line.count, NEAR_STEPS);
    for (int k = 0; k < near; ++k) {
        squares.emplace_back(line.near[k].dx, line.near[k].dy);
    }
    for (const SquareOffset step : table.farther(line)) {
        squares.emplace_back(step.dx, step.dy);
    }
    squares.emplace_back(dx, dy);
    return squares;
}

// Where a line has fewer squares between than its near ones hold, the view
// tests the start again in their place.
Squares nearPadding(int dx, int dy) {
    const SightLine& line = SightLineTable::instance().to(dx, dy);
    Squares padding;
    for (int k = line.count; k < NEAR_STEPS; ++k) {
        padding.emplace_back(line.near[k].dx, line.near[k].dy);
    }
    return padding;
}

Squares walked;

bool recordSquare(const Dungeon&, int x, int y) {
    walked.emplace_back(x, y);
    return true;
}

// The plain walk between the viewer and (dx, dy), from the end with the
// smaller x (the smaller y when the x values are equal), turned round so the
// viewer comes first.
Squares fromWalk(const Dungeon& map, int dx, int dy) {
    walked.clear();
    if (dx > 0 || (dx == 0 && dy > 0)) {
        (void)traceLine(map, 0, 0, dx, dy, recordSquare);
    } else {
        (void)traceLine(map, dx, dy, 0, 0, recordSquare);
        std::reverse(walked.begin(), walked.end());
    }
    return walked;
}

TEST(SightLines, EveryLineInReachIsThePlainWalk) {
    const Dungeon map;
    for (int dx = -SIGHT_REACH_X; dx <= SIGHT_REACH_X; ++dx) {
        for (int dy = -SIGHT_REACH_Y; dy <= SIGHT_REACH_Y; ++dy) {
            if (dx == 0 && dy == 0) {
                continue;
            }
            ASSERT_EQ(fromTable(dx, dy), fromWalk(map, dx, dy)) << "to " << dx << ", " << dy;
            const SightLine& line = SightLineTable::instance().to(dx, dy);
            const size_t missing = static_cast<size_t>(std::max(NEAR_STEPS - line.count, 0));
            ASSERT_EQ(nearPadding(dx, dy), Squares(missing, {line.start.dx, line.start.dy}))
                << "to " << dx << ", " << dy;
        }
    }
}

// The lines away from the viewer and towards him round their ties apart:
// the table must keep each one's own.
TEST(SightLines, TiesFollowTheEndTheWalkStartsFrom) {
    const Dungeon map;
    const struct {
        int dx, dy;
        Squares squares;
    } cases[] = {
        {4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {-4, -2, {{0, 0}, {-1, 0}, {-2, -1}, {-3, -1}, {-4, -2}}},
        {2, -4, {{0, 0}, {1, -1}, {1, -2}, {2, -3}, {2, -4}}},
        {-2, 4, {{0, 0}, {0, 1}, {-1, 2}, {-1, 3}, {-2, 4}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fromWalk(map, c.dx, c.dy), c.squares) << "walk to " << c.dx << ", " << c.dy;
        EXPECT_EQ(fromTable(c.dx, c.dy), c.squares) << "table to " << c.dx << ", " << c.dy;
    }
}

} // namespace
