/*
 * Feeds hand-made classic-library events straight to `eventFilter` and checks their effect on the
 * shared display state. Key presses are queued for `takeKey`, each keeping its symbol, with a
 * character only below 128. Other events pass through and change nothing. A quit event makes the
 * next `pollAndPresent` return false. A resize makes a new window, marks the font for rescaling
 * and dirties every cell; impossible or oversized windows are kept or cut. F11 and Alt+Return
 * toggle full screen and are withheld from the game. The filter returns 1 for every event shown,
 * so each event still goes on to the library's queue.
 */
#include "platform/event_filter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/console.h"
#include "platform/display_state.h"
#include "platform/main_loop.h"
#include "support/display_fixture.h"

namespace {

// `unicode` carries the translated character; it is filled in by hand here.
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

// Symbols are kept even when no character is handed on: é (0xE9) and alpha (0x3B1) both become 0,
// while Delete at 127 is still below 128 and kept.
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

    // The sentinel values show whether `takeKey` writes anything when the queue is empty.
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
    // A key release, mouse motion and a focus change must neither queue a key nor request a quit.
    for (const SDL_Event* event : {&release, &motion, &focus}) {
        EXPECT_EQ(eventFilter(event), 1);
    }
    KeyEvent key;
    EXPECT_FALSE(takeKey(key));
    EXPECT_FALSE(theDisplay.quitRequested);
}

TEST_F(EventFilterTest, ClosingTheWindowEndsTheLoopAtTheNextPoll) {
    // The first poll shows that the loop was running before the close arrived.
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
    // In the 56 : 40 shape, 400 / 40 gives cells of 10 pixels and a console 560 wide, which leaves
    // (800 - 560) / 2 = 120 for the left margin.
    const SDL_Event event = resize(800, 400);
    EXPECT_EQ(eventFilter(&event), 1);
    EXPECT_EQ(theDisplay.screen->w, 800);
    EXPECT_EQ(theDisplay.screen->h, 400);
    EXPECT_EQ(theDisplay.originX, 120);
    EXPECT_EQ(theDisplay.cellPixelWidth, 10);
    EXPECT_TRUE(theDisplay.fontRebuildPending);
    // Every cell must be drawn again in its new place.
    for (const ConsoleCell& cell : consoleCells()) {
        ASSERT_TRUE(cell.dirty);
    }
}

// A window the video library cannot make, whatever the player drags it to,
// is no reason to end the game: it goes on in the window it had.
TEST_F(EventFilterTest, AWindowThatCannotBeMadeOnResizeKeepsTheOneItHad) {
    const SDL_Event first = resize(800, 400);
    eventFilter(&first);
    // The library cannot make a -1 x -1 window. The size, margin and the loop afterwards must be
    // those of the 800 x 400 window made first.
    const SDL_Event impossible = resize(-1, -1);
    EXPECT_EQ(eventFilter(&impossible), 1) << "nothing may be thrown into the video library";
    EXPECT_TRUE(pollAndPresent()) << "the game goes on";
    EXPECT_EQ(theDisplay.screen->w, 800);
    EXPECT_EQ(theDisplay.screen->h, 400);
    EXPECT_EQ(theDisplay.originX, 120);
}

// A surface row of the classic library counts its bytes in 16 bits; a wider
// window ended the game (an X error with MIT-SHM, a failed mode without).
TEST_F(EventFilterTest, AWindowBeyondWhatTheLibraryCanGiveIsCutToTheLargestItCan) {
    // At 4 bytes a pixel, 16383 pixels make a row of 65532 bytes, while 16384 make 65536, one more
    // than 16 bits hold. Heights are cut to the same limit.
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
    };
    // asked for, given
    const Case CASES[] = {
        {16383, 300, 16383, 300},
        {16384, 300, 16383, 300},
        {40000, 200, 16383, 200},
        {200, 70000, 200, 16383},
    };
    for (const Case& c : CASES) {
        const SDL_Event event = resize(c.width, c.height);
        eventFilter(&event);
        EXPECT_TRUE(pollAndPresent()) << c.width << " x " << c.height;
        EXPECT_EQ(theDisplay.screen->w, c.expectedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(theDisplay.screen->h, c.expectedHeight) << c.width << " x " << c.height;
    }
}

