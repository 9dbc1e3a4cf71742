/*
 * Tests the level generator in two ways. GeneratedLevel builds SEEDS_PER_THEME levels for every
 * theme once per suite, from seeds 1 to 25, and checks each finished level. It looks at the rock
 * ring, floor connectivity, arrival and stairs placement, monster counts, colours, and whether a
 * second level built on the same dungeon keeps the player. LevelSteps runs single generator steps
 * on blank or hand-drawn Scenario maps right after seedRandom, so each outcome follows from the
 * seed. Those steps are carving rooms, digging tunnels, walling up unreachable floor, placing
 * stairs and monsters, and sampling noise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/directions.h"
#include "core/random.h"
#include "game/invariants.h"
#include "level/level_carving.h"
#include "level/level_generator.h"
#include "level/level_placement.h"
#include "level/level_reach.h"
#include "level/wall_colours.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/dungeon.h"
#include "support/scenario.h"

namespace {

constexpr ColourPair STAIRS_COLOURS{255, 255, 255, 64, 64, 64};
constexpr unsigned SEEDS_PER_THEME = 25;

std::unique_ptr<Dungeon> generated(unsigned seed, int theme) {
    // The player is made before the random source is seeded, and generateLevel is given it to
    // place on the new map.
    auto dungeon = std::make_unique<Dungeon>();
    dungeon->player = &dungeon->makeCreature(PLAYER_KIND, std::nullopt, true);
    // Seeding right before generateLevel makes the level's random draws start from this seed.
    seedRandom(seed);
    generateLevel(*dungeon, theme, dungeon->player);
    return dungeon;
}

// Floor cells reachable from (x, y), diagonal steps included.
std::set<std::pair<int, int>> reachableFrom(const Dungeon& dungeon, int x, int y) {
    // Breadth-first search from (x, y). insert's second value is false for a cell already reached,
    // so each cell is queued at most once. Steps off the map, where cellAt gives null, and steps
    // into solid cells are skipped.
    std::set<std::pair<int, int>> reached{{x, y}};
    std::deque<std::pair<int, int>> open{{x, y}};
    while (!open.empty()) {
        const auto [cx, cy] = open.front();
        open.pop_front();
        for (const DirectionStep step : DIRECTION_STEPS) {
            const Cell* next = dungeon.cellAt(cx + step.dx, cy + step.dy);
            if (next != nullptr && !next->solid &&
                reached.insert({cx + step.dx, cy + step.dy}).second) {
                open.emplace_back(cx + step.dx, cy + step.dy);
            }
        }
    }
    return reached;
}

// Every theme's levels are built once and shared, read-only, by its tests.
class GeneratedLevel : public ::testing::TestWithParam<int> {
protected:
    // Builds every theme's levels once for the whole suite, after resetting globals. The tests
    // only read them through level(seed).
    static void SetUpTestSuite() {
        resetGlobalsForTest();
        for (int theme = 0; theme < THEME_COUNT; ++theme) {
            for (unsigned seed = 1; seed <= SEEDS_PER_THEME; ++seed) {
                levels[theme].push_back(generated(seed, theme));
            }
        }
    }
    // Frees the levels at suite end, since the static array would otherwise hold them until the
    // program exits.
    static void TearDownTestSuite() {
        for (auto& theme : levels) {
            theme.clear();
        }
    }
    // Each test resets globals again, because the next-level test generates more on its own.
    void SetUp() override { resetGlobalsForTest(); }

    // The level of this test's theme built from seed (1-based).
    [[nodiscard]] static const Dungeon& level(unsigned seed) {
        // Seeds are 1-based to match the build loop, hence seed - 1. Seed 1 is element 0.
        return *levels[GetParam()][seed - 1];
    }

    static std::array<std::vector<std::unique_ptr<Dungeon>>, THEME_COUNT> levels;
};

std::array<std::vector<std::unique_ptr<Dungeon>>, THEME_COUNT> GeneratedLevel::levels;

TEST_P(GeneratedLevel, OuterRingIsRock) {
    for (unsigned seed = 1; seed <= SEEDS_PER_THEME; ++seed) {
        const Dungeon* const dungeon = &level(seed);
        for (int x = 0; x < MAP_WIDTH; ++x) {
            for (int y = 0; y < MAP_HEIGHT; ++y) {
                // The ring is column 0, row 0, the last column and the last row.
                const bool ring = x == 0 || y == 0 || x == MAP_WIDTH - 1 || y == MAP_HEIGHT - 1;
                if (ring) {
                    ASSERT_TRUE(dungeon->cellAtUnchecked(x, y).solid)
                        << "seed " << seed << " at " << x << ", " << y;
                }
            }
        }
    }
}

TEST_P(GeneratedLevel, AllFloorIsReachableFromTheArrivalAndNothingElseIsOpen) {
    const int theme = GetParam();
    for (unsigned seed = 1; seed <= SEEDS_PER_THEME; ++seed) {
        const Dungeon* const dungeon = &level(seed);
        const auto reached = reachableFrom(*dungeon, dungeon->arrivalX, dungeon->arrivalY);
        // The count includes the arrival cell itself.
        EXPECT_GE(static_cast<int>(reached.size()), LEVEL_THEMES[theme].minReachable);
        for (int x = 0; x < MAP_WIDTH; ++x) {
            for (int y = 0; y < MAP_HEIGHT; ++y) {
                const Cell& cell = dungeon->cellAtUnchecked(x, y);
                // A cell is open exactly when the search from the arrival reached it, so no pocket
                // of floor is cut off from the arrival.
                ASSERT_EQ(!cell.solid, reached.count({x, y}) == 1)
                    << "seed " << seed << " at " << x << ", " << y;
                // The glyph must agree with the cell: '#' for rock, '>' for stairs and '.' for any
                // other floor.
                ASSERT_EQ(cell.glyph, cell.solid ? '#' : (cell.isStairs ? '>' : '.'))
                    << "seed " << seed << " at " << x << ", " << y;
            }
        }
    }
}

TEST_P(GeneratedLevel, PlayerStandsOnTheArrivalAndTheStairsAreFarFromIt) {
    for (unsigned seed = 1; seed <= SEEDS_PER_THEME; ++seed) {
        const Dungeon* const dungeon = &level(seed);
        const Creature* player = dungeon->player;
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->onMap());
        EXPECT_EQ(player->world, dungeon);
        EXPECT_EQ(player->x, dungeon->arrivalX);
        EXPECT_EQ(player->y, dungeon->arrivalY);
        EXPECT_EQ(dungeon->cellAtUnchecked(player->x, player->y).creature, player);
        int stairs = 0;
        for (int x = 0; x < MAP_WIDTH; ++x) {
            for (int y = 0; y < MAP_HEIGHT; ++y) {
                if (dungeon->cellAtUnchecked(x, y).isStairs) {
                    ++stairs;
                    // Both the column distance and the row distance must exceed 10; being far on
                    // one axis only fails.
                    EXPECT_GT(std::abs(x - dungeon->arrivalX), 10) << "seed " << seed;
                    EXPECT_GT(std::abs(y - dungeon->arrivalY), 10) << "seed " << seed;
                }
            }
        }
        // There must be exactly one staircase, since a count of 0 or of 2 both fail here.
        EXPECT_EQ(stairs, 1) << "seed " << seed;
        // checkInvariants returns problem texts, so an empty list means it found none.
        EXPECT_EQ(checkInvariants(*dungeon), std::vector<std::string>{}) << "seed " << seed;
    }
}

TEST_P(GeneratedLevel, MonstersKeepToTheThemeCountOffRockAndOffTheArrival) {
    const int theme = GetParam();
    const LevelTheme& row = LEVEL_THEMES[theme];
    for (unsigned seed = 1; seed <= SEEDS_PER_THEME; ++seed) {
        const Dungeon* const dungeon = &level(seed);
        int monsters = 0;
        int witches = 0;
        // The player appears among the registered creatures and is skipped, so only monsters are
        // counted.
        for (const Creature* creature : registered(*dungeon)) {
            if (creature == dungeon->player) {
                continue;
            }
            ASSERT_TRUE(creature->onMap());
            ASSERT_EQ(creature->world, dungeon);
            const Cell& cell = dungeon->cellAtUnchecked(creature->x, creature->y);
            EXPECT_FALSE(cell.solid) << "seed " << seed;
            EXPECT_FALSE(creature->x == dungeon->arrivalX && creature->y == dungeon->arrivalY);
            // Witches are counted apart from the theme's monster range. Only theme 4 has one, and
            // it stands on the stairs.
            if (creature->kind == WITCH_KIND) {
                ++witches;
                EXPECT_TRUE(cell.isStairs) << "the witch waits on the staircase, seed " << seed;
            } else {
                ++monsters;
            }
        }
        EXPECT_GE(monsters, row.monstersMin) << "seed " << seed;
        EXPECT_LE(monsters, row.monstersMax) << "seed " << seed;
        EXPECT_EQ(witches, theme == 4 ? 1 : 0) << "seed " << seed;
    }
}

TEST_P(GeneratedLevel, ColoursFollowTheTheme) {
    const int theme = GetParam();
    const LevelTheme& row = LEVEL_THEMES[theme];
    // The lowest allowed wall channel is the darker of low and high scaled by 127/256, just under
    // half. For example, low 100 and high 200 give 100 * 127 / 256 = 49.
    const auto lowest = [&](int low, int high) { return std::min(low, high) * 127 / 256; };
    for (unsigned seed = 1; seed <= SEEDS_PER_THEME; ++seed) {
        const Dungeon* const dungeon = &level(seed);
        for (int x = 0; x < MAP_WIDTH; ++x) {
            for (int y = 0; y < MAP_HEIGHT; ++y) {
                const Cell& cell = dungeon->cellAtUnchecked(x, y);
                // A freshly built level has every cell unseen and no overlay switched on.
                EXPECT_EQ(cell.visibility, Visibility::Unseen);
                EXPECT_FALSE(cell.overlayOn);
                if (cell.isStairs) {
                    EXPECT_EQ(cell.colour, STAIRS_COLOURS);
                } else if (!cell.solid) {
                    EXPECT_EQ(cell.colour, row.floorColour);
                } else {
                    const ColourPair& c = cell.colour;
                    const ColourPair& low = row.wallColourLow;
                    const ColourPair& high = row.wallColourHigh;
                    // The second noise field scales the blend by 1/2 to 1.
                    EXPECT_LE(c.fgRed, std::max(low.fgRed, high.fgRed));
                    EXPECT_LE(c.fgGreen, std::max(low.fgGreen, high.fgGreen));
                    EXPECT_LE(c.fgBlue, std::max(low.fgBlue, high.fgBlue));
                    EXPECT_GE(c.fgRed, lowest(low.fgRed, high.fgRed));
                    EXPECT_GE(c.fgGreen, lowest(low.fgGreen, high.fgGreen));
                    EXPECT_GE(c.fgBlue, lowest(low.fgBlue, high.fgBlue));
                    // Every wall must have all three background channels at 0.
                    EXPECT_EQ(c.bgRed + c.bgGreen + c.bgBlue, 0);
                }
            }
        }
    }
}

// A second level on the same dungeon: the old monsters are gone, the player
// is carried over and nothing is left behind for the sanitizer to find.
TEST_P(GeneratedLevel, NextLevelReplacesTheOldOneAndKeepsThePlayer) {
    const int theme = GetParam();
    // Starts from a theme-0 level built from seed 7, then builds this test's theme over it with
    // the same player. For theme 0 this makes two theme-0 levels in a row.
    auto dungeon = generated(7, 0);
    Creature* player = dungeon->player;
    generateLevel(*dungeon, theme, player);
    EXPECT_EQ(dungeon->player, player);
    EXPECT_EQ(dungeon->themeIndex, theme);
    // The carried-over player is first in the new creature list.
    EXPECT_EQ(dungeon->creatures.front().get(), player);
    for (const Creature* creature : registered(*dungeon)) {
        // Each registered creature stands on the cell its coordinates name, and that cell points
        // back to it.
        EXPECT_EQ(dungeon->cellAtUnchecked(creature->x, creature->y).creature, creature);
    }
    EXPECT_EQ(checkInvariants(*dungeon), std::vector<std::string>{});
}

// Makes one instance of each GeneratedLevel test per theme, 0 up to THEME_COUNT - 1, and GetParam
// returns that theme.
INSTANTIATE_TEST_SUITE_P(EveryTheme, GeneratedLevel, ::testing::Range(0, THEME_COUNT));

// -- the steps

class LevelSteps : public ::testing::Test {
protected:
    void SetUp() override { resetGlobalsForTest(); }
};

// The floor cells of a map, as text rows, for one room's bounding box.
struct Box {
    // Starts with left and top at the far edge and right and bottom at -1, so the first floor cell
    // sets all four. A map with no floor keeps right below left.
    int left = MAP_WIDTH;
    int top = MAP_HEIGHT;
    int right = -1;
    int bottom = -1;
};

Box floorBox(const Dungeon& dungeon) {
    Box box;
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            if (!dungeon.cellAtUnchecked(x, y).solid) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

TEST_F(LevelSteps, CaveRoomsMayHaveAnyCornerFilled) {
    std::array<int, 4> filled{};
    std::array<int, 4> open{};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        seedRandom(seed);
        Scenario s({}, false);
        // carveRoom may fail, so the loop retries, each try drawing on from the seeded random
        // source, until a room is carved. floorBox then takes all the floor as that room.
        while (!carveRoom(*s.dungeon, 0)) {
        }
        const Box box = floorBox(*s.dungeon);
        const std::array<std::pair<int, int>, 4> corners{{{box.left, box.top},
                                                          {box.right, box.top},
                                                          {box.left, box.bottom},
                                                          {box.right, box.bottom}}};
        for (size_t corner = 0; corner < 4; ++corner) {
            const auto [x, y] = corners[corner];
            // Picks the filled or the open counter by whether the corner cell is solid, then bumps
            // that corner's entry.
            ++(s.dungeon->cellAtUnchecked(x, y).solid ? filled : open)[corner];
        }
        // Apart from its corners the room is all floor.
        for (int x = box.left; x <= box.right; ++x) {
            for (int y = box.top; y <= box.bottom; ++y) {
                const bool corner =
                    (x == box.left || x == box.right) && (y == box.top || y == box.bottom);
                if (!corner) {
                    ASSERT_FALSE(s.dungeon->cellAtUnchecked(x, y).solid) << "seed " << seed;
                }
            }
        }
    }
    // Over 60 seeds each of the four corners must turn up filled at least once and open at least
    // once.
    for (size_t corner = 0; corner < 4; ++corner) {
        EXPECT_GT(filled[corner], 0) << "corner " << corner;
        EXPECT_GT(open[corner], 0) << "corner " << corner;
    }
}

TEST_F(LevelSteps, PillaredHallKeepsATwoCellFloorRingAroundASolidBlock) {
    int pillars = 0;
    for (unsigned seed = 1; seed <= 200 && pillars < 5; ++seed) {
        seedRandom(seed);
        Scenario s({}, false);
        while (!carveRoom(*s.dungeon, 3)) {
        }
        const Box box = floorBox(*s.dungeon);
        const int width = box.right - box.left + 1;
        const int height = box.bottom - box.top + 1;
        // Skips halls under 5 by 5 and halls without a pillar. A solid cell two in from the
        // top-left corner marks a pillared hall.
        if (width < 5 || height < 5 ||
            !s.dungeon->cellAtUnchecked(box.left + 2, box.top + 2).solid) {
            continue;
        }
        ++pillars;
        for (int x = box.left; x <= box.right; ++x) {
            for (int y = box.top; y <= box.bottom; ++y) {
                // In a pillared hall the solid block is every cell at least two from each edge,
                // and the two-cell ring around it is floor. For example, a 7 by 7 hall holds a 3
                // by 3 block.
                const bool centre = x >= box.left + 2 && x <= box.right - 2 && y >= box.top + 2 &&
                                    y <= box.bottom - 2;
                EXPECT_EQ(s.dungeon->cellAtUnchecked(x, y).solid, centre)
                    << "seed " << seed << " at " << x << ", " << y;
            }
        }
    }
    // The search stops after five pillared halls, and finding fewer in 200 seeds fails the test.
    EXPECT_EQ(pillars, 5);
}

// A tunnel is all or nothing: one that fails leaves the rock as it was; one
// that succeeds only opens rock, never on the outer ring.
TEST_F(LevelSteps, TunnelsOpenRockOrChangeNothing) {
    // Two halls five cells apart.
    std::vector<std::string> rooms(12, std::string(MAP_WIDTH, '#'));
    for (size_t y = 1; y <= 10; ++y) {
        // Floor goes in columns 5 to 20 and 26 to 45, leaving rock in columns 21 to 25 between the
        // halls.
        rooms[y].replace(5, 16, 16, '.');
        rooms[y].replace(26, 20, 20, '.');
    }
    int dug = 0;
    int failed = 0;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        // Each theme gets the same seed and a fresh map, so the two themes' tunnels are compared
        // from the same start.
        for (const int theme : {1, 2}) {
            seedRandom(seed);
            Scenario s(rooms, false);
            const bool success = digTunnel(*s.dungeon, theme);
            int opened = 0;
            for (int x = 0; x < MAP_WIDTH; ++x) {
                for (int y = 0; y < MAP_HEIGHT; ++y) {
                    // Rows beyond the 12 given are treated as rock.
                    const bool wasOpen = y < 12 && rooms[y][x] == '.';
                    const bool open = !s.dungeon->cellAtUnchecked(x, y).solid;
                    // No floor may turn back into rock.
                    ASSERT_TRUE(open || !wasOpen) << "seed " << seed;
                    if (open && !wasOpen) {
                        ++opened;
                        EXPECT_EQ(s.dungeon->cellAtUnchecked(x, y).glyph, '.');
                        EXPECT_TRUE(x > 0 && y > 0 && x < MAP_WIDTH - 1 && y < MAP_HEIGHT - 1);
                    }
                }
            }
            // digTunnel reports success exactly when it opened at least one cell.
            EXPECT_EQ(opened > 0, success) << "seed " << seed << ", theme " << theme;
            ++(success ? dug : failed);
        }
    }
    // Both outcomes must occur over the seeds, so both the success and the failure paths are
    // exercised.
    EXPECT_GT(dug, 0);
    EXPECT_GT(failed, 0);
}

TEST_F(LevelSteps, UnreachableFloorIsWalledUpDiagonalStepsCount) {
    Scenario s(
        {
            "##########",
            "#...######",
            "#...######",
            "####..####",
            "####..####",
            "##########",
            "#######..#",
            "##########",
        },
        false);
    s.dungeon->arrivalX = 1;
    s.dungeon->arrivalY = 1;
    // 10 is the floor left: 6 cells in the top room and 4 in the middle pair, reached from (3, 2)
    // to (4, 3). The pair at (7, 6) and (8, 6) is two rows below the nearest of them and is turned
    // to rock.
    EXPECT_EQ(keepReachable(*s.dungeon), 10);
    EXPECT_FALSE(s.dungeon->cellAtUnchecked(5, 4).solid) << "reached through a diagonal";
    EXPECT_TRUE(s.dungeon->cellAtUnchecked(7, 6).solid);
    EXPECT_EQ(s.dungeon->cellAtUnchecked(8, 6).glyph, '#');
}

TEST_F(LevelSteps, NoStairsWhenAllFloorIsNearTheArrival) {
    Scenario s(
        {
            "#############",
            "#...........#",
            "#...........#",
            "#############",
        },
        false);
    s.dungeon->arrivalX = 1;
    s.dungeon->arrivalY = 1;
    // The farthest floor cell is 10 columns and 1 row from the arrival, so no cell is far enough
    // and placeStairs returns false.
    EXPECT_FALSE(placeStairs(*s.dungeon, 0));
}

TEST_F(LevelSteps, MonsterMixDependsOnTheTheme) {
    // Exactly the kind numbers each theme's placement must yield over 1000 tries, no more and no
    // fewer.
    const std::array<std::set<int>, THEME_COUNT> expected{{
        {13, 0, 2, 4, 3, 6, 1, 5},
        {13, 0, 2, 4, 3, 6, 14, 10, 7, 8, 9},
        {15, 0, 2, 4, 3, 6, 16, 10, 7, 8, 9, 11},
        {13, 0, 2, 4, 3, 6, 14, 10, 7, 8, 9},
        {13, 0, 2, 4, 3, 6, 14, 10, 7, 8, 9},
    }};
    const std::string rock(MAP_WIDTH, '#');
    // A rock border with floor everywhere inside, so placement always has room on this map.
    std::vector<std::string> open(MAP_HEIGHT, "#" + std::string(MAP_WIDTH - 2, '.') + "#");
    open.front() = rock;
    open.back() = rock;
    for (int theme = 0; theme < THEME_COUNT; ++theme) {
        Scenario s(open, false);
        std::set<int> kinds;
        int goblins = 0;
        int placed = 0;
        for (int attempt = 0; attempt < 1000; ++attempt) {
            // placeMonster may fail, so only successes are counted. A placed monster is the last
            // entry in the creature list.
            if (placeMonster(*s.dungeon, theme)) {
                const Creature* monster = s.dungeon->creatures.back().get();
                kinds.insert(monster->kind);
                goblins += monster->kind == 13 ? 1 : 0;
                ++placed;
            }
        }
        EXPECT_EQ(kinds, expected[theme]) << "theme " << theme;
        if (theme == 3) {
            // goblins * 5 > placed * 2 means more than 40% of theme 3's placed monsters are of
            // kind 13.
            EXPECT_GT(goblins * 5, placed * 2) << "crowds of goblins";
        }
    }
}

TEST_F(LevelSteps, NoiseOfAnEvenLatticeIsEven) {
    for (const int value : {0, 77, 255}) {
        NoiseLattice lattice;
        for (auto& column : lattice) {
            column.fill(value);
        }
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{13, 37}, std::pair{155, 38}}) {
            // A lattice filled with one value must give that same value at every point sampled,
            // from the corner to the far end, for each value tried.
            EXPECT_EQ(noiseAt(lattice, x, y), value) << x << ", " << y;
        }
    }
}

TEST(ArrivalMessage, FollowsTheLevelTheme) {
    Dungeon dungeon;
    // The arrival text depends on the dungeon's themeIndex, and nothing else is set on this
    // dungeon.
    dungeon.themeIndex = 0;
    EXPECT_EQ(arrivalMessageText(dungeon),
              "You enter the cave.  It's cold and dark, and the floor is slimy.  Brings back "
              "memories...");
    dungeon.themeIndex = 4;
    EXPECT_EQ(arrivalMessageText(dungeon), "There's a wicked cackling sound in the distance.");
}

} // namespace
