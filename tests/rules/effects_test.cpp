/*
 * Tests the effects of spells and monster attacks: fire bolts, the disintegration beam,
 * displacement, teleportation, spider summoning and tail spines, plus the glyph and colour helpers
 * they draw with. Each case builds a small walled map and triggers the effect. It then runs tasks
 * until the SPACE prompt to inspect the overlay drawn on the map, and plays out the rest to check
 * damage, position and the message history. The fixture starts from SEED, and peekDraws with that
 * seed predicts the damage the effect will roll.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/directions.h"
#include "core/message_log.h"
#include "core/task.h"
#include "rules/effects.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/item.h"
#include "support/play_out.h"
#include "support/scenario.h"
#include "support/seed_search.h"
#include "support/task_driver.h"

namespace {

// Shared by the fixture and peekDraws, so predicted draws match the ones the effect makes.
constexpr unsigned SEED = 7;

class EffectsTest : public GameTest {
protected:
    EffectsTest() : GameTest(SEED) {}
};

// Everything logged so far, in the order it was shown.
[[nodiscard]] std::vector<std::string> messagesRead() {
    const auto& history = messageLog().history;
    return {history.begin(), history.end()};
}

// Row y of the overlay as the player would see it: the overlay glyph where one
// is on, a space elsewhere.
[[nodiscard]] std::string overlayRow(Dungeon& dungeon, int y, int width) {
    std::string row;
    for (int x = 0; x < width; ++x) {
        const Cell& cell = dungeon.cellAtUnchecked(x, y);
        row += cell.overlayOn ? cell.overlayGlyph : ' ';
    }
    return row;
}

// True while any cell on the map still has its overlay on; effects must leave none once played
// out.
[[nodiscard]] bool anyOverlay(Dungeon& dungeon) {
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            if (dungeon.cellAtUnchecked(x, y).overlayOn) {
                return true;
            }
        }
    }
    return false;
}

// Counts creatures of the kind among those registered with the dungeon.
[[nodiscard]] int countKind(const Dungeon& dungeon, int kind) {
    int count = 0;
    for (const Creature* creature : registered(dungeon)) {
        count += creature->kind == kind ? 1 : 0;
    }
    return count;
}

// -- fire

struct SelfBurnCase {
    const char* what;
    const char* row;
    int dx;
    bool resistsFire;
    // Smallest damage the burn can do: 25 normally, 5 through fire resistance; a draw below 6 is
    // added.
    int least;
};

// Names the case in the parameterized test output.
std::ostream& operator<<(std::ostream& out, const SelfBurnCase& c) {
    return out << c.what;
}

class SelfBurnTest : public EffectsTest, public ::testing::WithParamInterface<SelfBurnCase> {};

TEST_P(SelfBurnTest, BoltWithNowhereToGoBurnsTheCaster) {
    const SelfBurnCase& c = GetParam();
    Scenario scenario({"####", c.row, "####"});
    scenario.revealAll();
    Creature& player = *scenario.player;
    player.resistsFire = c.resistsFire;
    const int before = player.hitPoints;
    // For example, a draw of 3 gives 28, or 8 through fire resistance.
    const int damage = c.least + peekDraws(SEED, {6})[0];

    fireBolt(player, c.dx, 0, FIRE_BOLT_DAMAGE);
    runUntilInput();

    // The pale head sits on his own cell while the prompt waits.
    ASSERT_TRUE(spacePromptWaiting());
    const Cell& own = scenario.dungeon->cellAtUnchecked(player.x, player.y);
    EXPECT_TRUE(own.overlayOn);
    EXPECT_EQ(own.overlayGlyph, '*');
    // The same pale yellow fireColour gives for steps 0 and 1.
    EXPECT_EQ(own.overlayColour, (ColourPair{255, 255, 192, 0, 0, 0}));

    playOut();
    EXPECT_EQ(player.hitPoints, before - damage);
    EXPECT_EQ(messagesRead(), (std::vector<std::string>{
                                  "Whoosh!", "You are burned [" + std::to_string(damage) + "]!"}));
    // The overlay must be gone once the prompt is answered.
    EXPECT_FALSE(anyOverlay(*scenario.dungeon));
}

// In the two cases without resistance the first step west is blocked, by the wall at column 0 or
// by leaving the map from column 0, and the bolt turns on the caster.
INSTANTIATE_TEST_SUITE_P(
    Effects, SelfBurnTest,
    ::testing::Values(SelfBurnCase{"into an adjacent wall", "#@.#", -1, false, 25},
                      SelfBurnCase{"off the map", "@..#", -1, false, 25},
                      SelfBurnCase{"wearing fire resistance", "#@.#", -1, true, 5}));

struct BoltCase {
    const char* what;
    const char* row;
    const char* overlay;
};

std::ostream& operator<<(std::ostream& out, const BoltCase& c) {
    return out << c.what;
}

class BoltTest : public EffectsTest, public ::testing::WithParamInterface<BoltCase> {};

// The trail fades with distance and ends in a '*' on the first creature, or
// on the last open cell before the wall.
TEST_P(BoltTest, BoltEndsAtTheFirstCreatureOrTheWall) {
    const BoltCase& c = GetParam();
    Scenario scenario({"#########", c.row, "#########"});
    scenario.revealAll();
    const std::string row = c.row;
    Creature* first =
        row.find('a') != std::string::npos ? scenario.addMonster(GOBLIN_KIND, 'a') : nullptr;
    Creature* second =
        row.find('b') != std::string::npos ? scenario.addMonster(TROLL_KIND, 'b') : nullptr;
    // Health of the second creature before the bolt, to show the bolt stops at the first one.
    const int secondHealth = second != nullptr ? second->hitPoints : 0;

    fireBolt(*scenario.player, 1, 0, FIRE_BOLT_DAMAGE);
    runUntilInput();
    ASSERT_TRUE(spacePromptWaiting());
    EXPECT_EQ(overlayRow(*scenario.dungeon, 1, 9), c.overlay) << c.what;
    // Step k lies at column 1+k. The loop walks the trail from column 2 until the first blank in
    // the expected overlay, so the '*' head is checked too.
    for (int step = 1; c.overlay[1 + step] != ' '; ++step) {
        EXPECT_EQ(scenario.dungeon->cellAtUnchecked(1 + step, 1).overlayColour, fireColour(step))
            << c.what << " step " << step;
    }
    playOut();

    if (first != nullptr) {
        EXPECT_LE(first->hitPoints, 0) << "25 or more burns any goblin to death";
    }
    if (second != nullptr) {
        EXPECT_EQ(second->hitPoints, secondHealth);
    }
}

// In the first case the head lands on the goblin at column 3 and the troll at column 5 is
// untouched; in the second it lands on column 6, the last open cell before the wall.
INSTANTIATE_TEST_SUITE_P(Effects, BoltTest,
                         ::testing::Values(BoltCase{"two in a row", "#@.a.b..#", "  -*     "},
                                           BoltCase{"nobody", "#@.....##", "  ----*  "}));

// A bolt burns whoever it meets for 25 to 30, or for 5 to 10 a creature that
// resists fire, as every dragon does.
TEST_F(EffectsTest, BoltBurnsLessThroughFireResistance) {
    struct Case {
        int kind;
        int draw;
        int damage;
        const char* message;
    };
    // A draw of 0 to 5 is added to 25, or to 5 for the dragon.
    const Case cases[] = {
        {TROLL_KIND, 0, 25, "The troll is burned [25]!"},
        {TROLL_KIND, 5, 30, "The troll is burned [30]!"},
        {DRAGON_KIND, 0, 5, "The dragon is burned [5]!"},
        {DRAGON_KIND, 5, 10, "The dragon is burned [10]!"},
    };
    for (const Case& c : cases) {
        // Every case starts from the same fresh global state and seed.
        resetGlobalsForTest(SEED);
        Scenario scenario({"######", "#@..a#", "######"});
        scenario.revealAll();
        Creature* victim = scenario.addMonster(c.kind, 'a');
        victim->maxHitPoints = victim->hitPoints = 100; // far from wounded
        (void)seedGiving({drawOf(6, c.draw)});

        fireBolt(*scenario.player, 1, 0, FIRE_BOLT_DAMAGE);
        EXPECT_EQ(playOut(), (std::vector<std::string>{"Whoosh!", c.message}));
        EXPECT_EQ(victim->hitPoints, 100 - c.damage) << c.message;
    }
}

TEST_F(EffectsTest, UnseenBoltShowsNothing) {
    Scenario scenario(
        {
            "#######",
            "#m..a.#",
            "#######",
        },
        false);
    Creature* caster = scenario.addMonster(GOBLIN_KIND, 'm');
    Creature* victim = scenario.addMonster(GOBLIN_KIND, 'a');

    // Caster and victim stand on cells out of view, so no prompt waits and nothing is drawn or
    // said, yet the victim still takes the full burn.
    fireBolt(*caster, 1, 0, FIRE_BOLT_DAMAGE);
    runUntilInput();
    EXPECT_FALSE(spacePromptWaiting());
    EXPECT_FALSE(anyOverlay(*scenario.dungeon));
    playOut();
    EXPECT_TRUE(messagesRead().empty());
    EXPECT_LE(victim->hitPoints, 0);
}

// -- disintegration

// Steps 1 to 10 run from column 2 to 11; column 12 is the eleventh cell.
TEST_F(EffectsTest, BeamOfTenCellsClearsWallsItemsAndCreatures) {
    Scenario scenario({
        "##############",
        "#@.a#i##j#b##.",
        "##############",
    });
    scenario.revealAll();
    // Column 8 holds the sword and is only remembered, so the sword is destroyed without a
    // message.
    scenario.dungeon->cellAtUnchecked(8, 1).visibility = Visibility::Remembered;
    Creature* goblin = scenario.addMonster(GOBLIN_KIND, 'a');
    Creature* troll = scenario.addMonster(TROLL_KIND, 'b');
    Cell& seenCell = scenario.dungeon->cellAtUnchecked(5, 1);
    seenCell.items.push_back(std::make_unique<Weapon>(Dagger, 0));
    seenCell.items.push_back(std::make_unique<Weapon>(Axe, 0));
    const std::string daggerName = seenCell.items[0]->name;
    const std::string axeName = seenCell.items[1]->name;
    Cell& unseenCell = scenario.dungeon->cellAtUnchecked(8, 1);
    unseenCell.items.push_back(std::make_unique<Weapon>(Sword, 0));

    disintegrationBeam(*scenario.player, 1, 0);
    runUntilInput();
    EXPECT_EQ(overlayRow(*scenario.dungeon, 1, 14), "  **********  ");
    playOut();

    for (int x = 2; x <= 11; ++x) {
        EXPECT_FALSE(scenario.dungeon->cellAtUnchecked(x, 1).solid) << "column " << x;
    }
    // Walls the beam removes, at columns 4 and 11, are left as ':', while column 12, past the
    // tenth step, keeps its wall.
    EXPECT_EQ(scenario.dungeon->cellAtUnchecked(4, 1).glyph, ':');
    EXPECT_EQ(scenario.dungeon->cellAtUnchecked(11, 1).glyph, ':');
    EXPECT_TRUE(scenario.dungeon->cellAtUnchecked(12, 1).solid);
    EXPECT_EQ(scenario.dungeon->cellAtUnchecked(12, 1).glyph, '#');
    // Both item cells are emptied; within the seen cell the axe, added last, is told before the
    // dagger.
    EXPECT_TRUE(seenCell.items.empty());
    EXPECT_TRUE(unseenCell.items.empty());
    EXPECT_LE(goblin->hitPoints, 0);
    EXPECT_LE(troll->hitPoints, 0);
    // Nearest cell first; nothing is said about the sword out of view.
    EXPECT_EQ(messagesRead(), (std::vector<std::string>{"Zap!", "The goblin is disintegrated!",
                                                        "A " + axeName + " is disintegrated!",
                                                        "A " + daggerName + " is disintegrated!",
                                                        "The troll is disintegrated!"}));
    EXPECT_FALSE(anyOverlay(*scenario.dungeon));
}

// -- displacement and teleportation

struct DisplaceCase {
    const char* what;
    const char* row;
    int landingX;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const DisplaceCase& c) {
    return out << c.what;
}

class DisplaceTest : public EffectsTest, public ::testing::WithParamInterface<DisplaceCase> {};

TEST_P(DisplaceTest, JumpsToTheLastFreeCellBeforeTheWall) {
    const DisplaceCase& c = GetParam();
    Scenario scenario({"#########", c.row, "#########"});
    scenario.revealAll();
    const std::string row = c.row;
    // Places one goblin on each 'g' column by position.
    for (size_t x = 0; x < row.size(); ++x) {
        if (row[x] == 'g') {
            scenario.addMonsterAt(GOBLIN_KIND, static_cast<int>(x), 1);
        }
    }

    displace(*scenario.player, 1, 0);
    playOut();
    EXPECT_EQ(scenario.player->x, c.landingX) << c.what;
    EXPECT_EQ(scenario.player->y, 1);
    // The cell's creature pointer must move with him.
    EXPECT_EQ(scenario.dungeon->cellAtUnchecked(c.landingX, 1).creature, scenario.player);
    EXPECT_EQ(messagesRead(), std::vector<std::string>{c.message}) << c.what;
}

// The jump passes over goblins and stops at the last cell free of wall and creature before the
// first wall, so in "#@.g.g###" it lands on column 4. With no free cell before the wall he stays
// on column 1 and nothing happens.
INSTANTIATE_TEST_SUITE_P(
    Effects, DisplaceTest,
    ::testing::Values(DisplaceCase{"over a row of goblins", "#@ggg..##", 6, "Pop!"},
                      DisplaceCase{"between goblins", "#@.g.g###", 4, "Pop!"},
                      DisplaceCase{"wall next to him", "#@#......", 1, "Nothing happens."},
                      DisplaceCase{"goblins up to the wall", "#@gg#....", 1, "Nothing happens."}));

TEST_F(EffectsTest, TeleportMayLandOnTheSameCellAndStillPops) {
    Scenario scenario({
        "###",
        "#@#",
        "###",
    });
    scenario.revealAll();
    // The enclosed cell is the only open one, so the teleport can only land where he stands, and
    // it is still announced.
    teleportRandomly(*scenario.player);
    playOut();
    EXPECT_EQ(scenario.player->x, 1);
    EXPECT_EQ(scenario.player->y, 1);
    EXPECT_EQ(messagesRead(), std::vector<std::string>{"Pop!"});
}

TEST_F(EffectsTest, TeleportIsHeardOnlyWhenSeenBeforeOrAfter) {
    Scenario scenario(
        {
            "#####",
            "#a.b#",
            "#####",
        },
        false);
    Creature* goblin = scenario.addMonster(GOBLIN_KIND, 'a');
    const Square there = scenario.at('b');

    // Both cells are out of view, so this move is silent.
    teleportTo(*goblin, there.x, there.y);
    playOut();
    EXPECT_TRUE(messagesRead().empty()) << "unseen in the dark";

    // Marking the destination in view is enough for the arrival to be heard.
    scenario.dungeon->cellAtUnchecked(1, 1).visibility = Visibility::InView;
    teleportTo(*goblin, 1, 1);
    playOut();
    EXPECT_EQ(messagesRead(), std::vector<std::string>{"Pop!"}) << "arrives in view";
    EXPECT_EQ(scenario.dungeon->cellAtUnchecked(1, 1).creature, goblin);
    EXPECT_EQ(scenario.dungeon->cellAtUnchecked(there.x, there.y).creature, nullptr);
}

// -- summoning

struct SummonCase {
    const char* what;
    std::vector<std::string> map;
    int count;
    int spiders;
    int radius;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const SummonCase& c) {
    return out << c.what;
}

class SummonTest : public EffectsTest, public ::testing::WithParamInterface<SummonCase> {};

TEST_P(SummonTest, PutsExactlyAsManySpidersAsFit) {
    const SummonCase& c = GetParam();
    Scenario scenario(c.map, false);
    scenario.revealAll();
    Creature* witch = scenario.addMonster(WITCH_KIND, 'w');

    // As many spiders appear as there are free cells near the witch, up to the count asked for.
    // The message is singular for one spider and absent for none.
    summonSpiders(*witch, c.count);
    const std::vector<std::string> read = playOut();

    EXPECT_EQ(countKind(*scenario.dungeon, GIANT_SPIDER_KIND), c.spiders) << c.what;
    for (const Creature* creature : registered(*scenario.dungeon)) {
        if (creature->kind == GIANT_SPIDER_KIND) {
            // Each spider must lie within the case's radius of the witch, measured as the larger
            // of the x and y distances.
            EXPECT_LE(chebyshev(creature->x, creature->y, witch->x, witch->y), c.radius) << c.what;
            EXPECT_TRUE(creature->hasActed) << "a new spider waits for the next turn";
        }
    }
    if (c.message == nullptr) {
        EXPECT_TRUE(read.empty()) << c.what;
    } else {
        EXPECT_EQ(read, std::vector<std::string>{c.message}) << c.what;
    }
}

// In the dead end the two free cells lie one and two steps east, so the radius is 2; the room for
// one takes a single spider of the three asked for.
const SummonCase SUMMON_CASES[] = {
    {.what = "open room",
     .map =
         {
             "#######",
             "#.....#",
             "#.....#",
             "#..w..#",
             "#.....#",
             "#.....#",
             "#######",
         },
     .count = 5,
     .spiders = 5,
     .radius = 1,
     .message = "There's a puff of smoke.  Spiders appear!"},
    {.what = "dead end with two cells",
     .map =
         {
             "#####",
             "#w..#",
             "#####",
         },
     .count = 5,
     .spiders = 2,
     .radius = 2,
     .message = "There's a puff of smoke.  Spiders appear!"},
    {.what = "room for one",
     .map =
         {
             "####",
             "#w.#",
             "####",
         },
     .count = 3,
     .spiders = 1,
     .radius = 1,
     .message = "There's a puff of smoke.  A spider appears!"},
    {.what = "no room at all",
     .map =
         {
             "###",
             "#w#",
             "###",
         },
     .count = 3,
     .spiders = 0,
     .radius = 0,
     .message = nullptr},
};

INSTANTIATE_TEST_SUITE_P(Effects, SummonTest, ::testing::ValuesIn(SUMMON_CASES));

// -- tail spines

struct SpinesCase {
    const char* what;
    const char* row;
    const char* overlay;
};

std::ostream& operator<<(std::ostream& out, const SpinesCase& c) {
    return out << c.what;
}

class SpinesTest : public EffectsTest, public ::testing::WithParamInterface<SpinesCase> {};

// A dashed grey line on the odd steps, with no head.
TEST_P(SpinesTest, VolleyMarksOddStepsOnly) {
    const SpinesCase& c = GetParam();
    Scenario scenario({"#######", c.row, "#######"});
    scenario.revealAll();
    Creature* manticore = scenario.addMonster(MANTICORE_KIND, 'M');
    const int before = scenario.player->hitPoints;
    // Damage is 4 plus the first draw below 7 from SEED, so from 4 to 10.
    const int damage = 4 + peekDraws(SEED, {7})[0];

    useSpecialAttack(*manticore, 1, 0);
    runUntilInput();
    ASSERT_TRUE(spacePromptWaiting());
    EXPECT_EQ(overlayRow(*scenario.dungeon, 1, 7), c.overlay) << c.what;
    EXPECT_EQ(scenario.dungeon->cellAtUnchecked(2, 1).overlayColour,
              (ColourPair{192, 192, 192, 0, 0, 0}));
    playOut();

    EXPECT_EQ(scenario.player->hitPoints, before - damage);
    EXPECT_EQ(messagesRead(), (std::vector<std::string>{"The manticore launches tail spines.",
                                                        "You are hit by a spine [" +
                                                            std::to_string(damage) + "]!"}));
}

// The odd steps from the manticore at column 1 are columns 2 and 4. With the player at column 3,
// his cell is step 2 and stays unmarked, though he is still hit.
INSTANTIATE_TEST_SUITE_P(Effects, SpinesTest,
                         ::testing::Values(SpinesCase{"two cells away", "#M.@###", "  -    "},
                                           SpinesCase{"three cells away", "#M..@##", "  - -  "}));

// -- glyphs and colours

TEST(EffectGlyphsTest, LineGlyphFollowsTheDirection) {
    struct Case {
        int dx;
        int dy;
        char glyph;
    };
    // Opposite directions share a glyph, since a line looks the same from either end.
    for (const Case c : {Case{-1, -1, '\\'}, Case{1, 1, '\\'}, Case{-1, 0, '-'}, Case{1, 0, '-'},
                         Case{-1, 1, '/'}, Case{1, -1, '/'}, Case{0, -1, '|'}, Case{0, 1, '|'}}) {
        EXPECT_EQ(lineGlyph(c.dx, c.dy), c.glyph) << c.dx << ", " << c.dy;
    }
}

TEST(EffectGlyphsTest, FireFadesFromPaleYellowToRed) {
    struct Case {
        int step;
        ColourPair colours;
    };
    // Steps 0 and 1 share the pale yellow. Each further step lowers the third component, then the
    // second, until plain red at step 6. Red holds for any step beyond that, as step 12 shows.
    for (const Case c : {Case{0, {255, 255, 192, 0, 0, 0}}, Case{1, {255, 255, 192, 0, 0, 0}},
                         Case{2, {255, 255, 64, 0, 0, 0}}, Case{3, {255, 192, 0, 0, 0, 0}},
                         Case{4, {255, 128, 0, 0, 0, 0}}, Case{5, {255, 64, 0, 0, 0, 0}},
                         Case{6, {255, 0, 0, 0, 0, 0}}, Case{12, {255, 0, 0, 0, 0, 0}}}) {
        EXPECT_EQ(fireColour(c.step), c.colours) << "step " << c.step;
    }
}

} // namespace
