#pragma once
// The task stack: every screen, prompt, message and step of a turn is a Task.
// The last task pushed runs first; a task is taken off before it runs, so it
// can put itself back or push what should happen next.

#include <memory>
#include <vector>

#include "core/key_event.h"

class Relocation;

class Task {
public:
    virtual ~Task() = default;
    [[nodiscard]] virtual std::unique_ptr<Task> clone() const = 0;
    // Tasks that do not wait for input get the last key; they must not use it.
    virtual void run(const KeyEvent* key) = 0;
    // Draws the task's own screen or prompt over the frame; most draw nothing.
    virtual void draw() const {}
    // Points the task at the copy of the world it was cloned along with;
    // a task that points at nothing has nothing to move.
    virtual void relocate(const Relocation& /*moved*/) {}

    bool waitsForInput = false;

protected:
    Task() = default;
    Task(const Task&) = default;
    Task& operator=(const Task&) = default;
};

// Gives a concrete task its clone: a copy through its copy constructor.
template <class Derived> class TaskOf : public Task {
public:
    [[nodiscard]] std::unique_ptr<Task> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// The stack as a value: a copy clones every task, bottom first. One lives in
// the run record (core/run_record.h); the functions below work on that one.
class TaskStack {
public:
    TaskStack() = default;
    TaskStack(const TaskStack& other);
    TaskStack& operator=(const TaskStack& other);
    TaskStack(TaskStack&&) noexcept = default;
    TaskStack& operator=(TaskStack&&) noexcept = default;
    ~TaskStack() = default;

    // Relocates every task.
    void relocate(const Relocation& moved);

    // Bottom first.
    std::vector<std::unique_ptr<Task>> tasks;
};

// Pushes a clone of task; the argument is left untouched.
void pushTask(const Task& task);
[[nodiscard]] int taskCount();
// Only meaningful while taskCount() > 0.
[[nodiscard]] bool topWaitsForInput();
// Takes the top task off, runs it with key, then deletes it.
void runTopTask(const KeyEvent* key);
void drawTopTask();
// The top task, or null; for tests and tools that inspect the stack.
[[nodiscard]] const Task* topTask();
// Empties the stack without running anything (tests, a new run of a tool).
void resetTaskStack();

// The task at index (0 is the bottom), or null outside the stack; for checks
// that look at what is queued without running it.
[[nodiscard]] const Task* taskAt(int index);
