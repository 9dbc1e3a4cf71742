/*
 * Steps the shared task stack for tests, keeping the last key in a file-level variable because
 * runTopTask is handed a pointer to it even for tasks that do not wait.
 */
#include "support/task_driver.h"

namespace {

// The last key stays around for non-waiting tasks, as in the game.
KeyEvent lastKey;

} // namespace

void runUntilInput() {
    while (taskCount() > 0 && !topWaitsForInput()) {
        runTopTask(&lastKey);
    }
}

void pressKey(const KeyEvent& key) {
    runUntilInput();
    // Checked after runUntilInput, because the pending tasks may have emptied the stack; then the
    // key is dropped.
    if (taskCount() == 0) {
        return;
    }
    lastKey = key;
    runTopTask(&lastKey);
    runUntilInput();
}

KeyEvent characterKey(char character) {
    return KeyEvent{character, character};
}

KeyEvent codeKey(int keyCode) {
    return KeyEvent{0, keyCode};
}

std::string keysText(const std::vector<KeyEvent>& keys) {
    std::string text;
    for (const KeyEvent& key : keys) {
        text += "(" + std::to_string(static_cast<int>(key.character)) + "," +
                std::to_string(key.keyCode) + ")";
    }
    return text;
}
