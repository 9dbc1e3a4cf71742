/*
 * Tests melee attacks and the damage and poison tasks they push: hit rolls against each kind's
 * chance, messages worded by what the player can see, the badly-wounded warning, deaths by damage
 * kind, the game tally, drops on death, poison length and provoking a waiting monster. Most cases
 * fix the coming random draws with seedGiving, then call attack or run a DamageTask or PoisonTask
 * directly. They then play out the task stack to collect the messages shown. Arena and Scenario
 * build one-row maps whose cells are marked in view or remembered, which decides what is seen.
 */
#include "rules/combat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/message_log.h"
#include "core/random.h"
#include "core/task.h"
#include "rules/upkeep.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/item.h"
#include "support/play_out.h"
#include "support/scenario.h"
#include "support/seed_search.h"

namespace {

// Gives the text when the task at the index is a MessageTask, or a marker string otherwise, so a
// wrong task shows up in the failure output instead of crashing.
[[nodiscard]] std::string messageAt(int index) {
    const auto* message = dynamic_cast<const MessageTask*>(taskAt(index));
    return message == nullptr ? "(not a message)" : message->text();
}

// Sets both values so a case can start a creature at a chosen fraction of its maximum.
void setHitPoints(Creature& creature, int current, int maximum) {
    creature.hitPoints = current;
    creature.maxHitPoints = maximum;
}

// Whether running what happens consumed exactly `draws` numbers from the
// generator: the number after them must be the one a replay predicts.
template <class Happening> void expectDrawsMade(unsigned seed, int draws, Happening happening) {
    // The first pass replays the expected draws by hand. This assumes each randomBelow call
    // advances the generator by one step whatever its bound, so coin-sized draws stand in for any
    // bounds the code uses.
    seedRandom(seed);
    for (int i = 0; i < draws; ++i) {
        (void)randomBelow(2);
    }
    const int next = randomBelow(1000000);
    // Reseeding restarts the same sequence: if the happening made exactly `draws` calls, the
    // following draw equals `next`, and one call too many or too few shifts it.
    seedRandom(seed);
    happening();
    EXPECT_EQ(randomBelow(1000000), next) << draws << " draws expected";
}

class CombatTest : public GameTest {};

// A row of the 56-column map with the player at column 1, a goblin at 2 and a
// troll at 3; visible creatures stand on cells in view.
struct Arena {
    // Both monsters start at fixed hit points so each case can check damage as an exact
    // difference; the player's cell is always in view.
    Arena(bool goblinSeen, bool trollSeen) : s({"#@gT#"}) {
        goblin = s.addMonster(GOBLIN_KIND, 'g');
        troll = s.addMonster(TROLL_KIND, 'T');
        setHitPoints(*goblin, 30, 30);
        setHitPoints(*troll, 45, 45);
        s.dungeon->cellAt(1, 0)->visibility = Visibility::InView;
        s.dungeon->cellAt(2, 0)->visibility =
            goblinSeen ? Visibility::InView : Visibility::Remembered;
        s.dungeon->cellAt(3, 0)->visibility =
            trollSeen ? Visibility::InView : Visibility::Remembered;
    }
    Scenario s;
    Creature* goblin;
    Creature* troll;
};

TEST_F(CombatTest, HitsBelowTheKindsHitChanceAndTellsWhatIsSeen) {
    enum Who { Player, Goblin, Troll };
    struct Case {
        Who attacker;
        Who defender;
        bool goblinSeen;
        bool trollSeen;
        std::vector<WantedDraw> draws; // the roll, then the damage
        std::vector<std::string> messages;
        int defenderHitPointsAfter;
    };
    // The cases imply the goblin hits on a roll below 60 of 100 and the player below 80, with
    // goblin damage 1 plus a draw below 4 and player damage 7 plus a draw below 15. A player roll
    // of 79, then a damage draw of 2, gives 9 and leaves the goblin at 21. Unseen creatures are
    // named "something", and a fight between two unseen monsters says nothing.
    const Case cases[] = {
        {Goblin,
         Player,
         true,
         true,
         {drawOf(100, 59), drawOf(4, 2)},
         {"The goblin hits you [3]."},
         47},
        {Goblin, Player, true, true, {drawOf(100, 60)}, {"The goblin misses you."}, 50},
        {Player,
         Goblin,
         true,
         true,
         {drawOf(100, 79), drawOf(15, 2)},
         {"You hit the goblin [9]."},
         21},
        {Player, Goblin, true, true, {drawOf(100, 80)}, {"You miss the goblin."}, 30},
        {Player,
         Goblin,
         false,
         true,
         {drawOf(100, 0), drawOf(15, 0)},
         {"You hit something [7]."},
         23},
        {Goblin, Player, false, true, {drawOf(100, 99)}, {"Something misses you."}, 50},
        {Goblin,
         Troll,
         true,
         false,
         {drawOf(100, 0), drawOf(4, 2)},
         {"The goblin hits something [3]."},
         42},
        {Goblin, Troll, false, false, {drawOf(100, 0), drawOf(4, 2)}, {}, 42},
        {Troll, Goblin, false, false, {drawOf(100, 70)}, {}, 30},
    };
    for (const Case& c : cases) {
        Arena arena(c.goblinSeen, c.trollSeen);
        // Indexed by the Who values, so the enum order must match this array.
        Creature* const creatures[] = {arena.s.player, arena.goblin, arena.troll};
        Creature& attacker = *creatures[c.attacker];
        Creature& defender = *creatures[c.defender];
        (void)seedGiving(c.draws);
        attack(attacker, defender);
        EXPECT_EQ(playOut(), c.messages)
            << attacker.kindInfo().name << " against " << defender.kindInfo().name;
        EXPECT_EQ(defender.hitPoints, c.defenderHitPointsAfter);
    }
}

// The snake draws the roll, then the damage, then the poison turns, so the turns are read after
// the hit. Of the four tasks it pushes, the poison sits at index 0. Since playOut shows the hit
// message first, the highest index runs first and the poison is applied last.
TEST_F(CombatTest, PoisoningIsReadAfterTheHitAndAppliedLast) {
    Scenario s({"#@s#"});
    s.revealAll();
    Creature* snake = s.addMonster(SNAKE_KIND, 's');
    (void)seedGiving({drawBetween(100, 0, 79), drawOf(4, 2), anyDraw(11)});
    attack(*snake, *s.player);

    ASSERT_EQ(taskCount(), 4);
    const auto* poison = dynamic_cast<const PoisonTask*>(taskAt(0));
    ASSERT_NE(poison, nullptr);
    EXPECT_EQ(messageAt(1), "You are poisoned!");
    const auto* damage = dynamic_cast<const DamageTask*>(taskAt(2));
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->amount, 3);
    EXPECT_EQ(messageAt(3), "The snake hits you [3].");
    // The turns are 10 plus a draw below 11, hence the range 10 to 20.
    const int turns = poison->turns;
    EXPECT_GE(turns, 10);
    EXPECT_LE(turns, 20);

