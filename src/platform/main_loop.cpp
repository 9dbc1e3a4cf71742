#include "platform/main_loop.h"

#include <SDL.h>

#include "platform/display_state.h"
#include "platform/event_filter.h"
#include "platform/present.h"
#include "platform/renderer.h"

bool pollAndPresent() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
#ifdef __EMSCRIPTEN__
        // The browser's video library has no event filter to call it.
        eventFilter(&event);
#endif
    }
    rethrowEventFailure();
    presentFrame(renderConsole());
    return !theDisplay.quitRequested;
}

void waitForNextFrame() {
    SDL_Delay(20);
}
