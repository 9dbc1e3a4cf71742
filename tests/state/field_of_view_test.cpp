/*
 * Tests updateFieldOfView and traceLine. updateFieldOfView marks the cells around a viewer InView,
 * demotes cells that drop out of sight to Remembered, and returns the squares of the creatures and
 * stairs it sights. Small drawings check walls, corner stones, shadows and memory by eye through
 * viewOf. A slower reference, plainView, restates the rules with canSee, a ring walk and a corner
 * pass. A seeded random test then demands the same visibility for every square and the same
 * sightings in the same order. The fixture clears global state and the message log before each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/message_log.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/dungeon.h"
#include "state/field_of_view.h"
#include "support/scenario.h"

namespace {

class FieldOfView : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobalsForTest();
        resetMessageLog();
    }
};

// Reads the cell's visibility with no bounds check, so callers must keep x and y inside the map.
Visibility visibilityAt(const Scenario& s, int x, int y) {
    return s.dungeon->cellAtUnchecked(x, y).visibility;
}

// The view drawn as text: 'v' in view, 'r' remembered, ' ' unseen.
std::vector<std::string> viewOf(const Scenario& s, int width, int height) {
    // Built row by row so the result lines up with a Scenario drawing and compares as one vector.
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const Visibility v = visibilityAt(s, x, y);
            row += v == Visibility::InView ? 'v' : (v == Visibility::Remembered ? 'r' : ' ');
        }
        rows.push_back(row);
    }
    return rows;
}

TEST_F(FieldOfView, ClosedRoomShowsFloorWallsAndCornerStonesOnly) {
    Scenario s({
        "##########",
        "#........#",
        "#...@....#",
        "#........#",
        "##########",
        "#........#",
        "##########",
    });
    updateFieldOfView(s.player);
    // Every wall of the upper room is in view, corners included, but the room below the middle
    // wall stays unseen. Column 10 lies past the drawing's right edge and must stay unseen too.
    EXPECT_EQ(viewOf(s, 11, 7), (std::vector<std::string>{
                                    "vvvvvvvvvv ",
                                    "vvvvvvvvvv ",
                                    "vvvvvvvvvv ",
                                    "vvvvvvvvvv ",
                                    "vvvvvvvvvv ",
                                    "           ",
                                    "           ",
                                }));
}

// A notch's corner stone has no line of its own: the corner pass finds it
// from the open diagonal beside it.
TEST_F(FieldOfView, CornerStoneOfANotchComesIntoView) {
    Scenario s({
        "#######",
        "#.....#",
        "#...@##",
        "#######",
    });
    updateFieldOfView(s.player);
    // In the block (5,1), (6,1), (5,2), (6,2), the floor at (5,1) and the walls at (6,1) and (5,2)
    // are in view, so the corner pass marks (6,2), the stone opposite the floor. (6,3) below stays
    // unseen.
    EXPECT_EQ(visibilityAt(s, 6, 2), Visibility::InView);
    EXPECT_EQ(viewOf(s, 8, 4), (std::vector<std::string>{
                                   "vvvvvvv ",
                                   "vvvvvvv ",
                                   "vvvvvvv ",
                                   "vvvvvv  ",
                               }));
}

TEST_F(FieldOfView, LongCorridorShowsAllItsFloorAndBothSideWalls) {
    const std::string rock(MAP_WIDTH, '#');
    // The player stands at column 1 of a corridor as wide as the map, so the view must reach the
    // far end. Row 3 lies outside the three-row drawing and must stay unseen.
    Scenario s({rock, "#@" + std::string(MAP_WIDTH - 3, '.') + "#", rock});
    updateFieldOfView(s.player);
    for (int x = 1; x < MAP_WIDTH - 1; ++x) {
        EXPECT_EQ(visibilityAt(s, x, 0), Visibility::InView) << "wall above, column " << x;
        EXPECT_EQ(visibilityAt(s, x, 1), Visibility::InView) << "floor, column " << x;
        EXPECT_EQ(visibilityAt(s, x, 2), Visibility::InView) << "wall below, column " << x;
    }
    EXPECT_EQ(visibilityAt(s, 30, 3), Visibility::Unseen);
}

TEST_F(FieldOfView, SolidBlockCastsAShadow) {
    Scenario s({
        "##########",
        "#........#",
        "#.@.#....#",
        "#........#",
        "##########",
    });
    updateFieldOfView(s.player);
    // The rock at (4,2) in the player's own row hides the rest of that row from column 5 on, while
    // the rows above and below are seen past it.
    EXPECT_EQ(viewOf(s, 10, 5), (std::vector<std::string>{
                                    "vvvvvvvv  ",
                                    "vvvvvvvv  ",
                                    "vvvvv     ",
                                    "vvvvvvvv  ",
                                    "vvvvvvvv  ",
                                }));
}

TEST_F(FieldOfView, CellsOutOfSightAfterMovingAreRemembered) {
    Scenario s({
        "##########",
        "#....#...#",
        "#....@...#",
        "#....#...#",
        "##########",
    });
    updateFieldOfView(s.player);
    const std::vector<std::string> before = viewOf(s, 10, 5);
    // The player stands in the gap at (5,2), so the east room's (8,1) is in sight.
    ASSERT_EQ(visibilityAt(s, 8, 1), Visibility::InView);

    // From (1,1), the wall at column 5 cuts off the east room, so (8,1) must drop to Remembered.
    // No cell seen from the first spot may fall back to Unseen.
    s.player->moveTo(s.dungeon.get(), 1, 1);
    updateFieldOfView(s.player);

    EXPECT_EQ(visibilityAt(s, 1, 1), Visibility::InView);
    EXPECT_EQ(visibilityAt(s, 8, 1), Visibility::Remembered);
    const std::vector<std::string> after = viewOf(s, 10, 5);
    for (size_t y = 0; y < before.size(); ++y) {
        for (size_t x = 0; x < before[y].size(); ++x) {
            if (before[y][x] == 'v') {
                EXPECT_NE(after[y][x], ' ') << "seen cell forgotten at " << x << ", " << y;
            }
        }
    }
}

TEST_F(FieldOfView, OpenLevelIsSeenWholeFromAnywhere) {
    const std::string rock(MAP_WIDTH, '#');
    const std::string floor = "#" + std::string(MAP_WIDTH - 2, '.') + "#";
    std::vector<std::string> rows(MAP_HEIGHT, floor);
    rows.front() = rock;
    rows.back() = rock;
    // A fresh Scenario is built for each spot, so no memory carries over. Every cell, the border
    // rock included, must be InView from each of the four spots: one near the middle, both far
    // corners of the floor, and one more.
    for (const auto& [x, y] :
         {std::pair{27, 19}, std::pair{1, 1}, std::pair{54, 37}, std::pair{10, 30}}) {
        std::vector<std::string> drawing = rows;
        drawing[static_cast<size_t>(y)][static_cast<size_t>(x)] = '@';
        Scenario s(drawing);
        updateFieldOfView(s.player);
        int unseen = 0;
        for (int cx = 0; cx < MAP_WIDTH; ++cx) {
            for (int cy = 0; cy < MAP_HEIGHT; ++cy) {
                unseen += visibilityAt(s, cx, cy) == Visibility::InView ? 0 : 1;
            }
        }
        EXPECT_EQ(unseen, 0) << "player at " << x << ", " << y;
    }
}

TEST_F(FieldOfView, WithoutAViewerTheLastViewStays) {
    Scenario s({
        "#####",
        "#@..#",
        "#####",
    });
    updateFieldOfView(s.player);
    const std::vector<std::string> seen = viewOf(s, 5, 3);

    // With a null viewer, or with the player taken off the map by moveTo with a null dungeon, the
    // call sights nothing and leaves every cell's visibility as the last update set it.
    EXPECT_TRUE(updateFieldOfView(nullptr).empty());
    EXPECT_EQ(viewOf(s, 5, 3), seen);
    s.player->moveTo(nullptr, 0, 0);
    EXPECT_TRUE(updateFieldOfView(s.player).empty());
    EXPECT_EQ(viewOf(s, 5, 3), seen);
}

TEST_F(FieldOfView, ReturnsTheCreaturesAndStairsItReachesInOrder) {
    Scenario s({
        "#######",
        "#@.g.>#",
        "#######",
        "#g....#",
        "#######",
    });
    // There is one goblin in each corridor; the lower one at (1,3) is cut off by the rock row
    // between them.
    s.addMonster(GOBLIN_KIND, 'g');
    s.addMonsterAt(GOBLIN_KIND, 1, 3);
    const std::vector<Square> seen = updateFieldOfView(s.player);
    const std::vector<std::pair<int, int>> squares = [&] {
        std::vector<std::pair<int, int>> out;
        for (const Square& square : seen) {
            out.emplace_back(square.x, square.y);
        }
        return out;
    }();
    // Measured in rings from (1,1), the player's own square is at ring 0, the goblin at (3,1) at
    // ring 2 and the stairs at (5,1) at ring 4.
    EXPECT_EQ(squares, (std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {5, 1}}))
        << "the viewer's own square first, then ring by ring; the goblin behind rock is not seen";
}

// -- the view against its definition

// The view as its rules read, square by square with canSee: everything in
// view forgotten, the viewer's square, the rings, then the corner stones.
std::vector<Square> plainView(Dungeon& map, int px, int py) {
    // Cells seen last time are demoted first; the marks below raise the ones still in sight back
    // to InView.
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            Cell& cell = map.cellAtUnchecked(x, y);
            if (cell.visibility == Visibility::InView) {
                cell.visibility = Visibility::Remembered;
            }
        }
    }
    std::vector<Square> seen;
    // The viewer's square is marked before any ring, so if it is sighted it comes first.
    markVisible(map, px, py, seen);
    // Ring r is the square outline at distance r, walked as 8r squares. For j from -r to r-1 it
    // takes one square from each side: the top moving right, the right side moving down, the
    // bottom moving left and the left side moving up. For r = 1 and j = -1, these are the four
    // corners (px-1,py-1), (px+1,py-1), (px+1,py+1) and (px-1,py+1).
    for (int ring = 1;; ++ring) {
        bool any = false;
        for (int j = -ring; j < ring; ++j) {
            for (const auto& [x, y] :
                 {std::pair{px + j, py - ring}, std::pair{px + ring, py + j},
                  std::pair{px - j, py + ring}, std::pair{px - ring, py - j}}) {
                if (canSee(map, px, py, x, y)) {
                    markVisible(map, x, y, seen);
                    any = true;
                }
            }
        }
        // The walk stops at the first ring where canSee accepts no square, so nothing farther out
        // is marked.
        if (!any) {
            break;
        }
    }
    // The corner pass runs after the rings, so the cells it marks never join the sightings list.
    // It scans every 2 by 2 block row by row, and a cell it marks counts toward later blocks that
    // contain it, so this scan order is part of the definition.
    for (int y = 0; y < MAP_HEIGHT - 1; ++y) {
        for (int x = 0; x < MAP_WIDTH - 1; ++x) {
            // Corner k is opposite corner 3 - k.
            const std::array<Cell*, 4> block{
                &map.cellAtUnchecked(x + 1, y + 1), &map.cellAtUnchecked(x, y + 1),
                &map.cellAtUnchecked(x + 1, y), &map.cellAtUnchecked(x, y)};
            const auto inView = std::count_if(block.begin(), block.end(), [](const Cell* cell) {
                return cell->visibility == Visibility::InView;
            });
            // Only a block with exactly three cells in view can gain a fourth.
            if (inView != 3) {
                continue;
            }
            for (size_t k = 0; k < block.size(); ++k) {
                // k ^ 1 flips the column and k ^ 2 flips the row, so these are corner k's two
                // neighbours in the block. For k = 3 at (x, y), they are (x+1, y) and (x, y+1),
                // and the corner marked is (x+1, y+1).
                if (!block[k]->solid && block[k ^ 1]->solid && block[k ^ 2]->solid) {
                    block[3 - k]->visibility = Visibility::InView;
                }
            }
        }
    }
    return seen;
}

std::vector<std::pair<int, int>> pairsOf(const std::vector<Square>& squares) {
    std::vector<std::pair<int, int>> pairs;
    for (const Square& square : squares) {
        pairs.emplace_back(square.x, square.y);
    }
    return pairs;
}

// Rock strewn at random, with stairs and goblins about, looked at from one
// square after another: every square's state and the sightings in order
// must be what the plain walk gives.
TEST_F(FieldOfView, MatchesTheRingWalkSquareBySquareOnRubble) {
    // The fixed seed gives the same maps on every run, so a failing square can be reproduced.
    std::mt19937 draw(22);
    for (const int rockPercent : {5, 20, 35, 50, 65}) {
        std::vector<std::string> rows(MAP_HEIGHT, std::string(MAP_WIDTH, '.'));
        std::vector<Square> goblins;
        std::vector<Square> viewpoints;
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            for (int x = 0; x < MAP_WIDTH; ++x) {
                // Each square takes one roll: below rockPercent it is rock, then two points each
                // go to stairs, a goblin and a viewpoint, and the rest is plain floor. At 20%
                // rock, rolls 0 to 19 give rock, 20 to 21 stairs, 22 to 23 a goblin and 24 to 25 a
                // viewpoint. Goblins and viewpoints therefore sit on floor, one per square.
                const int roll = static_cast<int>(draw() % 100);
                char& mark = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
                if (roll < rockPercent) {
                    mark = '#';
                } else if (roll < rockPercent + 2) {
                    mark = '>';
                } else if (roll < rockPercent + 4) {
                    goblins.push_back(Square{x, y});
                } else if (roll < rockPercent + 6) {
                    viewpoints.push_back(Square{x, y});
                }
            }
        }
        // At most twelve viewpoints are kept per map; the first becomes '@' so the Scenario places
        // the player there.
        viewpoints.resize(std::min<size_t>(viewpoints.size(), 12));
        const Square first = viewpoints.front();
        rows[static_cast<size_t>(first.y)][static_cast<size_t>(first.x)] = '@';
        // Two identical worlds are needed because plainView writes visibility into the map it is
        // given. Each world carries the memory of its earlier viewpoints forward, and that memory
        // must agree as well.
        Scenario fast(rows);
        Scenario plain(rows);
        for (Scenario* s : {&fast, &plain}) {
            for (const Square& goblin : goblins) {
                s->addMonsterAt(GOBLIN_KIND, goblin.x, goblin.y);
            }
        }
        for (const Square& at : viewpoints) {
            // Moving the player in the plain world too keeps its creatures where the fast world
            // has them, which the compared sightings lists depend on.
            fast.player->moveTo(fast.dungeon.get(), at.x, at.y);
            plain.player->moveTo(plain.dungeon.get(), at.x, at.y);
            const std::vector<Square> seen = updateFieldOfView(fast.player);
            const std::vector<Square> expected = plainView(*plain.dungeon, at.x, at.y);
            // ASSERT rather than EXPECT, so the first disagreeing viewpoint ends the test instead
            // of failing again for every later one.
            ASSERT_EQ(viewOf(fast, MAP_WIDTH, MAP_HEIGHT), viewOf(plain, MAP_WIDTH, MAP_HEIGHT))
                << rockPercent << "% rock, from " << at.x << ", " << at.y;
            ASSERT_EQ(pairsOf(seen), pairsOf(expected))
                << rockPercent << "% rock, from " << at.x << ", " << at.y;
        }
    }
}

// -- the line walk

std::vector<std::pair<int, int>> visited;
std::pair<int, int> rejected{-1, -1};

// Records every point traceLine hands it and refuses only the rejected one. Since it keeps nothing
// itself, each case clears visited and sets rejected before the walk.
bool recordPoint(const Dungeon&, int x, int y) {
    visited.emplace_back(x, y);
    return std::pair{x, y} != rejected;
}

TEST_F(FieldOfView, TraceLineWalksBresenhamFromTheFirstEnd) {
    using Points = std::vector<std::pair<int, int>>;
    struct Case {
        int x0, y0, x1, y1;
        std::pair<int, int> reject;
        bool result;
        Points points;
    };
    // The first two cases walk the same segment from opposite ends and visit different middle
    // squares: (1,1) and (3,2) one way, (3,1) and (1,0) the other. The last case rejects (2,1), so
    // the walk stops there, never reaches (3,2) or (4,2), and traceLine returns false.
    const Case cases[] = {
        {0, 0, 4, 2, {-1, -1}, true, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {4, 2, 0, 0, {-1, -1}, true, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {0, 0, 2, 2, {-1, -1}, true, {{0, 0}, {1, 1}, {2, 2}}},
        {3, 5, 3, 2, {-1, -1}, true, {{3, 5}, {3, 4}, {3, 3}, {3, 2}}},
        {1, 1, 1, 1, {-1, -1}, true, {{1, 1}}},
        {0, 0, 4, 2, {2, 1}, false, {{0, 0}, {1, 1}, {2, 1}}},
    };
    // A blank Dungeon is enough, since recordPoint ignores the map.
    const Dungeon map;
    for (const Case& c : cases) {
        visited.clear();
        rejected = c.reject;
        EXPECT_EQ(traceLine(map, c.x0, c.y0, c.x1, c.y1, recordPoint), c.result);
        EXPECT_EQ(visited, c.points) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    }
}

} // namespace
