/*
 * Checks the pixel arithmetic of the window and console layout under the built-in display config.
 * firstWindowSize picks the first window from the desktop size. layOutConsole fills a
 * DisplayState's scale, cell size and origin for a given window size. cellRectangle turns that
 * state into each console cell's pixel rectangle, which must tile the console without gaps.
 */
#include "platform/screen_layout.h"

#include <gtest/gtest.h>

#include "platform/entry.h"

namespace {

// Only config is set; layOutConsole fills in every other field the tests read.
DisplayState builtInState() {
    DisplayState state;
    state.config = builtInDisplayConfig();
    return state;
}

TEST(FirstWindowSize, NineTenthsOfTheDesktopInTheConsoleShape) {
    struct Case {
        int desktopWidth, desktopHeight, width, height;
    };
    // desktop width, desktop height, window width, window height
    constexpr Case CASES[] = {
        {1920, 1080, 1360, 972}, // height limits
        {1280, 1024, 1152, 822}, // width limits
        {623, 445, 560, 400},    // both limit exactly
    };
    const DisplayConfig config = builtInDisplayConfig();
    for (const Case& c : CASES) {
        const PixelSize size = firstWindowSize(c.desktopWidth, c.desktopHeight, config);
        EXPECT_EQ(size.width, c.width) << c.desktopWidth << " x " << c.desktopHeight;
        EXPECT_EQ(size.height, c.height) << c.desktopWidth << " x " << c.desktopHeight;
    }
}

// The scale is kept as a fraction. The cell sizes listed are that fraction rounded up: 1360 / 56
// is about 24.3, listed as 25. At the 10-pixel scale the console is 560 pixels wide, so an
// 800-pixel window leaves 240, split as 120 on each side.
TEST(LayOutConsole, FillsOneAxisAndCentresTheOther) {
    struct Case {
        int width, height, numerator, denominator, cellWidth, cellHeight, originX, originY;
    };
    // window, scale numerator and denominator, cell size, origin
    constexpr Case CASES[] = {
        {1360, 972, 1360, 56, 25, 25, 0, 0}, // the first window on a 1920 x 1080 desktop
        {800, 400, 400, 40, 10, 10, 120, 0}, // wide: black side margins
        {600, 800, 600, 56, 11, 11, 0, 186}, // tall: margins above and below
        {561, 400, 400, 40, 10, 10, 0, 0},   // the odd pixel goes to the right
        {560, 400, 400, 40, 10, 10, 0, 0},   // a tie is decided by the height
        {1, 1, 2, 56, 1, 1, 0, 0},           // collapsed: counted as 2 x 2
    };
    // A fresh state per case, so nothing carries over from the previous layout.
    for (const Case& c : CASES) {
        DisplayState state = builtInState();
        layOutConsole(state, c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(state.scaleNumerator, c.numerator);
        EXPECT_EQ(state.scaleDenominator, c.denominator);
        EXPECT_EQ(state.cellPixelWidth, c.cellWidth);
        EXPECT_EQ(state.cellPixelHeight, c.cellHeight);
        EXPECT_EQ(state.originX, c.originX);
        EXPECT_EQ(state.originY, c.originY);
    }
}

// Cells are cellPixelWidth or cellPixelHeight or one pixel less, so rounded-up sizes still fit.
// Neighbours share edges, the first cell starts at the origin and the last ends inside the window.
TEST(CellRectangle, CellsTileTheConsoleWithoutGapsOrOversizedCells) {
    constexpr PixelSize WINDOWS[] = {{1360, 972}, {800, 400}, {1000, 999}, {333, 777}, {57, 41}};
    for (const PixelSize& window : WINDOWS) {
        DisplayState state = builtInState();
        layOutConsole(state, window.width, window.height);
        SCOPED_TRACE(testing::Message() << window.width << " x " << window.height);
        for (int row = 0; row < CONSOLE_ROWS; ++row) {
            for (int column = 0; column < CONSOLE_COLUMNS; ++column) {
                const PixelRectangle cell = cellRectangle(state, column, row);
                EXPECT_LE(cell.width, state.cellPixelWidth);
                EXPECT_GE(cell.width, state.cellPixelWidth - 1);
                EXPECT_LE(cell.height, state.cellPixelHeight);
                EXPECT_GE(cell.height, state.cellPixelHeight - 1);
                if (column + 1 < CONSOLE_COLUMNS) {
                    EXPECT_EQ(cellRectangle(state, column + 1, row).left, cell.left + cell.width);
                }
                if (row + 1 < CONSOLE_ROWS) {
                    EXPECT_EQ(cellRectangle(state, column, row + 1).top, cell.top + cell.height);
                }
            }
        }
        const PixelRectangle first = cellRectangle(state, 0, 0);
        const PixelRectangle last = cellRectangle(state, CONSOLE_COLUMNS - 1, CONSOLE_ROWS - 1);
        EXPECT_EQ(first.left, state.originX);
        EXPECT_EQ(first.top, state.originY);
        EXPECT_LE(last.left + last.width, window.width);
        EXPECT_LE(last.top + last.height, window.height);
    }
}

} // namespace
