#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "rules/path_finder.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "support/scenario.h"

namespace {

enum Step : int { N = 0, NE, E, SE, S, SW, W, NW };

// A search that fails at once because no goal shares the searcher's region
// must see every square opened or closed since the last search (the staff of
// disintegration turns rock to floor in the middle of a level).
TEST(PathRegions, ASearchSeesEverySquareOpenedOrClosedSinceTheLastOne) {
    resetGlobalsForTest();
    Scenario scenario({
        "#########",
        "#r..#..g#",
        "#########",
    });
    const Creature* searcher = scenario.addMonster(GOBLIN_KIND, 'r');
    Dungeon& map = *scenario.dungeon;
    struct Change {
        const char* what;
        int x, y;
        bool solid;
        bool found;
        std::deque<int> path;
    };
    // what, square changed, solid afterwards, found, path
    const Change changes[] = {
        {"walled off at first", 0, 0, true, false, {}},
        {"the wall disintegrated", 4, 1, false, true, {E, E, E, E, E, E}},
        {"the wall back", 4, 1, true, false, {}},
        {"the rock above the wall opened", 4, 0, false, true, {E, E, NE, SE, E, E}},
        {"rock again where the goal stands", 7, 1, true, false, {}},
    };
    for (const Change& change : changes) {
        map.cellAtUnchecked(change.x, change.y).solid = change.solid;
        std::deque<int> path;
        EXPECT_EQ(findPath(*searcher, map, searcher->x, searcher->y, {scenario.at('g')}, path),
                  change.found)
            << change.what;
        EXPECT_EQ(path, change.path) << change.what;
    }
}

} // namespace