// Same as `keyPress`, but with the modifier state set, for the full-screen shortcuts.
SDL_Event keyPressWith(SDLKey symbol, Uint16 character, SDLMod modifiers) {
    SDL_Event event = keyPress(symbol, character);
    event.key.keysym.mod = modifiers;
    return event;
}

TEST_F(EventFilterTest, F11AndAltReturnToggleFullScreenAndReachNoFurther) {
    struct Case {
        const char* name;
        SDLKey symbol;
        Uint16 character;
        SDLMod modifiers;
        bool toggles;
    };
    // key, symbol, character, modifiers, toggles full screen
    const Case CASES[] = {
        {"F11", SDLK_F11, 0, KMOD_NONE, true},
        {"Shift+F11", SDLK_F11, 0, KMOD_LSHIFT, true},
        {"left Alt+Return", SDLK_RETURN, '\r', KMOD_LALT, true},
        {"right Alt+Return", SDLK_RETURN, '\r', KMOD_RALT, true},
        {"Return", SDLK_RETURN, '\r', KMOD_NONE, false},
        {"Ctrl+Return", SDLK_RETURN, '\r', KMOD_LCTRL, false},
        {"Alt+a", SDLK_a, 'a', KMOD_LALT, false},
        {"F10", SDLK_F10, 0, KMOD_NONE, false},
    };
    // Every case starts from a window of known size.
    const SDL_Event window = resize(700, 400);
    eventFilter(&window);
    for (const Case& c : CASES) {
        // Each key is tried both from the window and from full screen; an extra F11 first puts the
        // display in the state needed.
        for (const bool fullScreenBefore : {false, true}) {
            if (theDisplay.fullScreen != fullScreenBefore) {
                const SDL_Event f11 = keyPress(SDLK_F11, 0);
                eventFilter(&f11);
            }
            const SDL_Event event = keyPressWith(c.symbol, c.character, c.modifiers);
            EXPECT_EQ(eventFilter(&event), 1);
            EXPECT_TRUE(pollAndPresent());
            // A toggling key flips the state, and any other key leaves it as it was.
            EXPECT_EQ(theDisplay.fullScreen, fullScreenBefore != c.toggles) << c.name;
            KeyEvent key;
            // A shortcut is used up by the filter, while any other key waits in the queue for the
            // game.
            EXPECT_EQ(takeKey(key), !c.toggles) << c.name << ": the key reaches the game";
            // Nothing else must wait in the queue either, including the F11 used to set the
            // starting state.
            EXPECT_FALSE(keyWaiting());
        }
    }
}

// Full screen is the desktop's size, the console centred in its shape; back
// in the window, the window has the size it had.
TEST_F(EventFilterTest, FullScreenCoversTheDesktopInTheConsolesShapeAndGoesBackToTheWindow) {
    const SDL_Event window = resize(700, 400);
    eventFilter(&window);
    const SDL_Event f11 = keyPress(SDLK_F11, 0);
    eventFilter(&f11);
    ASSERT_TRUE(theDisplay.fullScreen);
    const PixelSize desktop = theDisplay.desktop;
    EXPECT_EQ(theDisplay.screen->w, desktop.width);
    EXPECT_EQ(theDisplay.screen->h, desktop.height);
    // Cells are square in full screen, and the console's pixel size below comes from the scale
    // fraction.
    EXPECT_EQ(theDisplay.cellPixelWidth, theDisplay.cellPixelHeight);
    const int consoleWidth =
        CONSOLE_COLUMNS * theDisplay.scaleNumerator / theDisplay.scaleDenominator;
    const int consoleHeight =
        CONSOLE_ROWS * theDisplay.scaleNumerator / theDisplay.scaleDenominator;
    EXPECT_EQ(theDisplay.originX, (desktop.width - consoleWidth) / 2);
    EXPECT_EQ(theDisplay.originY, (desktop.height - consoleHeight) / 2);
    EXPECT_TRUE(theDisplay.fontRebuildPending);

    // A second F11 must bring back the 700 x 400 window it left.
    eventFilter(&f11);
    EXPECT_FALSE(theDisplay.fullScreen);
    EXPECT_EQ(theDisplay.screen->w, 700);
    EXPECT_EQ(theDisplay.screen->h, 400);
    EXPECT_TRUE(pollAndPresent());
}

} // namespace
