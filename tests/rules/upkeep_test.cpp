/*
 * Checks the per-turn upkeep that recompute() performs on a creature, along with the weight limit
 * and decline texts it reports. Each test gets a fresh UpkeepTest fixture whose one-row map holds
 * the player and marks a goblin's square. A test sets fields such as decline, poisonTurns,
 * hitPoints or the equipped slots by hand, calls recompute() one or more times, then reads the
 * fields back. Messages queued during upkeep are collected with playOut(), which drains the queue,
 * so a case expecting no messages also shows the previous case left none behind.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/message_log.h"
#include "rules/upkeep.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/item.h"
#include "support/play_out.h"
#include "support/scenario.h"

namespace {

// The decline texts, mildest first: each drop of the weight limit brings the
// next, down to despair.
enum class Decline { Twinge, Stiff, Shooting, Exhausting, Aches, Back, Frail, Despair };
// Indexed by Decline cast to size_t, so the eight entries must stay in the enumerators' order.
constexpr std::array<std::string_view, 8> DECLINE_TEXTS = {
    "You feel a sudden twinge of pain in your back.  You aren't sure you can carry on with all "
    "this stuff!",
    "You feel stiff due to arthritis.  Too many years burning the candle at both ends.",
    "You feel a shooting pain in your back again.  It wasn't like this back in the day!",
    "All this exercise is exhausting - but you worry about the fate of your grandchildren.",
    "More aches and pains develop.  You used to be able to carry far more loot than this!",
    "Your back is worsening.  Think you'll have to skip the after-adventure party!",
    "You feel weak and frail.  You wish you never betted away that 'Amulet of Yendor' thingy.",
    "You despair at your weakness.",
};

// Builds the expected message, for example withLimit(Decline::Twinge, 15) yields the twinge text
// followed by " [weight limit 15]".
[[nodiscard]] std::string withLimit(Decline text, int limit) {
    return std::string(DECLINE_TEXTS[static_cast<size_t>(text)]) + " [weight limit " +
           std::to_string(limit) + "]";
}

class UpkeepTest : public GameTest {
protected:
    // The 'g' marks the square where addMonster(..., 'g') places a goblin; the player starts on
    // '@'.
    Scenario s{{"#@g#"}};
};

// The cases trace the limit's two slopes: from 16 it drops one per 50 decline, so 449 still gives
// 16 - 8 = 8 and 450 gives 7; from 500 it drops one per 100 (600 gives 5, 899 gives 3) and stops
// at 2, as 1500 and 9999 show.
TEST_F(UpkeepTest, WeightLimitShrinksWithDecline) {
    struct Case {
        int decline;
        int limit;
    };
    // -1 is what a potion can leave until that turn's upkeep.
    const Case cases[] = {{-1, 16}, {0, 16},  {49, 16}, {50, 15},  {99, 15}, {100, 14},
                          {449, 8}, {450, 7}, {499, 7}, {500, 6},  {599, 6}, {600, 5},
                          {799, 4}, {899, 3}, {900, 2}, {1500, 2}, {9999, 2}};
    for (const Case& c : cases) {
        // weightLimit() is read straight from decline here, with no recompute() in between.
        s.player->decline = c.decline;
        EXPECT_EQ(s.player->weightLimit(), c.limit) << "decline " << c.decline;
    }
    Creature* goblin = s.addMonster(GOBLIN_KIND, 'g');
    // A goblin at decline 900 keeps the full 16, so the falling limit is shown only for the
    // player.
    goblin->decline = 900;
    EXPECT_EQ(goblin->weightLimit(), 16);
}

// Each case sets decline just below or at a step, lets one upkeep add one, and expects a message
// only when that step lowers the limit: 49 becomes 50 and 16 becomes 15, bringing the twinge text.
// The texts advance one per drop down to Frail at 9; every later drop, such as 449 to 450 giving
// 7, repeats Despair, and from 1099 on the limit already sits at its floor of 2.
TEST_F(UpkeepTest, DeclineMessagesComeWhenTheLimitDrops) {
    struct Case {
        int declineBefore;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {48, {}},
        {49, {withLimit(Decline::Twinge, 15)}},
        {50, {}},
        {99, {withLimit(Decline::Stiff, 14)}},
        {149, {withLimit(Decline::Shooting, 13)}},
        {199, {withLimit(Decline::Exhausting, 12)}},
        {249, {withLimit(Decline::Aches, 11)}},
        {299, {withLimit(Decline::Back, 10)}},
        {349, {withLimit(Decline::Frail, 9)}},
        {399, {withLimit(Decline::Despair, 8)}},
        {449, {withLimit(Decline::Despair, 7)}},
        {549, {}}, // 550 is still limit 6: beyond 500 the steps come half as often
        {550, {}},
        {599, {withLimit(Decline::Despair, 5)}},
        {899, {withLimit(Decline::Despair, 2)}},
        {1099, {}},
        {9999, {}},
    };
    for (const Case& c : cases) {
        s.player->decline = c.declineBefore;
        recompute(*s.player);
        // Decline rises by exactly one per upkeep but never past 9999, which is why the 9999 case
        // stays put.
        EXPECT_EQ(s.player->decline, std::min(c.declineBefore + 1, 9999));
        EXPECT_EQ(playOut(), c.messages) << "decline " << c.declineBefore;
    }
}

TEST_F(UpkeepTest, DeclineTextAtFullStrengthUsesTheMildestText) {
    EXPECT_EQ(declineText(*s.player), withLimit(Decline::Twinge, 16));
}

// An unpoisoned goblin keeps decline 49, while one poisoned upkeep adds 5 and spends the last
// poison turn; crossing 50 this way queues nothing, since only the player hears decline texts.
TEST_F(UpkeepTest, MonstersDoNotDeclineUnlessPoisoned) {
    Creature* goblin = s.addMonster(GOBLIN_KIND, 'g');
    goblin->decline = 49;
    recompute(*goblin);
    EXPECT_EQ(goblin->decline, 49);
    goblin->poisonTurns = 1;
    recompute(*goblin);
    EXPECT_EQ(goblin->decline, 54);
    EXPECT_EQ(goblin->poisonTurns, 0);
    EXPECT_TRUE(playOut().empty());
}

// Each poisoned upkeep adds 5 decline, so nine turns reach 45 with nothing to say and the tenth
// reaches 50, the first step of the limit, in the same upkeep that uses up the poison.
TEST_F(UpkeepTest, PoisonAgesFiveTimesFasterAndWearsOff) {
    s.player->poisonTurns = 10;
    for (int turn = 1; turn <= 9; ++turn) {
        recompute(*s.player);
        EXPECT_TRUE(playOut().empty()) << "turn " << turn;
    }
    recompute(*s.player);
    EXPECT_EQ(s.player->decline, 50);
    EXPECT_EQ(s.player->poisonTurns, 0);
    // The recovery is queued first, so it is read after the decline.
    EXPECT_EQ(playOut(), (std::vector<std::string>{withLimit(Decline::Twinge, 15),
                                                   "You recover from the poison."}));
    recompute(*s.player);
    // With the poison gone the pace falls back to one per upkeep.
    EXPECT_EQ(s.player->decline, 51);
}

// Poisoned or not, he heals at the same pace; poison only ages him.
TEST_F(UpkeepTest, PoisonCostsDeclineNotHitPoints) {
    struct Case {
        int poisonTurns;
        int declineAfter;
    };
    // Ten upkeeps add 10 decline unpoisoned and 50 poisoned, while hit points go from 30 to 34
    // either way.
    const Case cases[] = {{0, 10}, {10, 50}};
    for (const Case& c : cases) {
        s.player->hitPoints = 30;
        s.player->regenCounter = 0;
        s.player->decline = 0;
        s.player->poisonTurns = c.poisonTurns;
        for (int turn = 0; turn < 10; ++turn) {
            recompute(*s.player);
        }
        EXPECT_EQ(s.player->hitPoints, 34) << "poisoned for " << c.poisonTurns;
        EXPECT_EQ(s.player->decline, c.declineAfter) << "poisoned for " << c.poisonTurns;
        (void)playOut();
    }
}

// Fault pinned: a body at 0 hit points regenerated before the sweep and rose.
TEST_F(UpkeepTest, RegenerationIsCappedAndSkipsTheDead) {
    // The cases fit a counter that gains maxHitPoints each upkeep and pays one hit point per 125:
    // with 50, five upkeeps make 250, two points with nothing left, and three make 150, one point
    // with 25 left; with 5, it takes 25 upkeeps to reach 125. At full health the remainder is
    // dropped, and at 0 or below neither hit points nor the counter move.
    struct Case {
        int maxHitPoints;
        int hitPoints;
        int regenCounter;
        int turns;
        int hitPointsAfter;
        int regenCounterAfter;
    };
    const Case cases[] = {
        {50, 40, 0, 5, 42, 0},                           // two points every five turns
        {50, 40, 0, 3, 41, 25}, {5, 1, 0, 25, 2, 0},     // one point every 25 turns
        {5, 1, 0, 24, 1, 120},  {50, 49, 100, 1, 50, 0}, // full health forgets the remainder
        {50, 50, 0, 1, 50, 0},  {50, 0, 100, 3, 0, 100}, // the dead stay dead until swept
        {50, -7, 0, 3, -7, 0},
    };
    for (const Case& c : cases) {
        Creature* goblin = s.addMonster(GOBLIN_KIND, 'g');
        goblin->maxHitPoints = c.maxHitPoints;
        goblin->hitPoints = c.hitPoints;
        goblin->regenCounter = c.regenCounter;
        for (int turn = 0; turn < c.turns; ++turn) {
            recompute(*goblin);
        }
        EXPECT_EQ(goblin->hitPoints, c.hitPointsAfter) << c.hitPoints << " of " << c.maxHitPoints;
        EXPECT_EQ(goblin->regenCounter, c.regenCounterAfter)
            << c.hitPoints << " of " << c.maxHitPoints;
        delete goblin;
    }
}

TEST_F(UpkeepTest, DamageRangeFollowsHeldWeaponAndWornMight) {
    Creature& player = *s.player;
    Item* sword = player.inventory[0].get();
    Item* dagger = player.inventory[1].get();
    Item* might = player.inventory[2].get();
    Item* staff = player.inventory[6].get();
    struct Case {
        Item* held;
        Item* rightHand;
        int damageMin;
        int damageMax;
        bool unarmed;
    };
    // The ring of might adds 1 to the minimum and 6 to the maximum: the sword's 6-15 becomes 7-21,
    // the dagger's 6-11 becomes 7-17, and the natural 1-4 becomes 2-10. Only bare hands set
    // unarmed.
    const Case cases[] = {
        {sword, might, 7, 21, false},   {nullptr, might, 2, 10, true}, // natural 1-4 plus the ring
        {nullptr, nullptr, 1, 4, true}, {dagger, might, 7, 17, false},
        {staff, nullptr, 5, 10, false}, {sword, nullptr, 6, 15, false},
    };
    for (const Case& c : cases) {
        player.equipped[HELD_SLOT] = c.held;
        player.equipped[RIGHT_HAND_SLOT] = c.rightHand;
        recompute(player);
        EXPECT_EQ(player.damageMin, c.damageMin) << (c.held ? c.held->name : "bare hands");
        EXPECT_EQ(player.damageMax, c.damageMax) << (c.held ? c.held->name : "bare hands");
        EXPECT_EQ(player.unarmed, c.unarmed);
        // Carried weight stays 16 whatever is held or worn, so changing slots moves no weight.
        EXPECT_EQ(player.carriedWeight, 16);
    }
}

TEST_F(UpkeepTest, FlagsComeFromTheKindAndWornRingsOnly) {
    Creature& player = *s.player;
    // Inventory slots 3 to 5 hold the detection, fire and poison rings, in the starting kit's
    // order.
    player.equipped[LEFT_HAND_SLOT] = player.inventory[3].get();  // monster detection
    player.equipped[RIGHT_HAND_SLOT] = player.inventory[5].get(); // poison resistance
    recompute(player);
    EXPECT_TRUE(player.detectsMonsters);
    EXPECT_TRUE(player.resistsPoison);
    EXPECT_FALSE(player.resistsFire);

    player.equipped[LEFT_HAND_SLOT] = player.inventory[4].get(); // fire resistance
    player.equipped[RIGHT_HAND_SLOT] = nullptr;
    // Set by hand with no candle lit, invisibility is cleared by the next recompute(), just as the
    // flags of rings taken off are.
    player.invisible = true;
    recompute(player);
    EXPECT_FALSE(player.detectsMonsters);
    EXPECT_FALSE(player.resistsPoison);
    EXPECT_TRUE(player.resistsFire);
    EXPECT_FALSE(player.invisible);

    struct Case {
        int kind;
        bool resistsPoison;
        bool resistsFire;
        bool invisible;
    };
    // Monsters take these flags from their kind alone, and the goblin has none of them.
    const Case cases[] = {
        {SNAKE_KIND, true, false, false},
        {DRAGON_KIND, false, true, false},
        {WRAITH_KIND, false, false, true},
        {GOBLIN_KIND, false, false, false},
    };
    for (const Case& c : cases) {
        Creature* monster = s.addMonster(c.kind, 'g');
        recompute(*monster);
        EXPECT_EQ(monster->resistsPoison, c.resistsPoison) << monster->kindInfo().name;
        EXPECT_EQ(monster->resistsFire, c.resistsFire) << monster->kindInfo().name;
        EXPECT_EQ(monster->invisible, c.invisible) << monster->kindInfo().name;
        delete monster;
    }
}

TEST_F(UpkeepTest, SpecialCooldownCountsDownToZero) {
    Creature* goblin = s.addMonster(GOBLIN_KIND, 'g');
    // The cooldown drops one per upkeep, and the third call leaves it at zero rather than going
    // below.
    goblin->specialCooldown = 2;
    recompute(*goblin);
    EXPECT_EQ(goblin->specialCooldown, 1);
    recompute(*goblin);
    recompute(*goblin);
    EXPECT_EQ(goblin->specialCooldown, 0);
}

} // namespace