    EXPECT_EQ(playOut(),
              (std::vector<std::string>{"The snake hits you [3].", "You are poisoned!"}));
    // 50 less the 3 damage from a damage draw of 2.
    EXPECT_EQ(s.player->hitPoints, 47);
    EXPECT_EQ(s.player->poisonTurns, turns);
}

TEST_F(CombatTest, PoisonIsToldEvenUnseenButNotThroughTheRing) {
    struct Case {
        bool playerIsTarget;
        bool ringOn;
        std::vector<std::string> messages;
        int poisonTurnsAfter;
    };
    // Against the player, his cell and the snake's are in view. Against the goblin, every creature
    // stands on a remembered cell, yet the poison is still told, as happening to "Something". With
    // the ring from inventory slot 5 worn, the hit lands but no poison takes hold and nothing is
    // said of it.
    const Case cases[] = {
        {true, true, {"The snake hits you [3]."}, 0},
        {false, false, {"Something is poisoned!"}, 14},
    };
    for (const Case& c : cases) {
        // Against the goblin, neither of them is in view.
        Scenario s({"#@sg#"});
        Creature* snake = s.addMonster(SNAKE_KIND, 's');
        Creature* goblin = s.addMonster(GOBLIN_KIND, 'g');
        setHitPoints(*goblin, 30, 30);
        s.dungeon->cellAt(1, 0)->visibility = Visibility::InView;
        s.dungeon->cellAt(2, 0)->visibility =
            c.playerIsTarget ? Visibility::InView : Visibility::Remembered;
        if (c.ringOn) {
            // recompute follows the equip so the player's derived state reflects the ring.
            s.player->equipped[LEFT_HAND_SLOT] = s.player->inventory[5].get();
            recompute(*s.player);
        }
        Creature& target = c.playerIsTarget ? *s.player : *goblin;
        (void)seedGiving({drawOf(100, 0), drawOf(4, 2), drawOf(11, 4)});
        attack(*snake, target);
        EXPECT_EQ(playOut(), c.messages);
        EXPECT_EQ(target.poisonTurns, c.poisonTurnsAfter);
    }
}

