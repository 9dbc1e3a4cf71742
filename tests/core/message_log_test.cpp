/*
 * Tests the message line, which is driven through the shared task stack and console: runUntilInput
 * runs tasks until one waits for a key, and pressKey hands the top task a key. When a second
 * message is queued, a SpacePromptTask holds the first on screen and ignores every key but SPACE.
 * An observer sees every message, while the history keeps only the last HISTORY_LIMIT. A
 * MessageFlushTask run just before the command asks for SPACE only when a message must be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console.h"
#include "core/message_log.h"
#include "core/task.h"
#include "support/console_rows.h"
#include "support/scenario.h"
#include "support/task_driver.h"

namespace {

// Stands in for the player's command: waits for a key and clears the message
// line as the real one does when it accepts a key.
class CommandStub : public TaskOf<CommandStub> {
public:
    // Waiting for input makes runUntilInput stop at this task, so the test presses the key that
    // runs it.
    explicit CommandStub(int* runs) : runs_(runs) { waitsForInput = true; }
    void run(const KeyEvent*) override {
        clearMessage();
        ++*runs_;
    }

private:
    // Copies of the task carry the same pointer, so every copy counts into the test's own int,
    // which must outlive the stack.
    int* runs_;
};

// dynamic_cast of a null pointer yields null, so an empty stack reads as no prompt.
[[nodiscard]] bool promptWaiting() {
    return dynamic_cast<const SpacePromptTask*>(topTask()) != nullptr;
}

class MessageLogTest : public GameTest {};

TEST_F(MessageLogTest, SecondMessageWaitsBehindSpace) {
    EXPECT_FALSE(drawMessage());
    // With nothing posted, drawMessage reports nothing drawn, and row 0 stays all blanks, 56 of
    // them, the full row width.
    EXPECT_EQ(consoleRowText(0), std::string(56, ' '));

    // Posted in reverse, so the hit reads first.
    postMessage("The goblin dies.");
    postMessage("You hit the goblin [5].");
    runUntilInput();

    ASSERT_TRUE(promptWaiting());
    EXPECT_EQ(messageLog().current, "You hit the goblin [5].");
    EXPECT_TRUE(drawMessage());
    // The 23-character message fills columns 0 to 22, column 23 is a blank, and "SPACE" fills
    // columns 24 to 28, so cells 22, 24 and 29 test the message, the prompt and the padding after
    // it.
    EXPECT_EQ(consoleRowText(0), paddedRow("You hit the goblin [5]. SPACE"));
    EXPECT_EQ(consoleCell(22, 0).colours, MESSAGE_COLOURS);
    EXPECT_EQ(consoleCell(24, 0).colours, PROMPT_COLOURS);
    EXPECT_EQ(consoleCell(29, 0).colours, MESSAGE_COLOURS);

    // None of these keys, Enter and escape among them, may dismiss the prompt.
    const KeyEvent ignored[] = {characterKey('x'), characterKey('5'), characterKey('\r'),
                                codeKey(27),       codeKey(273),      codeKey(282)};
    for (const KeyEvent& key : ignored) {
        pressKey(key);
        EXPECT_TRUE(promptWaiting()) << "key code " << key.keyCode;
        // Each ignored key leaves the stack, the shown message and the more flag exactly as they
        // were.
        EXPECT_EQ(taskCount(), 2);
        EXPECT_EQ(messageLog().current, "You hit the goblin [5].");
        EXPECT_TRUE(messageLog().more);
    }

    // SPACE empties the stack and moves to the queued message; with nothing left queued, more goes
    // false.
    pressKey(characterKey(' '));
    EXPECT_EQ(taskCount(), 0);
    EXPECT_EQ(messageLog().current, "The goblin dies.");
    EXPECT_FALSE(messageLog().more);
    // Clearing first shows that the new message really redraws the row rather than leaving the old
    // one.
    clearConsole();
    EXPECT_TRUE(drawMessage());
    EXPECT_EQ(consoleRowText(0), paddedRow("The goblin dies."));
    // Column 55 is the last of the row, so the message colours run to the end of the padding.
    EXPECT_EQ(consoleCell(55, 0).colours, MESSAGE_COLOURS);
    EXPECT_EQ(messageLog().history,
              (std::deque<std::string>{"You hit the goblin [5].", "The goblin dies."}));
}

// Forty messages are posted in reverse so that they show as 1 to 40, and SPACE is pressed until no
// prompt is left.
TEST_F(MessageLogTest, ObserverSeesEveryMessageWhileHistoryKeepsTheLast39) {
    std::vector<std::string> seen;
    setMessageObserver([&seen](const std::string& text) { seen.push_back(text); });
    for (int n = 40; n >= 1; --n) {
        postMessage("Message " + std::to_string(n) + ".");
    }
    runUntilInput();
    while (promptWaiting()) {
        pressKey(characterKey(' '));
    }

    ASSERT_EQ(seen.size(), 40u);
    // Forty messages against a history holding messages 2 to 40 makes HISTORY_LIMIT 39; the oldest
    // is dropped first.
    ASSERT_EQ(messageLog().history.size(), static_cast<size_t>(HISTORY_LIMIT));
    for (int n = 1; n <= 40; ++n) {
        EXPECT_EQ(seen[n - 1], "Message " + std::to_string(n) + ".");
    }
    for (int n = 2; n <= 40; ++n) {
        EXPECT_EQ(messageLog().history[n - 2], "Message " + std::to_string(n) + ".");
    }

    // After the reset, the observer is not called for the new message: seen stays at 40.
    resetMessageLog();
    postMessage("After the reset.");
    runUntilInput();
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_EQ(messageLog().history, std::deque<std::string>{"After the reset."});
}

TEST_F(MessageLogTest, FlushAsksForSpaceOnlyWhenTheMessageMustBeRead) {
    // oneRow fits the 56-column row; twoRows is too long for one row.
    const std::string oneRow = "You feel much better.";
    const std::string twoRows = "You recognize the witch immediately - and remember striking her "
                                "down all those years ago.";
    struct FlushCase {
        const char* name;
        std::string message; // empty: nothing on screen
        bool alwaysPrompt;
        bool prompts;
    };
    const FlushCase cases[] = {
        {"one row stays on screen", oneRow, false, false},
        {"two rows must be read", twoRows, false, true},
        {"forced prompt on one row", oneRow, true, true},
        {"nothing on screen", "", true, false},
    };
    for (const FlushCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty stack and an empty log, so cases don't leak into each
        // other.
        resetTaskStack();
        resetMessageLog();
        int commands = 0;
        // A turn in miniature: the flush runs just before the command.
        pushTask(CommandStub(&commands));
        pushTask(MessageFlushTask(c.alwaysPrompt));
        if (!c.message.empty()) {
            postMessage(c.message);
        }
        runUntilInput();

        // The more flag is set exactly when the flush left a prompt waiting.
        EXPECT_EQ(promptWaiting(), c.prompts);
        EXPECT_EQ(messageLog().more, c.prompts);
        if (c.prompts) {
            // The prompt swallows 'x' and then SPACE; SPACE takes the message away, and the
            // command has still not run, since the prompt kept that key.
            pressKey(characterKey('x'));
            EXPECT_TRUE(promptWaiting());
            pressKey(characterKey(' '));
            EXPECT_FALSE(messageLog().shown);
            EXPECT_EQ(commands, 0);
        } else {
            // Without a prompt, a posted message stays shown until the command takes its key.
            EXPECT_EQ(messageLog().shown, !c.message.empty());
        }
        // The command now waits; its key takes a one-row message away.
        ASSERT_NE(dynamic_cast<const CommandStub*>(topTask()), nullptr);
        // The command's own key clears a message left on screen, so after it the message line is
        // empty in every case.
        pressKey(characterKey('k'));
        EXPECT_EQ(commands, 1);
        EXPECT_FALSE(messageLog().shown);
        EXPECT_FALSE(drawMessage());
    }
}

} // namespace
