/*
 * Tests how monsters plan and carry out their moves: roaming plans, the griffon's extra move, the
 * dragon guarding its home and breathing fire, the manticore's spines, noticing the player, the
 * witch's summons, striking back at an invisible player and the order in which monsters act. Each
 * test builds a Scenario from a text map, with letters marking monsters and the player, then calls
 * act() or replan() directly, or runs monsterTurn() or a MonsterTurnsTask and collects the
 * messages with playOut(). peekDraws() returns the values a given seed yields for a list of
 * bounds, so a test can know in advance which way a random choice will fall.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/directions.h"
#include "core/message_log.h"
#include "core/random.h"
#include "core/task.h"
#include "game/turn_tasks.h"
#include "rules/combat.h"
#include "rules/monster_behaviour.h"
#include "rules/upkeep.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/monster_controller.h"
#include "support/play_out.h"
#include "support/scenario.h"

namespace {

// The seed every BehaviourTest starts from; tests that need a particular draw reseed or search
// seeds.
constexpr unsigned SEED = 11;
// Named clockwise from north; the values are the step indices kept in a controller's path and used
// with DIRECTION_STEPS.
enum Step : int { N = 0, NE, E, SE, S, SW, W, NW };

class BehaviourTest : public GameTest {
protected:
    BehaviourTest() : GameTest(SEED) {}
};

// A room of width x height squares inside a wall, with marks placed on it.
struct Mark {
    char mark;
    int x;
    int y;
};

// Column and row 0 and width + 1 and height + 1 are wall, so a mark at (x, y) with 1 <= x <= width
// and 1 <= y <= height lands on floor. room(5, 3, ...) gives five rows of seven characters.
[[nodiscard]] std::vector<std::string> room(int width, int height, std::vector<Mark> marks) {
    // Appended: GCC 12 takes "literal" + string for an overlapping copy in Release.
    std::string inside = std::string("#") + std::string(static_cast<size_t>(width), '.');
    inside += '#';
    std::vector<std::string> rows(static_cast<size_t>(height + 2), inside);
    // Top and bottom rows are all wall, width + 2 long like the inner rows.
    rows.front() = rows.back() = std::string(static_cast<size_t>(width + 2), '#');
    for (const Mark& m : marks) {
        // Marks index the row strings directly, so they use the same x and y as the map.
        rows[static_cast<size_t>(m.y)][static_cast<size_t>(m.x)] = m.mark;
    }
    return rows;
}

[[nodiscard]] int countOf(const std::vector<std::string>& messages, const std::string& text) {
    return static_cast<int>(std::count(messages.begin(), messages.end(), text));
}

[[nodiscard]] bool anyStartsWith(const std::vector<std::string>& messages,
                                 const std::string& start) {
    return std::any_of(messages.begin(), messages.end(), [&start](const std::string& message) {
        // rfind from position 0 can only match at the start, so this is a prefix test.
        return message.rfind(start, 0) == 0;
    });
}

// A hit message carries its damage in brackets after the prefix, so hits are matched by prefix and
// misses exactly.
[[nodiscard]] bool attacked(const std::vector<std::string>& messages, const std::string& who) {
    return anyStartsWith(messages, who + " hits you [") ||
           countOf(messages, who + " misses you.") > 0;
}

[[nodiscard]] int countKind(const Dungeon& dungeon, int kind) {
    return static_cast<int>(
        std::count_if(dungeon.creatures.begin(), dungeon.creatures.end(),
                      [kind](const OwnedCreature& c) { return c->kind == kind; }));
}

[[nodiscard]] int distance(const Creature& a, const Creature& b) {
    return chebyshev(a.x, a.y, b.x, b.y);
}

// The square the rest of the path leads to.
[[nodiscard]] Square pathEnd(const Creature& creature) {
    // Follows each step left on the path from the creature's square; an empty path gives the
    // square it stands on.
    Square square{creature.x, creature.y};
    for (const int step : creature.controller.path) {
        square.x += DIRECTION_STEPS[step].dx;
        square.y += DIRECTION_STEPS[step].dy;
    }
    return square;
}

// -- roaming

// A new plan is acted on in the move that makes it: a fresh path takes its
// first step at once and a fresh wait is counted down at once. That holds for
// a monster's first move and for a hunter that has lost its quarry.
struct FreshPlanCase {
    const char* what;
    // Starts the troll hunting with its target on its own square, so the hunt has nowhere left to
    // go and the troll must plan afresh.
    bool hunterAtItsTarget;
};

std::ostream& operator<<(std::ostream& out, const FreshPlanCase& c) {
    return out << c.what;
}

class FreshPlanTest : public BehaviourTest, public ::testing::WithParamInterface<FreshPlanCase> {};

TEST_P(FreshPlanTest, WandererWalksToADrawnSquareOrWaits) {
    const FreshPlanCase& c = GetParam();
    const std::vector<std::string> openLevel(MAP_HEIGHT, std::string(MAP_WIDTH, '.'));
    bool travelled = false;
    bool waited = false;
    // Twenty seeds are tried so that both a trip and a wait appear; the check after the loop
    // requires both.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        resetGlobalsForTest(seed);
        Scenario scenario(openLevel, false);
        Creature* troll = scenario.addMonsterAt(TROLL_KIND, 20, 20);
        MonsterController& controller = troll->controller;
        if (c.hunterAtItsTarget) {
            controller.mode = ControllerMode::Hunting;
            controller.targetX = 20;
            controller.targetY = 20;
        }
        // A plan first draws below 5, with 0 meaning wait; a wait then draws its length below 50,
        // and a trip draws the x and y of its square.
        const std::vector<int> wait = peekDraws(seed, {5, 50});
        const std::vector<int> travel = peekDraws(seed, {5, MAP_WIDTH, MAP_HEIGHT});
        // A trip drawn to the troll's own square gives no first step to check, so that seed is
        // skipped.
        if (travel[0] != 0 && travel[1] == 20 && travel[2] == 20) {
            continue;
        }

        act(*troll, true);

        if (travel[0] != 0) {
            travelled = true;
            EXPECT_EQ(controller.mode, ControllerMode::Travelling) << c.what << ", seed " << seed;
            const Square end = pathEnd(*troll);
            EXPECT_EQ(end.x, travel[1]) << c.what << ", seed " << seed;
            EXPECT_EQ(end.y, travel[2]) << c.what << ", seed " << seed;
            // The first step is taken in the same move, leaving the troll one square from where it
            // started.
            EXPECT_EQ(chebyshev(troll->x, troll->y, 20, 20), 1) << c.what << ", seed " << seed;
        } else {
            waited = true;
            EXPECT_EQ(controller.mode, ControllerMode::Waiting) << c.what << ", seed " << seed;
            EXPECT_EQ(controller.waitTimer, wait[1]) << c.what << ", seed " << seed;
        }
    }
    EXPECT_TRUE(travelled && waited) << "twenty seeds should show both choices";
}

INSTANTIATE_TEST_SUITE_P(Behaviour, FreshPlanTest,
                         ::testing::Values(FreshPlanCase{"first move", false},
                                           FreshPlanCase{"hunter at its target", true}));

// Until they meet the player, most kinds keep near the square they were made
// on; a wanderer crosses the whole level.
TEST_F(BehaviourTest, HomeKeepersRoamWithinTheirRangeOfHome) {
    struct Case {
        int kind;
        int range; // 0: the whole level
    };
    // range is the farthest a travel plan may end from home on either axis; 0 marks a wanderer,
    // which roams the whole level.
    const Case cases[] = {{GIANT_ANT_KIND, 6}, {BEAR_KIND, 6}, {WITCH_KIND, 1}, {TROLL_KIND, 0}};
    const std::vector<std::string> openLevel(MAP_HEIGHT, std::string(MAP_WIDTH, '.'));
    for (const Case& c : cases) {
        Scenario scenario(openLevel, false);
        Creature* monster = scenario.addMonsterAt(c.kind, 20, 20);
        int farthest = 0;
        // Two hundred plans are relied on to reach the range exactly, since the check asks for
        // equality, not for at most.
        for (int plan = 0; plan < 200; ++plan) {
            replan(*monster);
            if (monster->controller.mode == ControllerMode::Travelling) {
                const Square end = pathEnd(*monster);
                farthest = std::max({farthest, std::abs(end.x - 20), std::abs(end.y - 20)});
            }
        }
        if (c.range > 0) {
            EXPECT_EQ(farthest, c.range) << "kind " << c.kind;
        } else {
            // A wanderer's ends must stray past 6, the largest range of the home keepers.
            EXPECT_GT(farthest, 6) << "kind " << c.kind;
        }
    }
}

// Ten draws that all hit rock still make a plan, to the tenth square, which
// no path reaches; the next full turn plans again.
TEST_F(BehaviourTest, WandererWithTenRockyDrawsReplansNextTurn) {
    // The only open squares are (1, 1), where the troll stands, and (2, 1).
    const std::vector<std::string> cramped{"####", "#t.#", "####"};
    // The bound of one extra draw taken after the act, to check that the troll used exactly the
    // draws listed before it.
    constexpr unsigned RAW = 1u << 31;
    unsigned seed = 1;
    std::vector<int> draws;
    for (;; ++seed) {
        ASSERT_LT(seed, 100u) << "no seed gives ten rocky draws";
        draws =
            peekDraws(seed, {5,          MAP_WIDTH, MAP_HEIGHT, MAP_WIDTH, MAP_HEIGHT, MAP_WIDTH,
                             MAP_HEIGHT, MAP_WIDTH, MAP_HEIGHT, MAP_WIDTH, MAP_HEIGHT, MAP_WIDTH,
                             MAP_HEIGHT, MAP_WIDTH, MAP_HEIGHT, MAP_WIDTH, MAP_HEIGHT, MAP_WIDTH,
                             MAP_HEIGHT, MAP_WIDTH, MAP_HEIGHT, RAW});
        // draws[0] must pick a trip (nonzero); each x and y pair at i and i + 1 must then miss
        // both floor squares, which lie on row 1 at x = 1 or x = 2.
        bool allRock = draws[0] != 0;
        for (size_t i = 1; i < 21; i += 2) {
            allRock = allRock && !(draws[i + 1] == 1 && (draws[i] == 1 || draws[i] == 2));
        }
        if (allRock) {
            break;
        }
    }
    Scenario scenario(cramped, false);
    Creature* troll = scenario.addMonster(TROLL_KIND, 't');
    MonsterController& controller = troll->controller;
    controller.mode = ControllerMode::Waiting;
    // A timer of 1 makes this move the one that plans, as the Travelling mode checked below shows.
    controller.waitTimer = 1;
    // Reseeding after the scenario is built makes the troll's draws the ones peeked above.
    seedRandom(seed);

    act(*troll, true);
    EXPECT_EQ(controller.mode, ControllerMode::Travelling);
    EXPECT_TRUE(controller.path.empty());
    EXPECT_EQ(troll->x, 1);
    // If the next draw matches draws[21], the troll took exactly one choice and ten squares, 21
    // draws in all.
    EXPECT_EQ(randomBelow(RAW), draws[21]) << "exactly one choice and ten squares were drawn";

    unsigned waitSeed = 1;
    while (peekDraws(waitSeed, {5})[0] != 0) {
        ++waitSeed;
    }
    // The second move finds the empty path, plans again and ends up Waiting.
    act(*troll, true);
    EXPECT_EQ(controller.mode, ControllerMode::Waiting) << "the empty path made it plan again";
}

// -- the griffon's extra move

struct ExtraMoveCase {
    const char* what;
    bool seesPlayer;
    ControllerMode mode;
    // Squares moved east from column 1 in one monster turn.
    int steps;
};

std::ostream& operator<<(std::ostream& out, const ExtraMoveCase& c) {
    return out << c.what;
}

class ExtraMoveTest : public BehaviourTest, public ::testing::WithParamInterface<ExtraMoveCase> {};

TEST_P(ExtraMoveTest, GriffonMovesTwiceOnlyWhileHunting) {
    const ExtraMoveCase& c = GetParam();
    Scenario scenario({
        "#############",
        "#G.........@#",
        "#############",
    });
    Creature* griffon = scenario.addMonster(GRIFFON_KIND, 'G');
    if (c.seesPlayer) {
        // Revealing the map lets the griffon see the player, so it hunts.
        scenario.revealAll();
    } else {
        griffon->controller.mode = c.mode;
        // Unseen, the griffon is given four steps east and a long wait, so its mode alone decides
        // how far it goes: two squares while hunting, one while travelling, none while waiting.
        griffon->controller.path = {E, E, E, E};
        griffon->controller.waitTimer = 10;
    }

    monsterTurn(*griffon);
    // The griffon starts at x = 1, so x - 1 counts its steps.
    EXPECT_EQ(griffon->x - 1, c.steps) << c.what;
    if (c.seesPlayer) {
        EXPECT_EQ(griffon->controller.mode, ControllerMode::Hunting);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Behaviour, ExtraMoveTest,
    ::testing::Values(ExtraMoveCase{"hunting", true, ControllerMode::Hunting, 2},
                      ExtraMoveCase{"travelling", false, ControllerMode::Travelling, 1},
                      ExtraMoveCase{"waiting", false, ControllerMode::Waiting, 0}));

// -- the dragon guards its home

class DragonTest : public BehaviourTest {
protected:
    // The dragon's home is (3, 8); the player stands at (px, py), all in view.
    void build(int px, int py) {
        // A 36 by 15 room keeps every case between walls; all squares are revealed so the dragon
        // sees the player wherever he stands.
        scenario = std::make_unique<Scenario>(room(36, 15, {{'D', 3, 8}, {'@', px, py}}));
        scenario->revealAll();
        dragon = scenario->addMonster(DRAGON_KIND, 'D');
    }
    std::vector<std::string> turn() {
        // One monster turn for the dragon, then the messages it queued.
        monsterTurn(*dragon);
        return playOut();
    }

    std::unique_ptr<Scenario> scenario;
    Creature* dragon = nullptr;
};

TEST_F(DragonTest, RoarsOnceAtSevenSquaresThenHunts) {
    // (10, 10) is seven squares from home (3, 8): the larger of the differences 7 and 2.
    build(10, 10);
    // The first sighting within seven squares roars once and sets warned; the hunt only begins on
    // the next turn.
    const std::vector<std::string> first = turn();
    EXPECT_EQ(countOf(first, "The dragon roars at you."), 1);
    EXPECT_TRUE(dragon->controller.warned);
    EXPECT_NE(dragon->controller.mode, ControllerMode::Hunting);

    const std::vector<std::string> second = turn();
    EXPECT_EQ(countOf(second, "The dragon roars at you."), 0);
    EXPECT_EQ(dragon->controller.mode, ControllerMode::Hunting);
}

TEST_F(DragonTest, IgnoresThePlayerAtEightSquares) {
    // (11, 10) is eight squares from home, the larger of 8 and 2, so the dragon neither warns nor
    // hunts.
    build(11, 10);
    for (int i = 0; i < 2; ++i) {
        const std::vector<std::string> read = turn();
        EXPECT_EQ(countOf(read, "The dragon roars at you."), 0);
        EXPECT_FALSE(dragon->controller.warned);
        EXPECT_NE(dragon->controller.mode, ControllerMode::Hunting);
        EXPECT_NE(dragon->controller.mode, ControllerMode::Warning);
    }
}

TEST_F(DragonTest, OnceHitHuntsAnywhere) {
    // (30, 8) is 27 squares along the dragon's own row, far past its guard range.
    build(30, 8);
    // A blow of 1 damage from the player makes the dragon Provoked, which takes no account of the
    // distance from home.
    pushTask(DamageTask(scenario->player, dragon, DamageKind::Ordinary, 1));
    playOut();
    EXPECT_EQ(dragon->controller.mode, ControllerMode::Provoked);

    const int before = scenario->player->hitPoints;
    const std::vector<std::string> read = turn();
    // From x = 3 it takes one step east in the extra move, then breathes along row 8 in the full
    // move.
    EXPECT_EQ(dragon->x, 4) << "one step in the extra move";
    EXPECT_EQ(countOf(read, "The dragon roars at you."), 0);
    EXPECT_EQ(countOf(read, "Whoosh!"), 1) << "fire along the row in the full move";
    EXPECT_LT(scenario->player->hitPoints, before);
    EXPECT_EQ(dragon->controller.mode, ControllerMode::Provoked);
}

// Struck while it already hunts him, a guard stays a guard: it gives up once
// it sees the player more than seven squares from home.
TEST_F(DragonTest, StruckWhileHuntingItStillGivesUpBeyondSeven) {
    build(30, 8);
    dragon->controller.warned = true;
    dragon->controller.mode = ControllerMode::Hunting;
    pushTask(DamageTask(scenario->player, dragon, DamageKind::Ordinary, 1));
    playOut();
    // A blow to a dragon that already hunts leaves it Hunting, not Provoked, so the distance from
    // home still counts.
    EXPECT_EQ(dragon->controller.mode, ControllerMode::Hunting);

    const int before = scenario->player->hitPoints;
    const std::vector<std::string> read = turn();
    EXPECT_NE(dragon->controller.mode, ControllerMode::Hunting);
    EXPECT_NE(dragon->controller.mode, ControllerMode::Provoked);
    EXPECT_EQ(countOf(read, "Whoosh!"), 0);
    EXPECT_EQ(scenario->player->hitPoints, before);
}

// The seven squares are counted from the guard's home, not from where it
// stands: a dragon that has strayed ignores a player right beside it.
TEST_F(DragonTest, CountsTheSevenSquaresFromHomeNotFromWhereItStands) {
    struct Case {
        const char* what;
        int dragonX; // on row 8; home is (3, 8)
        int playerX;
        bool roars;
    };
    // From home (3, 8), a player at x = 10 is seven away, 11 eight and 12 nine; with the dragon
    // strayed to x = 9, a player at 10 is one away and at 11 two away.
    const Case cases[] = {
        {"at home, the player seven away", 3, 10, true},
        {"strayed, the player next to it and seven from home", 9, 10, true},
        {"strayed, the player two from it but eight from home", 9, 11, false},
        {"strayed, the player next to it but nine from home", 11, 12, false},
    };
    for (const Case& c : cases) {
        // The previous case's scenario is released before the globals are reset and the next one
        // is built.
        scenario.reset();
        resetGlobalsForTest(SEED);
        build(c.playerX, 8);
        // Home stays where build() placed the dragon; moveTo shifts only where it stands.
        dragon->moveTo(c.dragonX, 8);
        const int before = scenario->player->hitPoints;

        const std::vector<std::string> read = turn();
        EXPECT_EQ(countOf(read, "The dragon roars at you."), c.roars ? 1 : 0) << c.what;
        if (!c.roars) {
            EXPECT_NE(dragon->controller.mode, ControllerMode::Hunting) << c.what;
            EXPECT_EQ(scenario->player->hitPoints, before) << c.what;
        }
    }
}

struct CooldownCase {
    const char* what;
    // The map row between two wall rows, with D for the dragon and @ for the player.
    const char* row;
    // specialCooldown before the turn; only 0 lets the dragon breathe.
    int cooldown;
    bool breathes;
};

std::ostream& operator<<(std::ostream& out, const CooldownCase& c) {
    return out << c.what;
}

class CooldownTest : public BehaviourTest, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(CooldownTest, DragonBreathesOnlyWhenItsCooldownIsOver) {
    const CooldownCase& c = GetParam();
    Scenario scenario({"######", c.row, "######"});
    scenario.revealAll();
    Creature* dragon = scenario.addMonster(DRAGON_KIND, 'D');
    dragon->controller.warned = true;
    dragon->specialCooldown = c.cooldown;
    const int before = scenario.player->hitPoints;
    // The burn is drawn before the new cooldown; this seed tells them apart.
    constexpr unsigned COOLDOWN_SEED = 3;
    // The burn is 25 plus a draw below 6 and the new cooldown 5 plus a draw below 6, as the checks
    // below expect; the assertion makes sure the two draws differ.
    const std::vector<int> draws = peekDraws(COOLDOWN_SEED, {6, 6});
    ASSERT_NE(draws[0], draws[1]);

    monsterTurn(*dragon);
    const std::vector<std::string> read = playOut();

    EXPECT_EQ(countOf(read, "Whoosh!"), c.breathes ? 1 : 0) << c.what;
    if (c.breathes) {
        EXPECT_EQ(scenario.player->hitPoints, before - (25 + draws[0]));
        EXPECT_EQ(dragon->specialCooldown, 5 + draws[1]);
    } else {
        // Still cooling down, it walks up and bites instead, and its cooldown is left as it was.
        EXPECT_TRUE(attacked(read, "The dragon")) << "walks up and bites";
        EXPECT_EQ(dragon->specialCooldown, c.cooldown);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Behaviour, CooldownTest,
    ::testing::Values(CooldownCase{"ready, three squares away", "#D..@#", 0, true},
                      CooldownCase{"cooling down, two squares away", "#D.@##", 3, false}));

// Next to the player the dragon bites in its extra move and breathes in its
// full move; the breath, queued last, is read first.
TEST_F(BehaviourTest, ExtraMoveNeverBreathesFire) {
    Scenario scenario({
        "#####",
        "#D@.#",
        "#####",
    });
    scenario.revealAll();
    Creature* dragon = scenario.addMonster(DRAGON_KIND, 'D');
    dragon->controller.warned = true;

    monsterTurn(*dragon);
    const std::vector<std::string> read = playOut();

    // Finding the breath before the bite in read order shows the breath came from the full move,
    // queued after the bite.
    const auto whoosh = std::find(read.begin(), read.end(), "Whoosh!");
    const auto bite = std::find_if(read.begin(), read.end(), [](const std::string& message) {
        return attacked({message}, "The dragon");
    });
    ASSERT_NE(whoosh, read.end());
    ASSERT_NE(bite, read.end());
    EXPECT_LT(whoosh, bite);
}

// -- the manticore's spines

struct SpinesCase {
    const char* what;
    const char* row;
    bool launches;
};

std::ostream& operator<<(std::ostream& out, const SpinesCase& c) {
    return out << c.what;
}

class SpinesTest : public BehaviourTest, public ::testing::WithParamInterface<SpinesCase> {};

TEST_P(SpinesTest, ManticoreNeverLaunchesPointBlank) {
    const SpinesCase& c = GetParam();
    Scenario scenario({"#######", c.row, "#######"});
    scenario.revealAll();
    Creature* manticore = scenario.addMonster(MANTICORE_KIND, 'M');

    monsterTurn(*manticore);
    const std::vector<std::string> read = playOut();
    EXPECT_EQ(countOf(read, "The manticore launches tail spines."), c.launches ? 1 : 0) << c.what;
    // Adjacent, it attacks in melee instead; two squares away it launches and does not bite.
    EXPECT_EQ(attacked(read, "The manticore"), !c.launches) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Behaviour, SpinesTest,
                         ::testing::Values(SpinesCase{"adjacent", "#M@...#", false},
                                           SpinesCase{"two squares away", "#M.@..#", true}));

// Fire and spines fly along the eight lines only, past nothing, at any range;
// the player wears the ring of fire resistance, which spines ignore.
TEST_F(BehaviourTest, RangedAttacksNeedAClearStraightLine) {
    struct Case {
        const char* what;
        int kind;
        std::vector<Mark> marks;
        bool fires;
    };
    // In the 14 by 6 room, M at (2, 4) with @ at (14, 4) is twelve along the row; (2, 1) to (7, 6)
    // is five along the diagonal; (5, 5) is three across and one down, off every line.
    const Case cases[] = {
        {"manticore, twelve along the row", MANTICORE_KIND, {{'M', 2, 4}, {'@', 14, 4}}, true},
        {"manticore, five along a diagonal", MANTICORE_KIND, {{'M', 2, 1}, {'@', 7, 6}}, true},
        {"manticore, a knight's move off every line",
         MANTICORE_KIND,
         {{'M', 2, 4}, {'@', 5, 5}},
         false},
        {"manticore, a goblin on the line",
         MANTICORE_KIND,
         {{'M', 2, 4}, {'g', 5, 4}, {'@', 8, 4}},
         false},
        {"manticore, a pillar on the line",
         MANTICORE_KIND,
         {{'M', 2, 4}, {'#', 5, 4}, {'@', 8, 4}},
         false},
        {"dragon, seven along the row", DRAGON_KIND, {{'D', 2, 4}, {'@', 9, 4}}, true},
        // Its extra move takes it onto a line, its full move breathes.
        {"dragon, a knight's move off every line", DRAGON_KIND, {{'D', 2, 4}, {'@', 4, 5}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGlobalsForTest(SEED);
        Scenario scenario(room(14, 6, c.marks));
        scenario.revealAll();
        Creature& player = *scenario.player;
        // Index 4 is the ring of fire resistance, put on the left hand and applied by recompute();
        // spines must still deal their full damage.
        player.equipped[LEFT_HAND_SLOT] = player.inventory[4].get();
        recompute(player);
        ASSERT_TRUE(player.resistsFire);
        Creature* shooter = scenario.addMonster(c.kind, c.kind == DRAGON_KIND ? 'D' : 'M');
        shooter->controller.warned = true;
        // Each g on the map gets a goblin that stands on the line.
        for (const Mark& mark : c.marks) {
            if (mark.mark == 'g') {
                scenario.addMonster(GOBLIN_KIND, 'g');
            }
        }
        const int before = player.hitPoints;
        // Spines deal 4 plus the first draw below 7 from SEED, which the loop resets before each
        // case.
        const int spines = 4 + peekDraws(SEED, {7})[0];

        monsterTurn(*shooter);
        const std::vector<std::string> read = playOut();

        if (c.kind == MANTICORE_KIND) {
            EXPECT_EQ(countOf(read, "The manticore launches tail spines."), c.fires ? 1 : 0);
            EXPECT_EQ(player.hitPoints, c.fires ? before - spines : before);
        } else {
            EXPECT_EQ(countOf(read, "Whoosh!"), c.fires ? 1 : 0);
            // For the dragon only some loss of hit points is checked, not an amount.
            EXPECT_LT(player.hitPoints, before);
        }
    }
}

// A monster notices the player when its own square is in his view, and not
// while he is invisible.
TEST_F(BehaviourTest, NoticesThePlayerFromASquareInHisViewUnlessHeIsInvisible) {
    struct Case {
        const char* what;
        bool goblinsSquareInView;
        bool playerInvisible;
        bool hunts;
    };
    const Case cases[] = {
        {"in view", true, false, true},
        {"in view, the player invisible", true, true, false},
        {"out of view", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGlobalsForTest(SEED);
        Scenario scenario({
            "########",
            "#g....@#",
            "########",
        });
        // His own square is always in his view.
        scenario.dungeon->cellAtUnchecked(6, 1).visibility = Visibility::InView;
        if (c.goblinsSquareInView) {
            // Only the goblin's own square in view lets it notice; the map and the distance are
            // the same in every case.
            scenario.dungeon->cellAtUnchecked(1, 1).visibility = Visibility::InView;
        }
        scenario.player->invisible = c.playerInvisible;
        Creature* goblin = scenario.addMonster(GOBLIN_KIND, 'g');
        goblin->controller.mode = ControllerMode::Waiting;
        // A long wait keeps a goblin that does not notice the player in Waiting through the turn.
        goblin->controller.waitTimer = 30;

        monsterTurn(*goblin);
        playOut();
        EXPECT_EQ(goblin->controller.mode,
                  c.hunts ? ControllerMode::Hunting : ControllerMode::Waiting);
    }
}

// -- the witch

// Five spiders at first sight, three when the cooldown set in that move has
// been counted down by her upkeeps; she never leaves her square meanwhile.
TEST_F(BehaviourTest, WitchSummonsFiveThenThree) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        resetGlobalsForTest(seed);
        Scenario scenario(room(7, 5, {{'w', 4, 3}, {'@', 6, 3}}));
        scenario.revealAll();
        Creature* witch = scenario.addMonster(WITCH_KIND, 'w');

        std::vector<int> spiders;
        int cooldown = 0;
        // Twelve turns outlast the longest cooldown, 9, so the second summons is always seen.
        for (int turn = 1; turn <= 12; ++turn) {
            monsterTurn(*witch);
            if (turn == 1) {
                // Read right after the first turn, whose summons set it.
                cooldown = witch->specialCooldown;
            }
            playOut();
            // recompute() is run as her upkeep each turn, which counts the cooldown down.
            recompute(*witch);
            spiders.push_back(countKind(*scenario.dungeon, GIANT_SPIDER_KIND));
            EXPECT_EQ(witch->x, 4);
            EXPECT_EQ(witch->y, 3);
        }

        EXPECT_GE(cooldown, 7) << "seed " << seed;
        EXPECT_LE(cooldown, 9) << "seed " << seed;
        for (int turn = 1; turn <= 12; ++turn) {
            // With a cooldown of 8, turns 1 to 8 see five spiders and turns 9 to 12 see eight.
            const int expected = turn <= cooldown ? 5 : 8;
            EXPECT_EQ(spiders[static_cast<size_t>(turn - 1)], expected)
                << "seed " << seed << " turn " << turn;
        }
        EXPECT_EQ(witch->summonCount, 2);
    }
}

struct HomeboundCase {
    const char* what;
    const char* row;
    bool seen;
    int endX;
    // Whether a hit or a miss is reported, under "The witch" when she is seen and "Something" when
    // she is not.
    bool attacks;
};

std::ostream& operator<<(std::ostream& out, const HomeboundCase& c) {
    return out << c.what;
}

class HomeboundTest : public BehaviourTest, public ::testing::WithParamInterface<HomeboundCase> {};

TEST_P(HomeboundTest, HomeboundMonsterOnlyAttacksFromNextToThePlayer) {
    const HomeboundCase& c = GetParam();
    Scenario scenario({"#######", c.row, "#######"});
    Creature* witch = scenario.addMonster(WITCH_KIND, 'w');
    // A cooldown of 5 keeps her from summoning this turn, so only her movement and her attack are
    // tested.
    witch->specialCooldown = 5;
    if (c.seen) {
        scenario.revealAll();
    } else {
        // She saw him there once, then lost sight of him.
        witch->controller.mode = ControllerMode::Hunting;
        witch->controller.targetX = scenario.player->x;
        witch->controller.targetY = scenario.player->y;
    }

    monsterTurn(*witch);
    const std::vector<std::string> read = playOut();
    EXPECT_EQ(witch->x, c.endX) << c.what;
    // An unseen attacker is reported as "Something".
    EXPECT_EQ(attacked(read, c.seen ? "The witch" : "Something"), c.attacks) << c.what;
}

// Seen, she keeps to her square and attacks only when next to him; out of sight, she walks one
// square toward where she last saw him.
INSTANTIATE_TEST_SUITE_P(
    Behaviour, HomeboundTest,
    ::testing::Values(HomeboundCase{"seen two squares away", "#w.@..#", true, 1, false},
                      HomeboundCase{"seen next to her", "#w@...#", true, 1, true},
                      HomeboundCase{"out of sight", "#w.@..#", false, 2, false}));

// -- provoked by an unseen player

// Struck by the invisible player, the goblin lashes out at a random open
// square around it: the floor behind it or the square the player stands on.
TEST_F(BehaviourTest, StruckByTheInvisiblePlayerItPicksAnOpenNeighbour) {
    bool steppedAway = false;
    bool struckBack = false;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        resetGlobalsForTest(seed);
        resetMessageLog();
        Scenario scenario({
            "#####",
            "#@g.#",
            "#####",
        });
        scenario.player->invisible = true;
        Creature* goblin = scenario.addMonster(GOBLIN_KIND, 'g');
        goblin->controller.mode = ControllerMode::Waiting;
        goblin->controller.waitTimer = 30;
        // One draw per candidate: east first, then the player's square.
        const bool picksPlayer = peekDraws(seed, {1, 2})[1] == 0;

        // The invisible player strikes the goblin, which makes it Provoked.
        pushTask(DamageTask(scenario.player, goblin, DamageKind::Ordinary, 1));
        playOut();
        EXPECT_EQ(goblin->controller.mode, ControllerMode::Provoked);
        monsterTurn(*goblin);
        const std::vector<std::string> read = playOut();

        if (picksPlayer) {
            struckBack = true;
            EXPECT_EQ(goblin->x, 2) << "seed " << seed;
            EXPECT_TRUE(attacked(read, "Something")) << "seed " << seed;
        } else {
            steppedAway = true;
            EXPECT_EQ(goblin->x, 3) << "seed " << seed;
            EXPECT_FALSE(attacked(read, "Something")) << "seed " << seed;
        }
    }
    EXPECT_TRUE(steppedAway && struckBack) << "twenty seeds should show both squares";
}

// A blow instead of a step keeps the way ahead, and the blow tells the
// monster where the player is: next turn it hunts him.
TEST_F(BehaviourTest, TravellerBumpingIntoTheUnseenPlayerStrikesAndThenHunts) {
    Scenario scenario({
        "######",
        "#g@..#",
        "######",
    });
    scenario.player->invisible = true;
    Creature* goblin = scenario.addMonster(GOBLIN_KIND, 'g');
    goblin->controller.mode = ControllerMode::Travelling;
    // The path leads east through the square the invisible player stands on.
    goblin->controller.path = {E, E, E};

    monsterTurn(*goblin);
    EXPECT_TRUE(attacked(playOut(), "Something"));
    EXPECT_EQ(goblin->x, 1);
    // The path is kept whole because the blow took the place of the step.
    EXPECT_EQ(goblin->controller.path, (std::deque<int>{E, E, E}));

    monsterTurn(*goblin);
    EXPECT_TRUE(attacked(playOut(), "Something"));
    EXPECT_EQ(goblin->controller.mode, ControllerMode::Hunting);
}

// -- the order of the monsters' turns

TEST_F(BehaviourTest, EachMonsterActsThenItsUpkeepAndTheSweepRun) {
    Scenario scenario({
        "#######",
        "#a@b.c#",
        "#######",
    });
    scenario.revealAll();
    Creature* first = scenario.addMonster(GOBLIN_KIND, 'a');
    Creature* second = scenario.addMonster(GOBLIN_KIND, 'b');
    Creature* dead = scenario.addMonster(GOBLIN_KIND, 'c');
    // A goblin at 0 hit points is left for the sweep to remove.
    dead->hitPoints = 0;
    // Marked as not having acted so the turns task gives both live goblins a move.
    first->hasActed = false;
    second->hasActed = false;
    CreatureRegistry& registry = scenario.dungeon->creatures;

    struct Seen {
        bool firstHasActed;
        bool deadRegistered;
    };
    std::vector<Seen> blows;
    pushTask(MonsterTurnsTask(&registry));
    // At each goblin blow, records whether the first goblin's upkeep has already run, shown by
    // hasActed, and whether the dead goblin is still registered.
    playOut([&](const std::string& message) {
        if (attacked({message}, "The goblin")) {
            const std::vector<Creature*> now = registered(*scenario.dungeon);
            blows.push_back(
                Seen{first->hasActed, std::find(now.begin(), now.end(), dead) != now.end()});
        }
    });

    // Exactly two blows, one from each live goblin; the dead one never attacks.
    ASSERT_EQ(blows.size(), 2u);
    EXPECT_FALSE(blows[0].firstHasActed);
    EXPECT_TRUE(blows[0].deadRegistered);
    EXPECT_TRUE(blows[1].firstHasActed) << "the first goblin's upkeep ran before the second acted";
    EXPECT_FALSE(blows[1].deadRegistered) << "the sweep ran before the second acted";
    EXPECT_TRUE(second->hasActed);
}

TEST_F(BehaviourTest, CreatureKilledByOneMonsterIsGoneBeforeTheNextActs) {
    unsigned seed = 1;
    // The troll's first draw is its swing; 70 in 100 hit.
    while (peekDraws(seed, {100})[0] >= 70) {
        ++seed;
    }
    Scenario scenario({
        "#####",
        "#a@b#",
        "#####",
    });
    scenario.revealAll();
    Creature* troll = scenario.addMonster(TROLL_KIND, 'a');
    Creature* goblin = scenario.addMonster(GOBLIN_KIND, 'b');
    // One hit point, so the troll's first hit kills the player.
    scenario.player->hitPoints = 1;
    goblin->controller.mode = ControllerMode::Waiting;
    goblin->controller.waitTimer = 30;
    troll->hasActed = false;
    goblin->hasActed = false;
    seedRandom(seed);

    pushTask(MonsterTurnsTask(&scenario.dungeon->creatures));
    const std::vector<std::string> read = playOut();

    EXPECT_EQ(countOf(read, "You die."), 1);
    EXPECT_EQ(scenario.dungeon->player, nullptr);
    EXPECT_EQ(goblin->controller.mode, ControllerMode::Waiting)
        << "the goblin never saw the dead player";
    // The goblin still counts its wait down by one, from 30 to 29, while the player is gone.
    EXPECT_EQ(goblin->controller.waitTimer, 29);
}

TEST_F(BehaviourTest, SummonedSpidersWaitForTheNextTurn) {
    Scenario scenario(room(5, 3, {{'w', 2, 2}, {'@', 4, 2}}));
    scenario.revealAll();
    Creature* witch = scenario.addMonster(WITCH_KIND, 'w');
    witch->hasActed = false;

    pushTask(MonsterTurnsTask(&scenario.dungeon->creatures));
    const std::vector<std::string> read = playOut();

    // One witch turn leaves five spiders, and none of them attacks in that same turn.
    EXPECT_EQ(countKind(*scenario.dungeon, GIANT_SPIDER_KIND), 5);
    EXPECT_FALSE(attacked(read, "The giant spider"));
    for (const Creature* creature : registered(*scenario.dungeon)) {
        if (creature->kind == GIANT_SPIDER_KIND) {
            // Each spider appears next to the witch and is still there when the turn ends.
            EXPECT_LE(distance(*creature, *witch), 1) << "it has not moved";
        }
    }
}

} // namespace
