#include "core/task.h"

#include <vector>

namespace {

std::vector<std::unique_ptr<Task>>& taskStack() {
    static std::vector<std::unique_ptr<Task>> stack;
    return stack;
}

} // namespace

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
