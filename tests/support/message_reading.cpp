/*
 * Collects messages into a local list while it runs the stack and presses SPACE until no task
 * remains, then removes the observer.
 */
#include "support/message_reading.h"

#include "core/task.h"
#include "support/task_driver.h"
#include "core/message_log.h"

std::vector<std::string> readMessages() {
    std::vector<std::string> seen;
    setMessageObserver([&seen](const std::string& text) { seen.push_back(text); });
    runUntilInput();
    while (taskCount() > 0) {
        pressKey(characterKey(' '));
    }
    // The observer holds `seen` by reference, so it has to be removed before `seen` goes out of
    // scope.
    setMessageObserver(nullptr);
    return seen;
}
