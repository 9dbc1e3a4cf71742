/*
 * Tests the global task stack. pushTask puts a copy of a task on the stack, and runTopTask takes
 * the top task off and runs it with a key, so whatever it pushes sits above what was below it.
 * drawTopTask draws only the top task. Tasks note their runs and draws in a shared list, so tests
 * can check the order.
 */
#include "core/task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/run_record.h"

namespace {

// What the tasks did, in order.
std::vector<std::string> happenings;
// Whether the top of the stack was the running object itself when its run ended.
bool topWasTheRunningTask = false;

// A task that notes its name when it runs or draws, then pushes the tasks
// it was given (in that order), itself again if asked, and fails if asked.
class NamedTask : public TaskOf<NamedTask> {
public:
    explicit NamedTask(std::string name, std::vector<std::string> pushes = {})
        : name_(std::move(name)), pushes_(std::move(pushes)) {}

    // Notes the run, pushes the given names in order so the last one ends on top, pushes a copy of
    // itself if asked, then throws if asked.
    void run(const KeyEvent*) override {
        happenings.push_back("run " + name_);
        for (const std::string& name : pushes_) {
            pushTask(NamedTask(name));
        }
        if (pushesItself) {
            pushTask(*this);
        }
        topWasTheRunningTask = topTask() == this;
        if (fails) {
            throw std::runtime_error(name_ + " failed");
        }
    }
    // The method is const, but it writes to the global list, not to the task.
    void draw() const override { happenings.push_back("draw " + name_); }

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::vector<std::string>& pushes() const { return pushes_; }

    bool pushesItself = false;
    bool fails = false;

private:
    std::string name_;
    std::vector<std::string> pushes_;
};

const NamedTask& top() {
    return dynamic_cast<const NamedTask&>(*topTask());
}

class TaskStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The run record is reset before and after each test, so no test sees what another left.
        runRecord() = RunRecord{};
        happenings.clear();
        topWasTheRunningTask = false;
    }
    void TearDown() override { runRecord() = RunRecord{}; }

    static void runAll() {
        const KeyEvent key;
        // Runs until the stack is empty, which ends because these tasks push only a finite number
        // of tasks.
        while (taskCount() > 0) {
            runTopTask(&key);
        }
    }
};

TEST_F(TaskStackTest, TheLastPushedRunsFirst) {
    pushTask(NamedTask("A"));
    pushTask(NamedTask("B"));
    pushTask(NamedTask("C"));
    EXPECT_EQ(taskCount(), 3);
    runAll();
    EXPECT_EQ(happenings, (std::vector<std::string>{"run C", "run B", "run A"}));
}

TEST_F(TaskStackTest, WhatATaskPushesRunsBeforeWhatWasBelowIt) {
    pushTask(NamedTask("under"));
    pushTask(NamedTask("P", {"X", "Y"}));
    runAll();
    // P pushes X and then Y, so Y is on top and runs before X; under runs last.
    EXPECT_EQ(happenings, (std::vector<std::string>{"run P", "run Y", "run X", "run under"}));
}

TEST_F(TaskStackTest, ATaskThatPushesItselfComesBackAsAnotherObjectWithTheSameFields) {
    NamedTask again("again", {"first"});
    again.pushesItself = true;
    again.waitsForInput = true;
    pushTask(again);
    const KeyEvent key;
    runTopTask(&key);
    ASSERT_EQ(taskCount(), 2);
    // The top after the run is a new copy, never the running object, yet it has the same name,
    // pushes, flags and waitsForInput.
    EXPECT_FALSE(topWasTheRunningTask);
    EXPECT_NE(topTask(), &again);
    EXPECT_EQ(top().name(), "again");
    EXPECT_EQ(top().pushes(), std::vector<std::string>{"first"});
    EXPECT_TRUE(top().pushesItself);
    EXPECT_TRUE(topWaitsForInput());
}

TEST_F(TaskStackTest, PushingOneObjectTwicePutsTwoIndependentCopiesOnTheStack) {
    const NamedTask once("twice");
    pushTask(once);
    pushTask(once);
    ASSERT_EQ(taskCount(), 2);
    // taskAt(0) is the bottom of the stack; each push made its own copy, separate from once.
    EXPECT_NE(taskAt(0), taskAt(1));
    EXPECT_NE(taskAt(0), &once);
    EXPECT_NE(taskAt(1), &once);
}

TEST_F(TaskStackTest, AFailingTaskIsGoneAndWhatItPushedStays) {
    pushTask(NamedTask("under"));
    NamedTask failing("failing", {"X"});
    failing.fails = true;
    pushTask(failing);
    const KeyEvent key;
    // The exception leaves runTopTask, yet the failing task is gone and the X it pushed stays
    // above under.
    EXPECT_THROW(runTopTask(&key), std::runtime_error);
    ASSERT_EQ(taskCount(), 2);
    EXPECT_EQ(top().name(), "X");
    EXPECT_EQ(dynamic_cast<const NamedTask&>(*taskAt(0)).name(), "under");
}

TEST_F(TaskStackTest, OnlyTheTopTaskDrawsAndAnEmptyStackDrawsNothing) {
    // Drawing an empty stack is allowed and does nothing.
    drawTopTask();
    EXPECT_EQ(taskCount(), 0);
    EXPECT_TRUE(happenings.empty());
    pushTask(NamedTask("below"));
    pushTask(NamedTask("top"));
    drawTopTask();
    EXPECT_EQ(happenings, std::vector<std::string>{"draw top"});
}

} // namespace
