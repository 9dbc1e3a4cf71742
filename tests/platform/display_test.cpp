/*
 * Starts the display on the headless video driver and checks the state that start-up and shutdown
 * leave in the shared `theDisplay` and the console. Start-up must leave a blank, all-dirty console
 * and a loaded source font whose scaled copy is not built yet. Only the video subsystem may be
 * running. The first window's size follows the desktop that the driver reports. A missing icon is
 * tolerated, while a missing font throws. `shutdownDisplay` must free the font surfaces, the
 * console and the screen even after a failed start. The out-of-memory handler must throw
 * `bad_alloc`.
 */
#include "platform/display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <new>
#include <string>

#include "core/console.h"
#include "platform/event_filter.h"
#include "platform/out_of_memory.h"
#include "platform/renderer.h"
#include "support/display_fixture.h"

namespace {

TEST_F(DisplayTest, StartUpLeavesABlankDirtyConsoleAndAFontWaitingToBeScaled) {
    const DisplayConfig expected = testDisplayConfig();
    EXPECT_EQ(theDisplay.config.title, "Marrowdeep");
    EXPECT_EQ(theDisplay.config.font.bitmapFile, expected.font.bitmapFile);
    EXPECT_EQ(theDisplay.font.bitmapFile, expected.font.bitmapFile);
    EXPECT_EQ(theDisplay.font.glyphColumns, 8);
    EXPECT_EQ(theDisplay.font.glyphRows, 12);
    ASSERT_EQ(consoleCells().size(), static_cast<size_t>(CONSOLE_COLUMNS * CONSOLE_ROWS));
    for (const ConsoleCell& cell : consoleCells()) {
        EXPECT_EQ(cell.glyph, ' ');
        EXPECT_EQ(cell.colours, DEFAULT_COLOURS);
        EXPECT_TRUE(cell.dirty);
    }
    EXPECT_NE(theDisplay.font.sourceSurface, nullptr);
    // The scaled font is built by the first render, not at start-up; `fontRebuildPending` is what
    // tells that render to build it.
    EXPECT_EQ(theDisplay.font.scaledSurface, nullptr);
    EXPECT_TRUE(theDisplay.fontRebuildPending);
    EXPECT_FALSE(theDisplay.quitRequested);
    EXPECT_FALSE(keyWaiting());
    // Start-up leaves this variable set in the process environment, so the check holds however the
    // test was launched.
    EXPECT_STREQ(std::getenv("SDL_VIDEO_ALLOW_SCREENSAVER"), "1");
}

// Nothing in the game needs the library's timer, whose thread on the classic
// library wakes a thousand times a second: the clock and the sleep work
// without it.
TEST_F(DisplayTest, TheVideoRunsWithoutTheTimerAndTheClockStillGoes) {
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_TIMER), 0u);
    const Uint32 start = SDL_GetTicks();
    SDL_Delay(30);
    EXPECT_GT(SDL_GetTicks(), start);
}

// The headless driver of the classic library reports a desktop of 0 x 0, that
// of sdl12-compat one of 1024 x 768. The first window is 9/10 of it in the
// 56 : 40 shape, a desktop of unknown size counting as 640 x 480.
TEST(DisplayStartUp, TheFirstWindowFollowsTheDesktopAndAnUnknownOneCountsAs640By480) {
    struct Case {
        PixelSize desktop;
        PixelSize window;
    };
    // Worked through: a 0 x 0 desktop counts as 640 wide, 9/10 of that is 576, and 576 * 40 / 56 =
    // 411.4 gives 411; a 1024-wide desktop gives 921, and 921 * 40 / 56 = 657.9 gives 657.
    constexpr Case CASES[] = {{{0, 0}, {576, 411}}, {{1024, 768}, {921, 657}}};
    useHeadlessVideo();
    // The library is started and stopped here only to learn what desktop this driver reports;
    // `initDisplay` below starts it again.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    const PixelSize reported{info->current_w, info->current_h};
    SDL_Quit();
    const Case* found = std::find_if(std::begin(CASES), std::end(CASES), [&](const Case& c) {
        return c.desktop.width == reported.width && c.desktop.height == reported.height;
    });
    // A desktop size missing from the table fails here instead of comparing against the wrong
    // window.
    ASSERT_NE(found, std::end(CASES))
        << "a headless desktop of " << reported.width << " x " << reported.height;

    initDisplay(testDisplayConfig());
    ASSERT_NE(theDisplay.screen, nullptr);
    EXPECT_EQ(theDisplay.screen->w, found->window.width);
    EXPECT_EQ(theDisplay.screen->h, found->window.height);
    shutdownDisplay();
}

TEST(DisplayStartUp, AMissingIconIsNoError) {
    useHeadlessVideo();
    DisplayConfig config = testDisplayConfig();
    config.iconFile = "Data/no_such_icon.bmp";
    EXPECT_NO_THROW(initDisplay(config));
    shutdownDisplay();
}

TEST(DisplayStartUp, ShutdownAfterAFailedStartReleasesEverything) {
    useHeadlessVideo();
    DisplayConfig config = testDisplayConfig();
    config.font.bitmapFile = "Data/no_such_font.bmp";
    // The font load fails part way through start-up, and `shutdownDisplay` must still release
    // whatever that partial start acquired.
    EXPECT_THROW(initDisplay(config), std::runtime_error);
    shutdownDisplay();
    EXPECT_EQ(theDisplay.font.sourceSurface, nullptr);
    EXPECT_EQ(theDisplay.font.scaledSurface, nullptr);
    EXPECT_FALSE(consoleAllocated());
    EXPECT_EQ(theDisplay.screen, nullptr);
}

// The scaled font exists only after a render, so one is forced before shutdown to check that it is
// freed too.
TEST(DisplayStartUp, ShutdownFreesTheScaledFontTheSourceAndTheConsole) {
    useHeadlessVideo();
    initDisplay(testDisplayConfig());
    (void)renderConsole(); // builds the scaled font
    ASSERT_NE(theDisplay.font.scaledSurface, nullptr);
    shutdownDisplay();
    EXPECT_EQ(theDisplay.font.scaledSurface, nullptr);
    EXPECT_EQ(theDisplay.font.sourceSurface, nullptr);
    EXPECT_FALSE(consoleAllocated());
}

TEST(OutOfMemory, AFailedAllocationThrowsBadAllocation) {
    installOutOfMemoryHandler();
    // Calling the installed handler directly stands for a failed `operator new`; a handler that
    // returned would make `new` try again, so it must throw.
    const std::new_handler handler = std::get_new_handler();
    ASSERT_NE(handler, nullptr);
    try {
        handler();
        FAIL() << "the handler returned";
    } catch (const std::bad_alloc& error) {
        // This is the text that the fatal error box shows when the game runs out of memory.
        EXPECT_STREQ(error.what(), "bad allocation");
    }
}

} // namespace