TEST_F(CombatTest, BadlyWoundedWhenCrossingAThird) {
    struct Case {
        bool player;
        bool seen;
        int before;
        int amount;
        int coin; // the monster's randomBelow(2), when one is drawn
        std::vector<std::string> messages;
        int draws;
    };
    // Maximum 50 for the player and 30 for the goblin: thirds of 16 and 10.
    const Case cases[] = {
        {true, true, 20, 4, 0, {"You are badly wounded."}, 0},
        {true, true, 16, 6, 0, {}, 0},
        {true, true, 17, 1, 0, {"You are badly wounded."}, 0},
        {false, true, 11, 1, 0, {"The goblin is badly wounded."}, 1},
        {false, true, 11, 1, 1, {}, 1},
        {false, false, 11, 1, 0, {}, 1}, // unseen: drawn all the same
        {false, true, 12, 1, 0, {}, 0},
        {false, true, 10, 5, 0, {}, 0},
    };
    // A warning needs the hit points to go from above the third to at or below it. 20-4 lands on
    // 16 and warns; 16-6 started at the third and says nothing; 12-1 stays at 11, above 10. Only a
    // monster that crosses draws a coin, warning on 0 when seen; the player never draws. The
    // unseen goblin draws all the same, keeping the count of draws independent of sight.
    for (const Case& c : cases) {
        Arena arena(c.seen, true);
        Creature& target = c.player ? *arena.s.player : *arena.goblin;
        setHitPoints(target, c.before, target.maxHitPoints);
        // The same seed lets expectDrawsMade count the draws the damage makes.
        const unsigned seed = seedGiving({drawOf(2, c.coin)});
        expectDrawsMade(seed, c.draws, [&] {
            DamageTask(nullptr, &target, DamageKind::Ordinary, c.amount).run(nullptr);
        });
        EXPECT_EQ(target.hitPoints, c.before - c.amount);
        EXPECT_EQ(playOut(), c.messages)
            << c.before << " - " << c.amount << (c.player ? " player" : " goblin");
    }
}

TEST_F(CombatTest, DeathMessageByDamageKind) {
    struct Case {
        bool player;
        bool seen;
        DamageKind damageKind;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {false, true, DamageKind::Ordinary, {"The goblin dies."}},
        {false, true, DamageKind::Fire, {"The goblin is toast!"}},
        {false, true, DamageKind::Disintegration, {"The goblin is disintegrated!"}},
        {false, false, DamageKind::Ordinary, {}},
        {true, true, DamageKind::Ordinary, {"You die."}},
        {true, true, DamageKind::Fire, {"You are toast!"}},
    };
    for (const Case& c : cases) {
        Arena arena(c.seen, true);
        Creature& target = c.player ? *arena.s.player : *arena.goblin;
        // Twelve damage on twelve hit points brings the target to exactly 0, which counts as
        // death. The wording follows the damage kind, and an unseen goblin dies without a message.
        setHitPoints(target, 12, target.maxHitPoints);
        DamageTask(arena.s.player, &target, c.damageKind, 12).run(nullptr);
        EXPECT_EQ(target.hitPoints, 0);
        if (c.player) {
            // His death waits for SPACE even when it fits on one row.
            const auto* flush = dynamic_cast<const MessageFlushTask*>(taskAt(0));
            ASSERT_NE(flush, nullptr);
            EXPECT_TRUE(flush->alwaysPrompt());
        }
        EXPECT_EQ(playOut(), c.messages) << "damage kind " << static_cast<int>(c.damageKind);
    }
}

TEST_F(CombatTest, TheDeadDieOnlyOnce) {
    Arena arena(true, true);
    DamageTask(nullptr, arena.goblin, DamageKind::Ordinary, 30).run(nullptr);
    // This blow drives the goblin to -5, but being dead already it gets no second death message.
    DamageTask(nullptr, arena.goblin, DamageKind::Ordinary, 5).run(nullptr);
    EXPECT_EQ(arena.goblin->hitPoints, -5);
    EXPECT_EQ(playOut(), std::vector<std::string>{"The goblin dies."});
}

