#include <gtest/gtest.h>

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

enum Step : int { N = 0, NE, E, SE, S, SW, W, NW };

class PathFinderTest : public ::testing::Test {
protected:
    void SetUp() override { resetGlobalsForTest(); }
};

struct Search {
    bool found = false;
    std::deque<int> path;
};

Search searchFrom(Scenario& scenario, const Creature& searcher, const std::vector<Square>& goals) {
    Search result;
    result.found =
        findPath(searcher, *scenario.dungeon, searcher.x, searcher.y, goals, result.path);
    return result;
}

TEST_F(PathFinderTest, StandingOnAGoalNeedsNoStep) {
    Scenario scenario({
        "#####",
        "#r..#",
        "#####",
    });
    const Creature* searcher = scenario.addMonster(GOBLIN_KIND, 'r');
    const Search result = searchFrom(scenario, *searcher, {{3, 1}, {1, 1}});
    EXPECT_TRUE(result.found);
    EXPECT_TRUE(result.path.empty());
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
    const Creature* searcher = scenario.addMonster(GOBLIN_KIND, 'r');
    if (std::string(c.corridor).find('f') != std::string::npos) {
        scenario.addMonster(GOBLIN_KIND, 'f');
    }
    const Search result = searchFrom(scenario, *searcher, {scenario.at('g')});
    EXPECT_EQ(result.found, c.found) << c.what;
    if (c.found) {
        EXPECT_EQ(result.path, std::deque<int>(7, E)) << c.what;
    } else {
        EXPECT_TRUE(result.path.empty()) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(PathFinder, CorridorTest,
                         ::testing::Values(CorridorCase{"ally adjacent", "#rf.....g#", false},
                                           CorridorCase{"ally two squares ahead", "#r.f....g#",
                                                        true},
                                           CorridorCase{"ally far along", "#r....f.g#", true},
                                           CorridorCase{"player adjacent", "#r@.....g#", true}));

TEST_F(PathFinderTest, GoalInRockIsNeverReached) {
    Scenario scenario({
        "#######",
        "#r...##",
        "#######",
    });
    const Creature* searcher = scenario.addMonster(GOBLIN_KIND, 'r');
    const Search inRock = searchFrom(scenario, *searcher, {{5, 1}});
    EXPECT_FALSE(inRock.found);
    EXPECT_TRUE(inRock.path.empty());

    const Search withOpenGoal = searchFrom(scenario, *searcher, {{5, 1}, {4, 1}});
    EXPECT_TRUE(withOpenGoal.found);
    EXPECT_EQ(withOpenGoal.path, (std::deque<int>{E, E, E}));
}

TEST_F(PathFinderTest, WalledOffGoalFails) {
    Scenario scenario({
        "#######",
        "#r.#.##",
        "#######",
    });
    const Creature* searcher = scenario.addMonster(GOBLIN_KIND, 'r');
    const Search result = searchFrom(scenario, *searcher, {{4, 1}});
    EXPECT_FALSE(result.found);
    EXPECT_TRUE(result.path.empty());
}

// Five straight steps cost 10, three diagonal ones 9: the diagonal goal wins
// whatever the order of the list.
TEST_F(PathFinderTest, CheapestOfSeveralGoalsIsTaken) {
    Scenario scenario({
        "#############",
        "#...........#",
        "#...........#",
        "#...........#",
        "#...r.......#",
        "#...........#",
        "#############",
    });
    const Creature* searcher = scenario.addMonster(GOBLIN_KIND, 'r');
    const Square straight{9, 4};
    const Square diagonal{1, 1};
    for (const auto& goals :
         {std::vector<Square>{straight, diagonal}, std::vector<Square>{diagonal, straight}}) {
        const Search result = searchFrom(scenario, *searcher, goals);
        EXPECT_TRUE(result.found);
        EXPECT_EQ(result.path, (std::deque<int>{NW, NW, NW}));
    }
}

// Regression: a goal beyond the map edge (a firing square behind a target on
// the edge) must be skipped, not searched from.
TEST_F(PathFinderTest, GoalOffTheMapIsSkipped) {
    Scenario scenario({
        "####",
        "r..g",
        "####",
    });
    const Creature* searcher = scenario.addMonster(GOBLIN_KIND, 'r');
    const Search result = searchFrom(scenario, *searcher, {{-1, 1}, scenario.at('g')});
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.path, (std::deque<int>{E, E, E}));
}

// Where several paths cost the same, the heap's tie rules pick one, and every
// copy of the game must pick the same.
struct TieCase {
    const char* what;
    std::vector<std::string> map;
    std::deque<int> path;
};

std::ostream& operator<<(std::ostream& out, const TieCase& c) {
    return out << c.what;
}

class TieTest : public PathFinderTest, public ::testing::WithParamInterface<TieCase> {};

TEST_P(TieTest, EqualPathsAreSettledByTheHeapOrder) {
    const TieCase& c = GetParam();
    Scenario scenario(c.map);
    const Creature* searcher = scenario.addMonster(GOBLIN_KIND, 'r');
    const Search result = searchFrom(scenario, *searcher, {scenario.at('g')});
    EXPECT_TRUE(result.found) << c.what;
    EXPECT_EQ(result.path, c.path) << c.what;
}

INSTANTIATE_TEST_SUITE_P(PathFinder, TieTest,
                         ::testing::Values(TieCase{"round a pillar",
                                                   {
                                                       "#####",
                                                       "#...#",
                                                       "#r#g#",
                                                       "#...#",
                                                       "#####",
                                                   },
                                                   {SE, NE}},
                                           TieCase{"open room",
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
                                                   {S, SW, S}}));

} // namespace
