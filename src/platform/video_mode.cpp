#include "platform/video_mode.h"

#include <SDL.h>

#include "core/console.h"
#include "platform/display_error.h"
#include "platform/display_state.h"
#include "platform/screen_layout.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/screen_pixels.h"
#endif

void setVideoMode(int width, int height) {
    if (SDL_SetVideoMode(width, height, 32, SDL_RESIZABLE) == nullptr &&
        SDL_SetVideoMode(width, height, 16, SDL_RESIZABLE) == nullptr) {
        raiseDisplayError("SDL_SetVideoMode failed", true);
    }
    SDL_Surface* screen = SDL_GetVideoSurface();
    theDisplay.screen = screen;
#ifdef __EMSCRIPTEN__
    holdScreenPixels(screen);
#else
    SDL_FillRect(screen, nullptr, SDL_MapRGBA(screen->format, 0, 0, 0, 255));
#endif
    layOutConsole(theDisplay, screen->w, screen->h);
    markConsoleDirty();
    // The font is drawn in the window's pixel format and cell size; both may
    // have changed.
    theDisplay.fontRebuildPending = true;
    theDisplay.repaintPending = true;
}
