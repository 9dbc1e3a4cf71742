/*
 * Tests the title and help pages by drawing each onto a 56 by 40 console already filled with '#',
 * then comparing every row's text and sampled cell colours. The last test drives the task stack
 * with key presses to check which keys open and close help and which leave the title page. SetUp
 * and TearDown reset the process records, and SetUp gives each test a fresh console. A stub game
 * sits under the title, so leaving the title shows up as the stack shrinking to one task.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands.h"
#include "core/console.h"
#include "core/key_codes.h"
#include "core/key_script.h"
#include "core/task.h"
#include "core/wrap_text.h"
#include "game/process_records.h"
#include "support/console_rows.h"
#include "support/task_driver.h"
#include "ui/text_pages.h"

namespace {

// The colour expected on the explanatory paragraphs of both pages, such as rows 20 to 29 of the
// title page and rows 23 to 28 of help.
constexpr ColourPair BLUE{128, 128, 255, 0, 0, 0};
const KeyEvent F1_KEY = codeKey(KEY_F1);
// The '?' character arriving with '/' as its key code, pressed as one of the two keys that open
// help.
const KeyEvent QUESTION_KEY{'?', '/'};

// The whole page as text, rows not listed being blank.
void expectRows(const std::vector<std::pair<int, std::string>>& rows) {
    // 40 blank rows of 56 columns, matching the console SetUp allocates, so any cell a page fails
    // to clear still shows the junk '#' and fails its row.
    std::vector<std::string> expected(40, std::string(56, ' '));
    for (const auto& [row, text] : rows) {
        expected[row] = paddedRow(text);
    }
    for (int row = 0; row < 40; ++row) {
        EXPECT_EQ(consoleRowText(row), expected[row]) << "row " << row;
    }
}

// A page that draws only its text, without clearing, leaves '#' behind, which expectRows then
// catches.
void fillConsoleWithJunk() {
    for (int row = 0; row < 40; ++row) {
        putText(0, row, std::string(56, '#'), PROMPT_COLOURS);
    }
}

// The game proper, waiting below the pages for its first key.
class GameStub : public TaskOf<GameStub> {
public:
    // Marked as waiting for input so the stack has a task waiting for a key beneath the pages.
    GameStub() { waitsForInput = true; }
    // It pushes itself again on each key, so once the title is left it stays on the stack and the
    // count holds at one.
    void run(const KeyEvent*) override { pushTask(*this); }
};

// dynamic_cast of a null top yields null, so an empty stack gives false rather than crashing.
template <class T> [[nodiscard]] bool onTop() {
    return dynamic_cast<const T*>(topTask()) != nullptr;
}

class TextPages : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset on both sides of each test so records left by one test do not reach the next.
        resetProcessRecords();
        allocateConsole(56, 40);
    }
    void TearDown() override { resetProcessRecords(); }
};

TEST_F(TextPages, TitlePageTellsTheStory) {
    fillConsoleWithJunk();
    TitleTask().draw();
    expectRows({
        {0, "Marrowdeep 1.3"},
        {2, " @ <-- You have beaten the Dungeons of Doom.  You have"},
        {3, "       saved kingdoms, slain dragons and fought evil -"},
        {4, "       a true hero.  But that was all a long time ago."},
        {6, "Now you're an old man with a family.  Your adventuring"},
        {7, "days are over ... or so you thought.  One day you wake"},
        {8, "up to find your family distraught as your grandchildren"},
        {9, "are missing."},
        {11, "Taking some of your old equipment, you follow their"},
        {12, "tracks into the forest.  After many miles you reach the"},
        {13, "entrance to a cave."},
        {15, "                    ^      ^                   ####"},
        {16, "                ^  /|\\  ^ /|\\                 ##  ##"},
        {17, "               /|\\ /|\\ /|\\/|\\  ^       #   ## ##  ##"},
        {18, "               /|\\ /|\\ /|\\/|\\ /|\\  #############..###"},
        {20, "Welcome to 'Marrowdeep'.  Navigate the dungeon with"},
        {21, "the numeric keypad (arrows and Home, End, Page Up and"},
        {22, "Page Down to move diagonally).  Walk into monsters to"},
        {23, "attack them.  For more help and controls, press ?"},
        {24, "now or when you're playing."},
        {26, "You won't earn 'xp' for slaying monsters like you do in"},
        {27, "many other games.  You have plenty of experience"},
        {28, "already!  Instead you will accumulate 'decline' for"},
        {29, "just about everything you do - so don't hang around!"},
        {31, "Press SPACE to continue."},
        {38, "                              Marrowdeep - free software"},
        {39, "                         see readme.txt for more details"},
    });

    struct ColourAt {
        int column;
        int row;
        ColourPair colours;
    };
    // Cells sit at colour boundaries. Column 1 of row 2 is the '@', and column 3 returns to
    // default. On row 23 the '?' at column 48 switches to prompt colours. Columns 6 to 10 of row
    // 31 are "SPACE". Column 55 of row 0 shows that the header colour runs to the row's end.
    const ColourAt colours[] = {
        {0, 0, MESSAGE_COLOURS},
        {55, 0, MESSAGE_COLOURS},
        {0, 1, DEFAULT_COLOURS},
        {0, 2, DEFAULT_COLOURS},
        {1, 2, ColourPair{255, 255, 128, 0, 0, 0}},
        {3, 2, DEFAULT_COLOURS},
        {15, 15, ColourPair{64, 192, 64, 0, 0, 0}},
        {32, 18, ColourPair{64, 192, 64, 0, 0, 0}},
        {35, 15, ColourPair{95, 95, 127, 0, 0, 0}},
        {52, 18, ColourPair{95, 95, 127, 0, 0, 0}},
        {0, 20, BLUE},
        {47, 23, BLUE},
        {48, 23, PROMPT_COLOURS},
        {0, 29, BLUE},
        {5, 31, DEFAULT_COLOURS},
        {6, 31, PROMPT_COLOURS},
        {10, 31, PROMPT_COLOURS},
        {11, 31, DEFAULT_COLOURS},
        {55, 38, DEFAULT_COLOURS},
        {55, 39, DEFAULT_COLOURS},
    };
    // Checks only the sampled cells, not whole rows, so colours between samples are not pinned.
    for (const ColourAt& c : colours) {
        EXPECT_EQ(consoleCell(c.column, c.row).colours, c.colours)
            << "column " << c.column << ", row " << c.row;
    }
}

TEST_F(TextPages, HelpPageListsEveryKey) {
    fillConsoleWithJunk();
    HelpTask().draw();
    expectRows({
        {0, "Help and Keys SPACE"},
        {2, "Navigate the dungeon with the numeric keypad (arrows and"},
        {3, "Home, End, Page Up and Page Down to move diagonally) or"},
        {4, "with the alternative laptop keys.  Walk into monsters"},
        {5, "to attack them."},
        {7, " 7 8 9     7 8 9"},
        {8, "  \\|/       \\|/"},
        {9, " 4-5-6  or U-.-O"},
        {10, "  /|\\       /|\\"},
        {11, " 1 2 3     J K L"},
        {13, " 5 / .      - rest for a turn"},
        {14, " i / a      - use / activate item"},
        {15, " w          - wield weapon"},
        {16, " d          - drop item"},
        {17, " p / g      - pick up item"},
        {18, " > / return - descend stairs"},
        {20, " ? / F1     - help screen"},
        {21, " m / F2     - message history"},
        {23, "Your decline counter normally increases by one point per"},
        {24, "turn, but being poisoned (without poison resistance)"},
        {25, "temporarily accelerates this."},
        {27, "Healing potions restore hit points, cure poison and"},
        {28, "reverse a small amount of decline."},
    });
    // "Help and Keys SPACE" puts SPACE at columns 14 to 18. The rest of the header row, padding
    // included, must be message colours.
    for (int column = 0; column < 56; ++column) {
        const bool key = column >= 14 && column < 19;
        EXPECT_EQ(consoleCell(column, 0).colours, key ? PROMPT_COLOURS : MESSAGE_COLOURS)
            << "column " << column;
    }
    EXPECT_EQ(consoleCell(0, 21).colours, DEFAULT_COLOURS);
    EXPECT_EQ(consoleCell(0, 23).colours, BLUE);
    EXPECT_EQ(consoleCell(0, 28).colours, BLUE);
}

// A command added to the table shows on the page by itself, on a row of its own.
TEST_F(TextPages, HelpPageShowsEveryCommandOfTheTable) {
    HelpTask().draw();
    // Each command's help text must sit alone on its helpRow, starting in default colours, so a
    // command added to the table is checked without editing this test.
    for (const CommandRow& row : COMMANDS) {
        const std::string text(row.helpText);
        EXPECT_EQ(consoleRowText(row.helpRow), paddedRow(text)) << text;
        EXPECT_EQ(consoleCell(0, row.helpRow).colours, DEFAULT_COLOURS) << text;
    }
}

TEST_F(TextPages, HeaderKeepsALongTitleWhole) {
    // 60 characters on a 56-column row: all 56 columns hold 't', so the key label gets no room and
    // the title is not cut short to fit it.
    const std::string title(60, 't');
    drawHeader(title, "ESC");
    EXPECT_EQ(consoleRowText(0), std::string(56, 't'));
    EXPECT_EQ(consoleCell(55, 0).colours, MESSAGE_COLOURS);
}

TEST_F(TextPages, TitleOpensHelpAndReturnsToIt) {
    // With the stub below, the stack holds 2 tasks on the title and 3 in help, and drops to 1 once
    // the title is left.
    pushTask(GameStub());
    pushTask(TitleTask());
    runUntilInput();

    // Escape only leaves help; on the title page it is one more ignored key.
    const KeyEvent ignoredEverywhere[] = {
        {'x', 'x'}, {'5', '5'}, codeKey(KEY_UP), codeKey(KEY_KEYPAD_8), RETURN_KEY,
    };
    for (const KeyEvent& key : ignoredEverywhere) {
        pressKey(key);
        EXPECT_TRUE(onTop<TitleTask>()) << "key " << keyText(key);
        EXPECT_EQ(taskCount(), 2);
    }
    pressKey(ESCAPE_KEY);
    EXPECT_TRUE(onTop<TitleTask>());
    EXPECT_EQ(taskCount(), 2);

    for (const KeyEvent& open : {QUESTION_KEY, F1_KEY}) {
        pressKey(open);
        // ASSERT, because the presses that follow assume help is on top.
        ASSERT_TRUE(onTop<HelpTask>()) << "key " << keyText(open);
        EXPECT_EQ(taskCount(), 3);
        for (const KeyEvent& key : ignoredEverywhere) {
            pressKey(key);
            EXPECT_TRUE(onTop<HelpTask>()) << "key " << keyText(key);
            EXPECT_EQ(taskCount(), 3);
        }
        // F1 is closed with SPACE and '?' with Escape, so each pass checks a different closing
        // key.
        pressKey(open.keyCode == F1_KEY.keyCode ? SPACE_KEY : ESCAPE_KEY);
        EXPECT_TRUE(onTop<TitleTask>());
        EXPECT_EQ(taskCount(), 2);
    }

    // SPACE leaves the title and uncovers the stub game.
    pressKey(SPACE_KEY);
    EXPECT_TRUE(onTop<GameStub>());
    EXPECT_EQ(taskCount(), 1);
}

} // namespace
