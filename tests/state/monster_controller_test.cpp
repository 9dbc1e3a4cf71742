/*
 * Tests for MonsterController: what initialisation takes from the kind and the home square, which
 * square provoke() targets, how many random draws it uses, and which modes it moves to. Each test
 * reseeds the generator before acting. It then compares the next randomBelow(1000000) with
 * numberAfterDraws from the same seed, which shows how many draws the code under test used. The
 * fixture builds a 5x5 room with the goblin between the hobgoblin and the player.
 */
#include "state/monster_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "core/message_log.h"
#include "core/random.h"
#include "core/task.h"
#include "game/process_records.h"
#include "rules/combat.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "support/scenario.h"

namespace {

// The number the generator gives after `draws` more draws from seed.
[[nodiscard]] int numberAfterDraws(unsigned seed, int draws) {
    // Reseeding restarts the sequence. The final large draw marks the position, so it matches only
    // if the code under test used exactly `draws` draws after the same seed.
    seedRandom(seed);
    for (int i = 0; i < draws; ++i) {
        (void)randomBelow(2);
    }
    return randomBelow(1000000);
}

// Made before the scenario, which then starts from a fresh run record.
struct FreshRecord {
    // This runs when the fixture's `fresh` member is built. That is before `s`, because members
    // are built in declaration order.
    FreshRecord() { resetGlobalsForTest(); }
};

class ProvokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // What building the scenario queued and drew is not the tests' business.
        resetTaskStack();
        resetMessageLog();
        // A fixed seed makes the two addMonster calls repeatable across runs.
        seedRandom(1);
        goblin = s.addMonster(GOBLIN_KIND, 'g');
        hobgoblin = s.addMonster(HOBGOBLIN_KIND, 'h');
    }
    void TearDown() override { resetProcessRecords(); }

    // This must stay declared above `s`, or the scenario would be built before the run record is
    // reset.
    FreshRecord fresh;
    // Around the goblin, clockwise from north: the hobgoblin (its own side),
    // two open squares, rock, the player, an open square, rock, an open square.
    Scenario s{{"#####", //
                "#.h.#", //
                "##g.#", //
                "#.@##", //
                "#####"}};
    // These point into the scenario, which owns the creatures.
    Creature* goblin = nullptr;
    Creature* hobgoblin = nullptr;
};

// The bear takes (3, 1) as its home, and its behaviour and warning come from the kind. It has no
// mode or target until something provokes it.
TEST_F(ProvokeTest, InitialiseTakesHomeAndTheKindsWays) {
    Creature* bear = s.addMonsterAt(BEAR_KIND, 3, 1);
    const MonsterController& controller = bear->controller;
    EXPECT_EQ(controller.owner, bear);
    EXPECT_EQ(controller.behaviour, Behaviour::Guardian);
    EXPECT_EQ(controller.warning, GuardianWarning::Growl);
    EXPECT_EQ(controller.homeX, 3);
    EXPECT_EQ(controller.homeY, 1);
    EXPECT_EQ(controller.mode, ControllerMode::Unset);
    EXPECT_FALSE(controller.hasTarget);
    EXPECT_FALSE(controller.warned);
}

// One draw per candidate square, randomBelow(k) for the k-th; the last
// candidate to draw 0 becomes the target.
TEST_F(ProvokeTest, LashesOutAtARandomOpenSquareAround) {
    // These are the goblin's open neighbours, clockwise from north-east. The player's square (2,
    // 3) counts, while the hobgoblin's square and rock do not. For example, if the draws for k =
    // 2..5 are all nonzero, the first candidate (3, 1) is kept; randomBelow(1) is always 0.
    const std::vector<std::pair<int, int>> candidates{{3, 1}, {3, 2}, {2, 3}, {1, 3}, {1, 1}};
    std::set<std::pair<int, int>> chosen;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        seedRandom(seed);
        size_t expected = 0;
        for (size_t k = 1; k <= candidates.size(); ++k) {
            if (randomBelow(static_cast<unsigned>(k)) == 0) {
                expected = k - 1;
            }
        }
        const int next = randomBelow(1000000);

        // A target that is already held is kept without drawing (see AFreshTargetIsKept), so it is
        // cleared to force a new pick.
        goblin->controller.hasTarget = false;
        seedRandom(seed);
        goblin->controller.provoke(s.player);
        // This confirms provoke() used exactly the five candidate draws, no more and no fewer.
        EXPECT_EQ(randomBelow(1000000), next) << "seed " << seed;
        ASSERT_TRUE(goblin->controller.hasTarget);
        const std::pair<int, int> target{goblin->controller.targetX, goblin->controller.targetY};
        EXPECT_EQ(target, candidates[expected]) << "seed " << seed;
        chosen.insert(target);
    }
    // Across 30 seeds at least four of the five squares get picked, so the choice really varies.
    EXPECT_GE(chosen.size(), 4U);
}

