/*
 * Reduces video library events to display state: key presses join the pending key queue, quit and
 * expose set flags, and resizes and full-screen toggles change the window. Those changes run
 * inside the library's C callback, so a failure is stored and later rethrown by
 * rethrowEventFailure. takeKey and keyWaiting read that queue.
 */
#include "platform/event_filter.h"

#include <SDL.h>

#include <exception>
#include <utility>

#include "platform/browser_keys.h"
#include "platform/display_state.h"
#include "platform/video_mode.h"

namespace {

std::exception_ptr heldFailure;

// Runs a change of the window, holding its failure for the next poll.
template <class Change> void changeWindow(Change change) {
    try {
        change();
    } catch (...) {
        // Only the first failure is kept until it is rethrown.
        if (!heldFailure) {
            heldFailure = std::current_exception();
        }
    }
}

#ifndef __EMSCRIPTEN__
// F11, or Return with either Alt, as players expect of a game's window (the
// page's full screen is the browser's).
bool togglesFullScreen(const SDL_keysym& key) {
    return key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0);
}
#endif

} // namespace

int eventFilter(const SDL_Event* event) {
    switch (event->type) {
    case SDL_KEYDOWN: {
#ifdef __EMSCRIPTEN__
        // The browser's sym is the page's own code, converted to desktop numbering.
        theDisplay.pendingKeys.push(
            translateBrowserKey(event->key.keysym.sym, event->key.keysym.unicode));
#else
        if (togglesFullScreen(event->key.keysym)) {
            changeWindow(toggleFullScreen);
            // The toggle key is consumed and never reaches the game.
            break;
        }
        // Characters 128 and above become '\0'; the key code still passes.
        const Uint16 translated = event->key.keysym.unicode;
        theDisplay.pendingKeys.push(
            {.character = translated < 128 ? static_cast<char>(translated) : '\0',
             .keyCode = event->key.keysym.sym});
#endif
        break;
    }
    case SDL_QUIT:
        theDisplay.quitRequested = true;
        break;
    case SDL_VIDEORESIZE:
        changeWindow([event] { setVideoMode(event->resize.w, event->resize.h); });
        break;
    case SDL_VIDEOEXPOSE:
        theDisplay.repaintPending = true;
        break;
    default:
        break;
    }
    return 1;
}

bool takeKey(KeyEvent& key) {
    return theDisplay.pendingKeys.take(key);
}

bool keyWaiting() {
    return !theDisplay.pendingKeys.empty();
}

void rethrowEventFailure() {
    if (heldFailure) {
        // Clearing before rethrowing means each failure is thrown once.
        std::rethrow_exception(std::exchange(heldFailure, nullptr));
    }
}

void resetEventFailure() {
    heldFailure = nullptr;
}
