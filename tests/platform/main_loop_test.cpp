#include "platform/main_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/console.h"
#include "platform/display.h"
#include "platform/display_state.h"
#include "platform/event_filter.h"
#include "platform/present.h"
#include "support/display_fixture.h"

namespace {

constexpr int CELL = 10; // a 560 x 400 window makes square cells of 10 pixels

// What reached the screen, one entry per present, and whether the window
// showed anything but black when it did.
std::vector<ScreenUpdate> presented;
std::vector<bool> showedSomething;

bool areaShowsSomething(const PixelRectangle& area) {
    const SDL_Surface* screen = theDisplay.screen;
    const int bytesPerPixel = screen->format->BytesPerPixel;
    const auto* pixels = static_cast<const Uint8*>(screen->pixels);
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left * bytesPerPixel; x < (area.left + area.width) * bytesPerPixel; ++x) {
            if (pixels[y * screen->pitch + x] != 0) {
                return true;
            }
        }
    }
    return false;
}

bool windowShowsSomething() {
    return areaShowsSomething({0, 0, theDisplay.screen->w, theDisplay.screen->h});
}

void recordPresent(const ScreenUpdate& update) {
    presented.push_back(update);
    showedSomething.push_back(windowShowsSomething());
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

// The font is rescaled and every row drawn in its new place before the
// window goes out: never a black window in between.
TEST_F(PresentTest, AResizeShowsTheWholeWindowDrawnInOnePresent) {
    putText(0, 0, "@", DEFAULT_COLOURS);
    iterate(1);
    presented.clear();
    showedSomething.clear();
    sendResize(800, 400);
    iterate(3);
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_TRUE(presented[0].wholeWindow);
    EXPECT_TRUE(showedSomething[0]);
    EXPECT_TRUE(areaShowsSomething({120, 0, CELL, CELL})) << "the glyph in its new place";
    EXPECT_FALSE(areaShowsSomething({0, 0, 120, 400})) << "the black margin";
    EXPECT_TRUE(std::none_of(consoleCells().begin(), consoleCells().end(),
                             [](const ConsoleCell& cell) { return cell.dirty; }))
        << "every cell drawn in the new window";
}

TEST_F(PresentTest, AnExposedWindowIsRepaintedWholeOnce) {
    send(SDL_VIDEOEXPOSE);
    iterate(3);
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_TRUE(presented[0].wholeWindow);
}

TEST_F(PresentTest, NothingOutsideACollapsedWindowIsPresented) {
    sendResize(1, 1);
    iterate(1);
    presented.clear();
    clearConsole(); // every cell drawn again, nearly all of them outside
    iterate(1);
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_FALSE(presented[0].wholeWindow);
    for (const PixelRectangle& area : presented[0].areas) {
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
        {"the window resized", [] { sendResize(700, 500); }, 1},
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

// The game's first frame (the title) is the first thing the window shows.
TEST(PresentStart, TheFirstPresentIsTheWholeWindowWithTheFirstFrameDrawn) {
    useHeadlessVideo();
    initDisplay(testDisplayConfig());
    putText(20, 10, "Marrowdeep", DEFAULT_COLOURS);
    presented.clear();
    showedSomething.clear();
    setPresenter(recordPresent);
    EXPECT_TRUE(pollAndPresent());
    resetPresenter();
    shutdownDisplay();
    ASSERT_EQ(presented.size(), 1u);
    EXPECT_TRUE(presented[0].wholeWindow);
    EXPECT_TRUE(showedSomething[0]);
}

} // namespace
