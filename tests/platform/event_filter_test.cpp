#include "platform/event_filter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/display_state.h"
#include "platform/main_loop.h"
#include "support/display_fixture.h"

namespace {

SDL_Event keyPress(SDLKey symbol, Uint16 character) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = symbol;
    event.key.keysym.unicode = character;
    return event;
}

SDL_Event resize(int width, int height) {
    SDL_Event event{};
    event.type = SDL_VIDEORESIZE;
    event.resize.w = width;
    event.resize.h = height;
    return event;
}

using EventFilterTest = DisplayTest;

TEST_F(EventFilterTest, KeysKeepTheirSymbolAndACharacterOnlyBelow128) {
    struct Case {
        SDLKey symbol;
        Uint16 translated;
        char character;
    };
    // key symbol, translated character, character handed on
    const Case CASES[] = {
        {SDLK_a, 'a', 'a'},       {SDLK_a, 'A', 'A'},      {SDLK_KP6, '6', '6'},
        {SDLK_SPACE, ' ', ' '},   {SDLK_UP, 0, 0},         {SDLK_e, 0xE9, 0}, // é
        {SDLK_WORLD_0, 0x3B1, 0}, {SDLK_DELETE, 127, 127},
    };
    for (const Case& c : CASES) {
        const SDL_Event event = keyPress(c.symbol, c.translated);
        EXPECT_EQ(eventFilter(&event), 1);
        KeyEvent key;
        ASSERT_TRUE(takeKey(key));
        EXPECT_EQ(key.character, c.character) << "translated " << c.translated;
        EXPECT_EQ(key.keyCode, c.symbol);
    }
}

// Keys typed faster than the game shows frames ("i" then "k": the use list,
// not a step south) all reach it, in order, each once.
TEST_F(EventFilterTest, KeysPressedBeforeTheGameTakesOneWaitInOrderAndAreEachTakenOnce) {
    const SDL_Event first = keyPress(SDLK_i, 'i');
    const SDL_Event second = keyPress(SDLK_KP8, '8');
    eventFilter(&first);
    eventFilter(&second);
    KeyEvent key;
    ASSERT_TRUE(takeKey(key));
    EXPECT_EQ(key.character, 'i');
    EXPECT_EQ(key.keyCode, SDLK_i);
    EXPECT_TRUE(keyWaiting());
    ASSERT_TRUE(takeKey(key));
    EXPECT_EQ(key.character, '8');
    EXPECT_EQ(key.keyCode, SDLK_KP8);
    EXPECT_FALSE(keyWaiting());

    key = KeyEvent{'z', 99};
    EXPECT_FALSE(takeKey(key));
    EXPECT_EQ(key.character, 'z') << "no key: the argument is left alone";
    EXPECT_EQ(key.keyCode, 99);
}

TEST_F(EventFilterTest, OtherEventsPassThroughAndChangeNothing) {
    SDL_Event release{};
    release.type = SDL_KEYUP;
    release.key.keysym.sym = SDLK_a;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    SDL_Event focus{};
    focus.type = SDL_ACTIVEEVENT;
    for (const SDL_Event* event : {&release, &motion, &focus}) {
        EXPECT_EQ(eventFilter(event), 1);
    }
    KeyEvent key;
    EXPECT_FALSE(takeKey(key));
    EXPECT_FALSE(theDisplay.quitRequested);
}

TEST_F(EventFilterTest, ClosingTheWindowEndsTheLoopAtTheNextPoll) {
    EXPECT_TRUE(pollAndPresent());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(eventFilter(&quit), 1);
    EXPECT_TRUE(theDisplay.quitRequested);
    EXPECT_FALSE(pollAndPresent());
}

TEST_F(EventFilterTest, AResizeMakesANewWindowAndAsksForTheFontToBeRescaled) {
    ASSERT_TRUE(pollAndPresent()); // rescales the font
    ASSERT_TRUE(pollAndPresent()); // draws every cell
    ASSERT_FALSE(theDisplay.fontRebuildPending);
    const SDL_Event event = resize(800, 400);
    EXPECT_EQ(eventFilter(&event), 1);
    EXPECT_EQ(theDisplay.screen->w, 800);
    EXPECT_EQ(theDisplay.screen->h, 400);
    EXPECT_EQ(theDisplay.originX, 120);
    EXPECT_EQ(theDisplay.cellPixelWidth, 10);
    EXPECT_TRUE(theDisplay.fontRebuildPending);
    for (const ConsoleCell& cell : consoleCells()) {
        ASSERT_TRUE(cell.dirty);
    }
}

TEST_F(EventFilterTest, AWindowThatCannotBeMadeOnResizeFailsTheNextPoll) {
    const SDL_Event impossible = resize(-1, -1);
    EXPECT_EQ(eventFilter(&impossible), 1) << "nothing may be thrown into the video library";
    try {
        (void)pollAndPresent();
        FAIL() << "the failure was lost";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "SDL_SetVideoMode failed [Invalid width or height]");
    }
}

} // namespace
