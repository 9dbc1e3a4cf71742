/*
 * Checks that resetProcessRecords clears what a finished game leaves in the process: queued tasks,
 * the message log and its shown flag, the message observer and the creature serial counter.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/message_log.h"
#include "core/task.h"
#include "game/process_records.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/dungeon.h"

namespace {

TEST(ProcessRecords, ResetLeavesNothingOfTheLastGame) {
    {
        Dungeon dungeon;
        const std::unique_ptr<Creature> goblin(
            new Creature(&dungeon, nullptr, 0, 0, GOBLIN_KIND, false));
        // A creature built before the reset moves the serial counter on. The later expectation of
        // 1 therefore shows that the reset restarted the counter.
        ASSERT_GT(goblin->creationSerial, 0u);
    }
    postMessage("left over");
    // This observer fails the test if any message reaches it after the reset. The post and run
    // that follow would call it had the reset kept it.
    setMessageObserver([](const std::string&) { FAIL() << "the observer outlived the reset"; });

    resetProcessRecords();

    EXPECT_EQ(taskCount(), 0);
    EXPECT_TRUE(messageLog().history.empty());
    EXPECT_FALSE(messageLog().shown);
    Dungeon dungeon;
    const std::unique_ptr<Creature> first(
        new Creature(&dungeon, nullptr, 0, 0, GOBLIN_KIND, false));
    EXPECT_EQ(first->creationSerial, 1u);
    postMessage("a new game");
    runTopTask(nullptr);
    EXPECT_EQ(messageLog().current, "a new game");
    // Resets again so the task, message and creature this test made don't reach later tests.
    resetProcessRecords();
}

} // namespace
