/*
 * Checks findPath, which searches from a creature's square to any square in a goal list and writes
 * the steps it takes as direction numbers. Each case draws a map in a Scenario, places the
 * searcher at 'r' and searches through searchFrom. The corridor cases cover which neighbours block
 * the search. The search cases cover goals that are already reached, inside rock, walled off or
 * off the map, the cheapest of several goals, and how equal-cost paths are broken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "rules/path_finder.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/monster_controller.h"
#include "support/scenario.h"

namespace {

// Directions run clockwise from north, so the path a search returns is a deque of these values.
enum Step : int { N = 0, NE, E, SE, S, SW, W, NW };

class PathFinderTest : public ::testing::Test {
protected:
    // Resets globals before each test so that no case depends on the ones run before it.
    void SetUp() override { resetGlobalsForTest(); }
};

struct Search {
    bool found = false;
    std::deque<int> path;
};

// Starts the search from the searcher's own square, and findPath writes its steps into
// result.path.
Search searchFrom(Scenario& scenario, const Creature& searcher, const std::vector<Square>& goals) {
    Search result;
    result.found =
        findPath(searcher, *scenario.dungeon, searcher.x, searcher.y, goals, result.path);
    return result;
}

// Allies block only while the searcher could bump into them; the player never
// blocks, since walking into him is an attack.
struct CorridorCase {
    const char* what;
    const char* corridor;
    bool found;
};

std::ostream& operator<<(std::ostream& out, const CorridorCase& c) {
    return out << c.what;
}

class CorridorTest : public PathFinderTest, public ::testing::WithParamInterface<CorridorCase> {};

TEST_P(CorridorTest, OnlyAnAdjacentAllyBlocks) {
    const CorridorCase& c = GetParam();
    Scenario scenario({"##########", c.corridor, "##########"});
    // The searcher stands on 'r'. An ally is added at 'f' only where the corridor draws one, so
    // the other cases have no ally.
    const Creature* searcher = scenario.addMonster(GOBLIN_KIND, 'r');
    if (std::string(c.corridor).find('f') != std::string::npos) {
        scenario.addMonster(GOBLIN_KIND, 'f');
    }
    const Search result = searchFrom(scenario, *searcher, {scenario.at('g')});
    EXPECT_EQ(result.found, c.found) << c.what;
    if (c.found) {
        // From 'r' at x=1 to 'g' at x=8 takes seven steps east.
        EXPECT_EQ(result.path, std::deque<int>(7, E)) << c.what;
    } else {
        EXPECT_TRUE(result.path.empty()) << c.what;
    }
}

// No name generator is given because the descriptions hold spaces, so gtest numbers these cases
// and operator<< prints the description.
INSTANTIATE_TEST_SUITE_P(PathFinder, CorridorTest,
                         ::testing::Values(CorridorCase{"ally adjacent", "#rf.....g#", false},
                                           CorridorCase{"ally two squares ahead", "#r.f....g#",
                                                        true},
                                           CorridorCase{"ally far along", "#r....f.g#", true},
                                           CorridorCase{"player adjacent", "#r@.....g#", true}));

// A search from 'r' to the goals listed, then to the 'g' where one is drawn.
struct SearchCase {
    const char* name;
    std::vector<std::string> map;
    std::vector<Square> goals;
    bool found;
    std::deque<int> path;
};

std::ostream& operator<<(std::ostream& out, const SearchCase& c) {
    return out << c.name;
}

class SearchTest : public PathFinderTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchTest, FindsTheCheapestPathToAnOpenGoalOrFails) {
    const SearchCase& c = GetParam();
    Scenario scenario(c.map);
    const Creature* searcher = scenario.addMonster(GOBLIN_KIND, 'r');
    // The goal list is copied because the parameter is const and may still gain the drawn 'g'.
    std::vector<Square> goals = c.goals;
    if (std::any_of(c.map.begin(), c.map.end(),
                    [](const std::string& row) { return row.find('g') != std::string::npos; })) {
        goals.push_back(scenario.at('g'));
    }
    const Search result = searchFrom(scenario, *searcher, goals);
    EXPECT_EQ(result.found, c.found);
    // The path is compared even on failure, where every failing case expects it empty.
    EXPECT_EQ(result.path, c.path);
}

// Five straight steps cost 10, three diagonal ones 9: the diagonal goal wins
// whatever the order of the list.
const std::vector<std::string> OPEN_ROOM = {
    "#############", //
    "#...........#", //
    "#...........#", //
    "#...........#", //
    "#...r.......#", //
    "#...........#", //
    "#############", //
};
// The searcher is at (4,4), so STRAIGHT is five steps east and DIAGONAL is three steps north-west.
constexpr Square STRAIGHT{9, 4};
constexpr Square DIAGONAL{1, 1};

INSTANTIATE_TEST_SUITE_P(
    PathFinder, SearchTest,
    ::testing::Values(
        SearchCase{
            "StandingOnAGoalNeedsNoStep", {"#####", "#r..#", "#####"}, {{3, 1}, {1, 1}}, true, {}},
        SearchCase{
            "GoalInRockIsNeverReached", {"#######", "#r...##", "#######"}, {{5, 1}}, false, {}},
        SearchCase{"GoalInRockBesideAnOpenOne",
                   {"#######", "#r...##", "#######"},
                   {{5, 1}, {4, 1}},
                   true,
                   {E, E, E}},
        SearchCase{"WalledOffGoalFails", {"#######", "#r.#.##", "#######"}, {{4, 1}}, false, {}},
        SearchCase{"CheapestGoalListedFirst", OPEN_ROOM, {DIAGONAL, STRAIGHT}, true, {NW, NW, NW}},
        SearchCase{"CheapestGoalListedLast", OPEN_ROOM, {STRAIGHT, DIAGONAL}, true, {NW, NW, NW}},
        // Regression: a goal beyond the map edge (a firing square behind a
        // target on the edge) must be skipped, not searched from.
        SearchCase{"GoalOffTheMapIsSkipped", {"####", "r..g", "####"}, {{-1, 1}}, true, {E, E, E}},
        // Where several paths cost the same, the heap's tie rules pick one,
        // and every copy of the game must pick the same.
        SearchCase{"TieRoundAPillarSettledByTheHeapOrder",
                   {
                       "#####",
                       "#...#",
                       "#r#g#",
                       "#...#",
                       "#####",
                   },
                   {},
                   true,
                   {SE, NE}},
        SearchCase{"TieInAnOpenRoomSettledByTheHeapOrder",
                   {
                       "#########",
                       "#.......#",
                       "#.......#",
                       "#.......#",
                       "#...r...#",
                       "#.......#",
                       "#.......#",
                       "#..g....#",
                       "#########",
                   },
                   {},
                   true,
                   {S, SW, S}}),
    [](const ::testing::TestParamInfo<SearchCase>& tested) {
        // The names become test names, so each must be a valid gtest identifier.
        return std::string(tested.param.name);
    });

} // namespace
