#include "platform/video_mode.h"

#include <SDL.h>

#include "core/console.h"
#include "platform/display_error.h"
#include "platform/display_state.h"
#include "platform/screen_layout.h"

void setVideoMode(int width, int height) {
    if (SDL_SetVideoMode(width, height, 32, SDL_RESIZABLE) == nullptr &&
        SDL_SetVideoMode(width, height, 16, SDL_RESIZABLE) == nullptr) {
        raiseDisplayError("SDL_SetVideoMode failed", true);
    }
    SDL_Surface* screen = SDL_GetVideoSurface();
    theDisplay.screen = screen;
    SDL_FillRect(screen, nullptr, SDL_MapRGBA(screen->format, 0, 0, 0, 255));
#ifdef __EMSCRIPTEN__
    // Held for the surface's life, so that the renderer's locks are nested:
    // in the browser every outermost lock and unlock copies the whole canvas.
    // The page's presenter puts what was drawn on the canvas instead.
    SDL_LockSurface(screen);
#endif
    layOutConsole(theDisplay, screen->w, screen->h);
    markConsoleDirty();
    // The font is drawn in the window's pixel format and cell size; both may
    // have changed.
    theDisplay.fontRebuildPending = true;
    theDisplay.repaintPending = true;
}