// The account of a game counts each kill once, and lists what the player had
// even when the blow disintegrated it.
TEST_F(CombatTest, TheKillingBlowIsNotedForTheAccount) {
    Arena arena(true, true);
    DamageTask(arena.s.player, arena.goblin, DamageKind::Ordinary, 30).run(nullptr);
    // The blow on the dead goblin must not count a second kill.
    DamageTask(arena.s.player, arena.goblin, DamageKind::Ordinary, 5).run(nullptr);
    // Counted before the disintegrating blow empties the inventory, so the recorded death can be
    // compared with what was carried.
    const std::size_t carried = arena.s.player->inventory.size();
    DamageTask(arena.troll, arena.s.player, DamageKind::Disintegration, 99).run(nullptr);

    const GameTally& tally = arena.s.dungeon->tally;
    EXPECT_EQ(tally.slainByKind[GOBLIN_KIND], 1);
    ASSERT_TRUE(tally.death);
    EXPECT_EQ(tally.death->killerKind, TROLL_KIND);
    EXPECT_EQ(tally.death->damageKind, DamageKind::Disintegration);
    EXPECT_EQ(tally.death->carried.size(), carried);
    EXPECT_TRUE(arena.s.player->inventory.empty());
    (void)playOut();
}

TEST_F(CombatTest, DisintegrationLeavesNothingToDrop) {
    for (const DamageKind damageKind : {DamageKind::Ordinary, DamageKind::Disintegration}) {
        Arena arena(true, true);
        Creature* goblin = arena.goblin;
        goblin->inventory.push_back(std::make_unique<Weapon>(Axe, 0));
        goblin->inventory.push_back(std::make_unique<Consumable>(PotionOfExtraHealing));
        // The axe is both carried and held, so disintegration must clear the slot as well as the
        // inventory.
        goblin->equipped[HELD_SLOT] = goblin->inventory[0].get();
        DamageTask(arena.s.player, goblin, damageKind, 999).run(nullptr);
        const bool disintegrated = damageKind == DamageKind::Disintegration;
        EXPECT_EQ(goblin->inventory.empty(), disintegrated);
        EXPECT_EQ(goblin->equipped[HELD_SLOT] == nullptr, disintegrated);
        // Deleting the dead goblin drops what it still carries onto its cell at column 2; after
        // disintegration nothing is left to drop.
        delete goblin; // as the sweep does
        EXPECT_EQ(arena.s.dungeon->cellAt(2, 0)->items.size(), disintegrated ? 0U : 2U);
    }
}

TEST_F(CombatTest, PoisonDoesNotAddUp) {
    struct Case {
        int current;
        int turns;
        int after;
    };
    // A new dose only raises the remaining turns to its own length: 15 then 10 stays 15, while 5
    // then 12 becomes 12.
    for (const Case c : {Case{15, 10, 15}, Case{5, 12, 12}, Case{0, 10, 10}}) {
        Arena arena(true, true);
        arena.goblin->poisonTurns = c.current;
        PoisonTask(nullptr, arena.goblin, c.turns).run(nullptr);
        EXPECT_EQ(arena.goblin->poisonTurns, c.after) << c.current << " then " << c.turns;
    }
}

TEST_F(CombatTest, PlayersHarmProvokes) {
    enum Deed { Miss, Damage, Poison };
    // Whether the player misses, damages or poisons, a waiting goblin turns provoked and targets
    // the player's square.
    for (const Deed deed : {Miss, Damage, Poison}) {
        Scenario s({"#@g#"});
        s.revealAll();
        Creature* goblin = s.addMonster(GOBLIN_KIND, 'g');
        setHitPoints(*goblin, 30, 30);
        goblin->controller.mode = ControllerMode::Waiting;
        switch (deed) {
        case Miss:
            (void)seedGiving({drawOf(100, 99)});
            attack(*s.player, *goblin);
            break;
        case Damage:
            DamageTask(s.player, goblin, DamageKind::Ordinary, 1).run(nullptr);
            break;
        case Poison:
            PoisonTask(s.player, goblin, 10).run(nullptr);
            break;
        }
        EXPECT_EQ(goblin->controller.mode, ControllerMode::Provoked) << "deed " << deed;
        EXPECT_TRUE(goblin->controller.hasTarget);
        // The only open square around it is the player's.
        EXPECT_EQ(goblin->controller.targetX, 1);
        EXPECT_EQ(goblin->controller.targetY, 0);
        // Clears whatever tasks the deed left, since none are played out here.
        resetTaskStack();
    }
}

} // namespace
