#include "platform/main_loop.h"

#include <SDL.h>

#include "platform/display_state.h"
#include "platform/event_filter.h"
#include "platform/renderer.h"

bool pollAndPresent() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
    rethrowEventFailure();
    renderConsole();
    SDL_Flip(theDisplay.screen);
    return !theDisplay.quitRequested;
}

void waitForNextFrame() {
    SDL_Delay(20);
}
