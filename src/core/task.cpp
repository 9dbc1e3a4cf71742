/*
 * Implements the task stack on the TaskStack held in the process-wide run record, which every free
 * function reaches through taskStack. Copying a stack clones each task bottom first. Running the
 * top task first moves it off the stack, and only then runs it.
 */
#include "core/task.h"

#include "core/run_record.h"

namespace {

std::vector<std::unique_ptr<Task>>& taskStack() {
    return runRecord().tasks.tasks;
}

} // namespace

TaskStack::TaskStack(const TaskStack& other) {
    tasks.reserve(other.tasks.size());
    for (const std::unique_ptr<Task>& task : other.tasks) {
        tasks.push_back(task->clone());
    }
}

TaskStack& TaskStack::operator=(const TaskStack& other) {
    if (this != &other) {
        // The copy is made first and then moved in, so a clone that throws leaves *this as it was.
        TaskStack copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void TaskStack::relocate(const Relocation& moved) {
    for (const std::unique_ptr<Task>& task : tasks) {
        task->relocate(moved);
    }
}

void pushTask(const Task& task) {
    std::unique_ptr<Task> copy = task.clone();
    taskStack().push_back(std::move(copy));
}

int taskCount() {
    return static_cast<int>(taskStack().size());
}

bool topWaitsForInput() {
    return taskStack().back()->waitsForInput;
}

void runTopTask(const KeyEvent* key) {
    // The task lives in this local while it runs and is deleted on return, after anything it
    // pushed is already on the stack.
    std::unique_ptr<Task> task = std::move(taskStack().back());
    taskStack().pop_back();
    task->run(key);
}

void drawTopTask() {
    if (!taskStack().empty()) {
        taskStack().back()->draw();
    }
}

const Task* topTask() {
    return taskStack().empty() ? nullptr : taskStack().back().get();
}

void resetTaskStack() {
    taskStack().clear();
}

const Task* taskAt(int index) {
    return index >= 0 && index < taskCount() ? taskStack()[static_cast<size_t>(index)].get()
                                             : nullptr;
}
