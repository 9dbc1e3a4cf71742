/*
 * Tests the tasks that carry a turn on past the player's move. MonsterTurnsTask walks the creature
 * list, and each monster that acts is followed by its CreatureUpkeepTask and then a SweepDeadTask.
 * Other tests cover sweeping the dead, upkeep, spawning, building a new level and the end screen.
 * Every test pushes a task onto the shared task stack with pushTask, then drives it with
 * runTopTask and inspects it through topTask and taskCount. The outcome is read back from the
 * Scenario's dungeon and creatures.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/message_log.h"
#include "core/task.h"
#include "game/turn_tasks.h"
#include "level/level_generator.h"
#include "rules/effect_tasks.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/item.h"
#include "support/scenario.h"
#include "support/task_driver.h"

namespace {

// The player shut away on the left, two monsters in a room of their own, so
// that the monsters' turns have nobody to hunt.
const std::vector<std::string> TWO_ROOMS = {
    "##########", //
    "#@.#.A..B#", //
    "##########", //
};

class TurnTasksTest : public GameTest {
protected:
    // Runs the stack dry, one task at a time, and notes every upkeep (by the
    // creature's mark) and every sweep ("+") in the order they run.
    [[nodiscard]] static std::string
    runAndTrace(const std::vector<std::pair<const Creature*, char>>& marks) {
        std::string trace;
        while (taskCount() > 0) {
            const Task* top = topTask();
            if (const auto* upkeep = dynamic_cast<const CreatureUpkeepTask*>(top)) {
                // '?' marks an upkeep for a creature missing from marks. The loop keeps the last
                // matching mark, so a duplicate creature takes its later mark.
                char mark = '?';
                for (const auto& [creature, creatureMark] : marks) {
                    mark = creature == upkeep->creature ? creatureMark : mark;
                }
                trace += mark;
            } else if (dynamic_cast<const SweepDeadTask*>(top) != nullptr) {
                trace += '+';
            }
            // Each task is run with a space key, so any that waits for input is answered and the
            // loop keeps draining until the stack is empty.
            const KeyEvent space{' ', ' '};
            runTopTask(&space);
        }
        return trace;
    }
};

TEST_F(TurnTasksTest, WithOnlyThePlayerTheMonstersPartEndsAtOnce) {
    Scenario scenario({"#@#"});
    // The player has already acted and the map holds no monsters, so nobody is left to take a
    // turn.
    scenario.player->hasActed = true;
    pushTask(MonsterTurnsTask(&scenario.dungeon->creatures));
    runTopTask(nullptr);
    // One run finds nobody to act and leaves the stack empty without pushing an upkeep or a sweep.
    EXPECT_EQ(taskCount(), 0);
}

// Each monster acts, then has its upkeep, then the dead are swept; one killed
// earlier in the turn is swept before its turn comes and never acts.
TEST_F(TurnTasksTest, EachMonsterActsThenHasItsUpkeepThenTheDeadAreSwept) {
    struct Case {
        const char* what;
        bool bKilledEarlier;
        const char* trace;
        size_t creaturesLeft;
    };
    // With both monsters alive the trace is A's upkeep, a sweep, B's upkeep and a sweep. With B at
    // zero hit points, the sweep after A's turn removes B before its turn comes, leaving only
    // "A+". creaturesLeft includes the player: 3 with both monsters, 2 once B is swept.
    const Case cases[] = {
        {"both alive", false, "A+B+", 3},
        {"B killed earlier in the turn", true, "A+", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from reset globals and a fresh Scenario rather than from what the
        // previous case left behind.
        resetGlobalsForTest();
        Scenario scenario(TWO_ROOMS);
        Creature* a = scenario.addMonster(GOBLIN_KIND, 'A');
        Creature* b = scenario.addMonster(SNAKE_KIND, 'B');
        scenario.player->hasActed = true;
        a->hasActed = false;
        b->hasActed = false;
        if (c.bKilledEarlier) {
            // Zero hit points is enough for the sweep to take B, as negative hit points are for
            // the player in the sweep test below.
            b->hitPoints = 0;
        }

        pushTask(MonsterTurnsTask(&scenario.dungeon->creatures));
        EXPECT_EQ(runAndTrace({{a, 'A'}, {b, 'B'}}), c.trace);
        EXPECT_TRUE(a->hasActed);
        if (c.bKilledEarlier) {
            // The sweep clears the swept monster's map cell as well as removing it from the
            // creature list.
            const Square bSquare = scenario.at('B');
            EXPECT_EQ(scenario.dungeon->cellAtUnchecked(bSquare.x, bSquare.y).creature, nullptr);
        } else {
            EXPECT_TRUE(b->hasActed);
        }
        EXPECT_EQ(scenario.dungeon->creatures.size(), c.creaturesLeft);
    }
}

TEST_F(TurnTasksTest, SweepRemovesTheDeadPlayerAndLeavesTheLiving) {
    Scenario scenario(TWO_ROOMS);
    Creature* a = scenario.addMonster(GOBLIN_KIND, 'A');
    // Negative hit points count as dead too.
    scenario.player->hitPoints = -3;
    pushTask(SweepDeadTask(&scenario.dungeon->creatures));
    runTopTask(nullptr);
    EXPECT_EQ(scenario.dungeon->player, nullptr);
    EXPECT_EQ(scenario.dungeon->cellAtUnchecked(1, 1).creature, nullptr);
    ASSERT_EQ(scenario.dungeon->creatures.size(), 1U);
    EXPECT_EQ(scenario.dungeon->creatures.front().get(), a);
    // Besides removing the player from the list and the map, the sweep leaves items on the cell
    // where the player stood.
    EXPECT_FALSE(scenario.dungeon->cellAtUnchecked(1, 1).items.empty())
        << "his kit falls where he stood";
}

TEST_F(TurnTasksTest, UpkeepRunsAndMarksTheCreatureAsHavingActed) {
    Scenario scenario({"#@#"});
    scenario.player->hasActed = false;
    // Upkeep adds one to decline each run, so the value is taken before the task runs to compare
    // against.
    const int decline = scenario.player->decline;
    pushTask(CreatureUpkeepTask(scenario.player));
    runTopTask(nullptr);
    EXPECT_TRUE(scenario.player->hasActed);
    EXPECT_EQ(scenario.player->decline, decline + 1);
}

TEST_F(TurnTasksTest, ASpawnedCreatureWaitsForTheNextTurn) {
    Scenario scenario(TWO_ROOMS);
    scenario.player->hasActed = true;
    const Square where = scenario.at('B');
    // No monsters were added here, so the cell marked B in TWO_ROOMS is free for the spider.
    pushTask(SpawnCreatureTask(scenario.dungeon.get(), where.x, where.y, GIANT_SPIDER_KIND, false));
    runTopTask(nullptr);
    const Creature* spider = scenario.dungeon->cellAtUnchecked(where.x, where.y).creature;
    ASSERT_NE(spider, nullptr);
    EXPECT_EQ(spider->kind, GIANT_SPIDER_KIND);
    // Spawning appends the new creature to the end of the creature list.
    EXPECT_EQ(scenario.dungeon->creatures.back().get(), spider);

    pushTask(MonsterTurnsTask(&scenario.dungeon->creatures));
    // The player has acted and the new spider gets no turn this time round, so the monsters' part
    // pushes nothing.
    runTopTask(nullptr);
    EXPECT_EQ(taskCount(), 0) << "nobody left to act this turn";
}

TEST_F(TurnTasksTest, NewLevelBuildsItsThemeAndAnnouncesIt) {
    Scenario scenario({"#@#"});
    scenario.dungeon->depth = 2;
    pushTask(NewLevelTask(scenario.dungeon.get(), 1));
    runTopTask(nullptr);

    const Dungeon& dungeon = *scenario.dungeon;
    EXPECT_EQ(dungeon.themeIndex, 1);
    EXPECT_TRUE(scenario.player->onMap());
    EXPECT_EQ(scenario.player->x, dungeon.arrivalX);
    EXPECT_EQ(scenario.player->y, dungeon.arrivalY);
    // Building the level leaves one task on the stack, the arrival message, which has not run yet.
    ASSERT_EQ(taskCount(), 1);
    EXPECT_NE(dynamic_cast<const ArrivalMessageTask*>(topTask()), nullptr);

    // Running until input shows that message, which puts the theme's arrival text in the log.
    runUntilInput();
    EXPECT_EQ(messageLog().current, LEVEL_THEMES[1].arrivalMessage);
}

TEST_F(TurnTasksTest, TheEndStaysOnTopAndDrawsItsBar) {
    Scenario scenario({"#@#"});
    pushTask(TheEndTask(scenario.dungeon.get()));
    // TheEndTask waits for input from the moment it is pushed.
    ASSERT_TRUE(topWaitsForInput());
    const Task* before = topTask();
    const KeyEvent key{'x', 'x'};
    // A key doesn't end it. The task is replaced by another TheEndTask, so the count stays 1 while
    // the top pointer changes.
    runTopTask(&key);
    ASSERT_EQ(taskCount(), 1);
    EXPECT_NE(dynamic_cast<const TheEndTask*>(topTask()), nullptr);
    EXPECT_NE(topTask(), before);

    drawTopTask();
    // The top row reads "THE END" followed by 49 spaces, 56 characters in all. The colour check
    // below covers every console column.
    EXPECT_EQ(consoleRowText(0), "THE END" + std::string(49, ' '));
    for (int column = 0; column < CONSOLE_COLUMNS; ++column) {
        ASSERT_EQ(consoleCell(column, 0).colours, (ColourPair{255, 255, 192, 0, 128, 0}));
    }
}

} // namespace
