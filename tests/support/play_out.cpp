/*
 * Runs the queued tasks and answers each SPACE prompt. Every shown message is kept and also passed
 * to an optional callback. If a task other than a SPACE prompt waits for a key, the test gets a
 * failure and the loop stops. peekDraws previews the draws that will follow a seed.
 */
#include "support/play_out.h"

#include <gtest/gtest.h>

#include "core/message_log.h"
#include "core/random.h"
#include "core/task.h"
#include "support/task_driver.h"

std::vector<std::string> playOut() {
    return playOut([](const std::string&) {});
}

std::vector<std::string> playOut(const std::function<void(const std::string&)>& onMessage) {
    std::vector<std::string> shown;
    setMessageObserver([&shown, &onMessage](const std::string& text) {
        shown.push_back(text);
        onMessage(text);
    });
    runUntilInput();
    while (taskCount() > 0) {
        if (!spacePromptWaiting()) {
            ADD_FAILURE() << "a task other than a SPACE prompt waits for a key";
            break;
        }
        pressKey(characterKey(' '));
    }
    // The observer holds locals by reference, so it is removed before they go out of scope.
    setMessageObserver(nullptr);
    return shown;
}

bool spacePromptWaiting() {
    return taskCount() > 0 && dynamic_cast<const SpacePromptTask*>(topTask()) != nullptr;
}

std::vector<int> peekDraws(unsigned seed, std::initializer_list<unsigned> ns) {
    seedRandom(seed);
    std::vector<int> draws;
    for (const unsigned n : ns) {
        draws.push_back(randomBelow(n));
    }
    // Reseeding means the code under test draws exactly the numbers just returned, in the same
    // order.
    seedRandom(seed);
    return draws;
}