TEST_F(ProvokeTest, AFreshTargetIsKept) {
    goblin->controller.hasTarget = true;
    goblin->controller.targetX = 7;
    goblin->controller.targetY = 9;
    // With zero draws this is simply the first value after seeding 5. Matching it proves that
    // keeping the target drew nothing.
    const int next = numberAfterDraws(5, 0);
    seedRandom(5);
    goblin->controller.provoke(s.player);
    EXPECT_EQ(randomBelow(1000000), next);
    EXPECT_EQ(goblin->controller.targetX, 7);
    EXPECT_EQ(goblin->controller.targetY, 9);
    EXPECT_EQ(goblin->controller.mode, ControllerMode::Provoked);
}

// Only Hunting is left alone. Every other mode, including Provoked itself, ends as Provoked.
TEST_F(ProvokeTest, EveryModeButHuntingBecomesProvoked) {
    struct Case {
        ControllerMode before;
        ControllerMode after;
    };
    const Case cases[] = {{ControllerMode::Unset, ControllerMode::Provoked},
                          {ControllerMode::Waiting, ControllerMode::Provoked},
                          {ControllerMode::Warning, ControllerMode::Provoked},
                          {ControllerMode::Travelling, ControllerMode::Provoked},
                          {ControllerMode::Hunting, ControllerMode::Hunting},
                          {ControllerMode::Provoked, ControllerMode::Provoked}};
    for (const Case& c : cases) {
        goblin->controller.mode = c.before;
        goblin->controller.provoke(s.player);
        EXPECT_EQ(goblin->controller.mode, c.after) << "mode " << static_cast<int>(c.before);
    }
}

// A non-player attacker changes nothing and draws nothing, so the mode stays Waiting and no target
// is set.
TEST_F(ProvokeTest, OnlyThePlayerProvokes) {
    goblin->controller.mode = ControllerMode::Waiting;
    const int next = numberAfterDraws(3, 0);
    seedRandom(3);
    goblin->controller.provoke(hobgoblin);
    EXPECT_EQ(randomBelow(1000000), next);
    EXPECT_EQ(goblin->controller.mode, ControllerMode::Waiting);
    EXPECT_FALSE(goblin->controller.hasTarget);
}

// His own fire bolt: his controller is provoked like any other, and it has
// three candidates (the goblin and two open squares).
TEST_F(ProvokeTest, ThePlayerBurningHimselfProvokesHisOwnController) {
    // 50 hit points let the player survive both 5-point burns.
    s.player->hitPoints = 50;
    const int afterThree = numberAfterDraws(11, 3);
    seedRandom(11);
    DamageTask(s.player, s.player, DamageKind::Fire, 5).run(nullptr);
    EXPECT_EQ(randomBelow(1000000), afterThree);
    EXPECT_EQ(s.player->controller.mode, ControllerMode::Provoked);
    EXPECT_TRUE(s.player->controller.hasTarget);

    // The second burn finds the first burn's target still held, so provoke() draws nothing.
    const int afterNone = numberAfterDraws(11, 0);
    seedRandom(11);
    DamageTask(s.player, s.player, DamageKind::Fire, 5).run(nullptr);
    EXPECT_EQ(randomBelow(1000000), afterNone);
    // This clears whatever the two damage tasks left on the stack.
    resetTaskStack();
}

} // namespace
