#include "platform/event_filter.h"

#include <SDL.h>

#include <exception>
#include <utility>

#include "platform/browser_keys.h"
#include "platform/display_state.h"
#include "platform/video_mode.h"

namespace {

std::exception_ptr heldFailure;

void resizeWindow(int width, int height) {
    try {
        setVideoMode(width, height);
    } catch (...) {
        if (!heldFailure) {
            heldFailure = std::current_exception();
        }
    }
}

} // namespace

int eventFilter(const SDL_Event* event) {
    switch (event->type) {
    case SDL_KEYDOWN: {
#ifdef __EMSCRIPTEN__
        theDisplay.pendingKeys.push(
            translateBrowserKey(event->key.keysym.sym, event->key.keysym.unicode));
#else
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
        resizeWindow(event->resize.w, event->resize.h);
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
        std::rethrow_exception(std::exchange(heldFailure, nullptr));
    }
}

void resetEventFailure() {
    heldFailure = nullptr;
}
