/*
 * Drives the history page through the task stack as in play: messages are posted and each prompt
 * answered with SPACE, then a fresh HistoryTask draws and the console is read back cell by cell.
 * The page is 56 columns wide: title in row 0, row 1 blank, messages in rows 2 to 38, row 39
 * clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console.h"
#include "core/key_codes.h"
#include "core/key_script.h"
#include "core/message_log.h"
#include "core/task.h"
#include "support/console_rows.h"
#include "support/scenario.h"
#include "support/task_driver.h"
#include "ui/history_page.h"

namespace {

constexpr ColourPair BLUE{128, 128, 255, 0, 0, 0};

// Shows each message in turn, reading every one with SPACE, as in play.
void showMessages(const std::vector<std::string>& messages) {
    // Posted last to first; the tests below expect the vector's first message to be the oldest in
    // the history.
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        postMessage(*it);
    }
    runUntilInput();
    while (dynamic_cast<const SpacePromptTask*>(topTask()) != nullptr) {
        pressKey(SPACE_KEY);
    }
}

std::vector<std::string> numberedMessages(int count) {
    std::vector<std::string> messages;
    for (int n = 1; n <= count; ++n) {
        messages.push_back("Message " + std::to_string(n) + ".");
    }
    return messages;
}

class HistoryPage : public GameTest {};

TEST_F(HistoryPage, EmptyHistoryShowsOnlyTheTitleBar) {
    putText(0, 5, "left over from the map", DEFAULT_COLOURS);
    HistoryTask().draw();
    EXPECT_EQ(consoleRowText(0), paddedRow("Message History SPACE"));
    // Only the word SPACE, columns 16 to 20, is in prompt colours; the blanks around it are not.
    EXPECT_EQ(consoleCell(15, 0).colours, MESSAGE_COLOURS);
    EXPECT_EQ(consoleCell(16, 0).colours, PROMPT_COLOURS);
    EXPECT_EQ(consoleCell(21, 0).colours, MESSAGE_COLOURS);
    for (int row = 1; row < 40; ++row) {
        EXPECT_EQ(consoleRowText(row), std::string(56, ' ')) << "row " << row;
    }
}

TEST_F(HistoryPage, FullHistoryShowsTheNewest37InAlternatingColours) {
    // 39 messages into 37 rows: row n holds Message n+1, so Messages 1 and 2 drop off, and even
    // rows take the default colours.
    showMessages(numberedMessages(39));
    HistoryTask().draw();
    EXPECT_EQ(consoleRowText(1), std::string(56, ' '));
    for (int row = 2; row <= 38; ++row) {
        EXPECT_EQ(consoleRowText(row), paddedRow("Message " + std::to_string(row + 1) + "."));
        EXPECT_EQ(consoleCell(0, row).colours, row % 2 == 0 ? DEFAULT_COLOURS : BLUE)
            << "row " << row;
    }
    EXPECT_EQ(consoleRowText(39), std::string(56, ' '));
}

TEST_F(HistoryPage, WrappedMessageKeepsOneColourOverItsRows) {
    const std::string longMessage = "You feel a sudden twinge of pain in your back.  You aren't "
                                    "sure you can carry on with all this stuff! [weight limit 15]";
    showMessages({"Pop!", longMessage, "Zap!"});
    HistoryTask().draw();
    EXPECT_EQ(consoleRowText(2), paddedRow("Pop!"));
    // Wrapped at word boundaries: adding aren't to this 51-character row would make it 58 of 56
    // columns.
    EXPECT_EQ(consoleRowText(3), paddedRow("You feel a sudden twinge of pain in your back.  You"));
    EXPECT_EQ(consoleRowText(4), paddedRow("aren't sure you can carry on with all this stuff!"));
    EXPECT_EQ(consoleRowText(5), paddedRow("[weight limit 15]"));
    EXPECT_EQ(consoleRowText(6), paddedRow("Zap!"));
    const ColourPair expected[] = {DEFAULT_COLOURS, BLUE, BLUE, BLUE, DEFAULT_COLOURS};
    // Colour is checked at both ends of each row: a wrapped message keeps it across the full width
    // of all three of its rows.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(consoleCell(0, 2 + i).colours, expected[i]) << "row " << 2 + i;
        EXPECT_EQ(consoleCell(55, 2 + i).colours, expected[i]) << "row " << 2 + i;
    }
}

TEST_F(HistoryPage, MessageThatWouldReachTheStatusRowIsLeftOut) {
    // This 81-character message needs two rows, and 36 one-row messages follow: 38 rows for the 37
    // from row 2 to 38, so it is left out whole and row 38 stays blank.
    std::vector<std::string> messages = {std::string(40, 'x') + " " + std::string(40, 'y')};
    for (const std::string& message : numberedMessages(36)) {
        messages.push_back(message);
    }
    showMessages(messages);
    HistoryTask().draw();
    EXPECT_EQ(consoleRowText(2), paddedRow("Message 1."));
    EXPECT_EQ(consoleRowText(37), paddedRow("Message 36."));
    EXPECT_EQ(consoleRowText(38), std::string(56, ' '));
}

TEST_F(HistoryPage, OnlySpaceOrEscapeLeaves) {
    const KeyEvent stays[] = {{'x', 'x'}, {'m', 'm'}, codeKey(KEY_F2), codeKey(KEY_UP), RETURN_KEY};
    const KeyEvent leaves[] = {SPACE_KEY, ESCAPE_KEY, codeKey(KEY_ESCAPE)};
    for (const KeyEvent& key : stays) {
        // Emptied before each push, so a count of zero afterwards means the page popped itself.
        resetTaskStack();
        pushTask(HistoryTask());
        pressKey(key);
        EXPECT_NE(dynamic_cast<const HistoryTask*>(topTask()), nullptr) << "key " << keyText(key);
    }
    for (const KeyEvent& key : leaves) {
        resetTaskStack();
        pushTask(HistoryTask());
        pressKey(key);
        EXPECT_EQ(taskCount(), 0) << "key " << keyText(key);
    }
}

} // namespace
