/*
 * Tests the console grid that drawing code writes into, with no window behind it. Writes are
 * clipped to the grid, a cell is marked dirty only when what it shows changes, and clearing
 * dirties every cell. ColourPair's constructor takes its channels in a different order from the
 * one they are stored in. Each fixture test starts from a freshly allocated grid with every cell
 * marked clean, so any dirty flag it sees comes from its own writes.
 */
#include "core/console.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// Green foreground on black: the constructor takes foreground red, green and blue, then background
// red, green and blue.
const ColourPair GREEN(0, 200, 0, 0, 0, 0);

// A console without a window: drawing code sees exactly this grid.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        allocateConsole(CONSOLE_COLUMNS, CONSOLE_ROWS);
        markAllClean();
    }
    void TearDown() override { releaseConsole(); }

    // Allocation alone is not relied on to leave cells clean; cleaning each cell here lets the
    // tests read any dirty flag as caused by their own writes.
    static void markAllClean() {
        for (int row = 0; row < CONSOLE_ROWS; ++row) {
            for (int column = 0; column < CONSOLE_COLUMNS; ++column) {
                markCellClean(column, row);
            }
        }
    }
    static bool anyDirty() {
        for (int row = 0; row < CONSOLE_ROWS; ++row) {
            for (int column = 0; column < CONSOLE_COLUMNS; ++column) {
                if (consoleCell(column, row).dirty) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(ConsoleTest, WritesOutsideTheGridChangeNothing) {
    struct Place {
        int column, row;
    };
    // The grid is 56 columns by 40 rows (column 55 and row 39 are the last), so each of these
    // places is one step past an edge or a corner.
    constexpr Place OUTSIDE[] = {{-1, 0}, {56, 0}, {0, -1}, {0, 40}, {56, 40}, {-1, -1}};
    for (const Place& place : OUTSIDE) {
        putGlyph(place.column, place.row, '#', GREEN);
    }
    putText(0, 40, "below the grid", GREEN);
    // Four characters starting at column -20 never reach column 0, so nothing of this text lands
    // on the grid.
    putText(-20, 5, "left", GREEN);
    EXPECT_FALSE(anyDirty());
    for (int row = 0; row < CONSOLE_ROWS; ++row) {
        EXPECT_EQ(consoleRowText(row), std::string(CONSOLE_COLUMNS, ' ')) << "row " << row;
    }
}

TEST_F(ConsoleTest, ACellIsDirtiedOnlyWhenItsGlyphOrAnyColourChanges) {
    struct Case {
        const char* what;
        char glyph;
        ColourPair colours;
        bool dirty;
    };
    // what is written over 'g' in GREEN, and whether the cell must be redrawn
    const Case CASES[] = {
        {"the same glyph in equal colours", 'g', GREEN, false},
        {"another glyph", 'G', GREEN, true},
        {"a background differing only in blue", 'g', ColourPair(0, 200, 0, 0, 0, 1), true},
        {"a background differing only in green", 'g', ColourPair(0, 200, 0, 0, 1, 0), true},
        {"a foreground differing only in red", 'g', ColourPair(1, 200, 0, 0, 0, 0), true},
    };
    // Each case first puts 'g' in GREEN and cleans the cell, so it is judged against the same
    // starting cell and not against the previous case's write.
    for (const Case& c : CASES) {
        putGlyph(7, 3, 'g', GREEN);
        markCellClean(7, 3);
        // The colour cases each change one channel by one step, both swapped background channels
        // included, so a channel left out of the comparison would show up here.
        putGlyph(7, 3, c.glyph, c.colours);
        EXPECT_EQ(consoleCell(7, 3).dirty, c.dirty) << c.what;
        EXPECT_EQ(consoleCell(7, 3).glyph, c.glyph) << c.what;
        EXPECT_EQ(consoleCell(7, 3).colours, c.colours) << c.what;
    }
}

TEST_F(ConsoleTest, TextStopsAtTheRightEdgeWithoutWrapping) {
    // Columns 50 to 55 take '0' to '5', and the last four characters are dropped instead of
    // wrapping onto row 4.
    putText(50, 3, "0123456789", GREEN);
    EXPECT_EQ(consoleRowText(3).substr(50), "012345");
    EXPECT_EQ(consoleRowText(4), std::string(CONSOLE_COLUMNS, ' '));
    EXPECT_FALSE(consoleCell(49, 3).dirty);
}

TEST_F(ConsoleTest, ControlCharactersAreStoredAsTheyAre) {
    // The explicit length keeps the embedded NUL and the 'c' after it, which a plain literal would
    // cut off.
    putText(0, 0, std::string("a\tb\0c", 5), GREEN);
    EXPECT_EQ(consoleRowText(0).substr(0, 5), std::string("a\tb\0c", 5));
}

TEST_F(ConsoleTest, ClearingDirtiesEveryCellEvenOnABlankConsole) {
    clearConsole();
    for (int row = 0; row < CONSOLE_ROWS; ++row) {
        for (int column = 0; column < CONSOLE_COLUMNS; ++column) {
            const ConsoleCell& cell = consoleCell(column, row);
            ASSERT_TRUE(cell.dirty) << column << ", " << row;
            EXPECT_EQ(cell.glyph, ' ');
            EXPECT_EQ(cell.colours, DEFAULT_COLOURS);
        }
    }
}

TEST(ColourPair, BuiltForegroundFirstAndStoredWithBackgroundBlueBeforeGreen) {
    constexpr ColourPair colours(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(colours.fgRed, 1);
    EXPECT_EQ(colours.fgGreen, 2);
    EXPECT_EQ(colours.fgBlue, 3);
    EXPECT_EQ(colours.bgRed, 4);
    EXPECT_EQ(colours.bgGreen, 5);
    EXPECT_EQ(colours.bgBlue, 6);
    // The storage order, which whole-pair tables elsewhere follow.
    EXPECT_LT(offsetof(ColourPair, fgBlue), offsetof(ColourPair, bgRed));
    EXPECT_LT(offsetof(ColourPair, bgRed), offsetof(ColourPair, bgBlue));
    EXPECT_LT(offsetof(ColourPair, bgBlue), offsetof(ColourPair, bgGreen));
    EXPECT_EQ(DEFAULT_COLOURS, ColourPair(255, 255, 255, 0, 0, 0));
}

} // namespace
