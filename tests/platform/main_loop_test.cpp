#include "platform/main_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/console.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/event_filter.h"
#include "platform/present.h"
#include "support/display_fixture.h"

namespace {

constexpr int CELL = 10; // a 560 x 400 window makes square cells of 10 pixels

// What reached the screen, one entry per present.
std::vector<ScreenUpdate> presented;

void recordPresent(const ScreenUpdate& update) {
    presented.push_back(update);
}

void send(Uint8 type) {
    SDL_Event event{};
    event.type = type;
    eventFilter(&event);
}

// The loop's present step as the game sees it, many iterations in a row.
void iterate(int times) {
    for (int i = 0; i < times; ++i) {
        ASSERT_TRUE(pollAndPresent());
    }
}

// Every console row drawn across the whole console, as after a resize.
std::vector<PixelRectangle> everyRow(int originX, int originY) {
    std::vector<PixelRectangle> rows;
    for (int row = 0; row < CONSOLE_ROWS; ++row) {
        rows.push_back({originX, originY + row * CELL, CONSOLE_COLUMNS * CELL, CELL});
    }
    return rows;
}

class PresentTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        presented.clear();
        setPresenter(recordPresent);
        sendResize(560, 400);
        iterate(2); // rescales the font, then draws the blank console
        presented.clear();
    }
    void TearDown() override {
        resetPresenter();
        DisplayTest::TearDown();
    }
};

TEST_F(PresentTest, AnIdleGamePresentsNothing) {
    iterate(50);
    EXPECT_TRUE(presented.empty());
}

TEST_F(PresentTest, AChangePresentsOnlyTheRowsItTouchedAndOnlyOnce) {
    putText(5, 3, "abc", DEFAULT_COLOURS);
    putGlyph(0, 39, '@', ColourPair(255, 255, 128, 0, 0, 0));
    iterate(3);
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_FALSE(presented[0].wholeWindow);
    EXPECT_EQ(presented[0].areas, (std::vector<PixelRectangle>{{5 * CELL, 3 * CELL, 3 * CELL, CELL},
                                                               {0, 39 * CELL, CELL, CELL}}));
}

TEST_F(PresentTest, AResizeShowsTheBlackWindowThenEveryRowInItsNewPlace) {
    sendResize(800, 400);
    iterate(3);
    ASSERT_EQ(presented.size(), 2u);
    EXPECT_TRUE(presented[0].wholeWindow) << "the new, black window while the font is rescaled";
    EXPECT_FALSE(presented[1].wholeWindow);
    EXPECT_EQ(presented[1].areas, everyRow(120, 0));
}

TEST_F(PresentTest, AnExposedWindowIsRepaintedWholeOnce) {
    send(SDL_VIDEOEXPOSE);
    iterate(3);
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_TRUE(presented[0].wholeWindow);
}

TEST_F(PresentTest, NothingOutsideACollapsedWindowIsPresented) {
    sendResize(1, 1);
    iterate(2);
    ASSERT_EQ(presented.size(), 2u);
    for (const PixelRectangle& area : presented[1].areas) {
        EXPECT_EQ(area, (PixelRectangle{0, 0, 1, 1}));
    }
}

// The loop may sleep until the next window event only when nothing is left
// for it: a key to hand on, cells to draw, a window to repaint, a close.
TEST_F(PresentTest, TheDisplayRestsOnlyOnceEverythingIsTakenDrawnAndShown) {
    struct Case {
        const char* name;
        void (*happen)();
        int pollsBeforeRest; // iterations of the loop until it may sleep
    };
    // what happens, polls until the display rests again
    const Case CASES[] = {
        {"nothing", [] {}, 0},
        {"a glyph written", [] { putGlyph(3, 3, 'x', DEFAULT_COLOURS); }, 1},
        {"the window exposed", [] { send(SDL_VIDEOEXPOSE); }, 1},
        {"the window resized", [] { sendResize(700, 500); }, 2},
    };
    for (const Case& c : CASES) {
        c.happen();
        for (int poll = 0; poll < c.pollsBeforeRest; ++poll) {
            EXPECT_FALSE(displayAtRest()) << c.name << ", poll " << poll;
            ASSERT_TRUE(pollAndPresent());
        }
        EXPECT_TRUE(displayAtRest()) << c.name;
    }

    sendKeyDown(SDLK_a, 'a');
    iterate(3);
    EXPECT_FALSE(displayAtRest()) << "a key waits for the game however long";
    KeyEvent key;
    ASSERT_TRUE(takeKey(key));
    EXPECT_TRUE(displayAtRest());

    send(SDL_QUIT);
    EXPECT_FALSE(displayAtRest()) << "the loop must see the close";
}

// The headless driver gives no display connection to sleep on: the pause is
// the 20 ms tick, whatever moves, and it comes back.
TEST_F(PresentTest, WithoutAConnectionToSleepOnThePauseIsTheTick) {
    ASSERT_TRUE(displayAtRest());
    waitForNextFrame(false);
    waitForNextFrame(true);
    sendKeyDown(SDLK_a, 'a');
    waitForNextFrame(false);
    EXPECT_TRUE(keyWaiting()) << "pausing takes no key";
}

TEST(PresentStart, TheFirstFrameShowsTheWholeWindow) {
    useHeadlessVideo();
    initDisplay(testDisplayConfig());
    presented.clear();
    setPresenter(recordPresent);
    EXPECT_TRUE(pollAndPresent());
    resetPresenter();
    shutdownDisplay();
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_TRUE(presented[0].wholeWindow);
}

} // namespace
