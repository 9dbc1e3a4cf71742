/*
 * Backs KitTest. restart() tears down the previous scenario, resets the task stack, globals and
 * message log, and clears the collected messages. It then installs an observer that appends every
 * shown message to `messages`, and only then builds the new scenario. Because of that order,
 * messages produced while the scenario is built are also kept.
 */
#include "support/kit_fixture.h"

#include "core/message_log.h"
#include "game/process_records.h"
#include "support/task_driver.h"

const std::vector<std::string> KIT_ROOM{"#####", "#.@.#", "#####"};

bool backAtPrompt() {
    // This is true only when the stack holds exactly one task and that task is a CommandPrompt.
    return taskCount() == 1 && dynamic_cast<const CommandPrompt*>(topTask()) != nullptr;
}

void KitTest::TearDown() {
    scenario.reset();
    resetProcessRecords();
}

void KitTest::restart(const std::vector<std::string>& rows) {
    resetTaskStack();
    scenario.reset();
    resetGlobalsForTest();
    resetMessageLog();
    messages.clear();
    setMessageObserver([this](const std::string& text) { messages.push_back(text); });
    scenario = std::make_unique<Scenario>(rows);
    player = scenario->player;
    ASSERT_NE(player, nullptr);
}

void KitTest::acknowledge() {
    runUntilInput();
    // SPACE is pressed for as long as a SpacePromptTask is on top. Any other task on top ends the
    // loop.
    while (dynamic_cast<const SpacePromptTask*>(topTask()) != nullptr) {
        pressKey(characterKey(' '));
    }
}
