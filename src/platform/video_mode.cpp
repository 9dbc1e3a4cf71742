#include "platform/video_mode.h"

#include <SDL.h>

#include <algorithm>

#include "core/console.h"
#include "platform/display_error.h"
#include "platform/display_state.h"
#include "platform/screen_layout.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/screen_pixels.h"
#endif

namespace {

// The classic library keeps a surface's row length in bytes in 16 bits, so
// at 4 bytes a pixel no window surface can be wider than 16383 pixels (with
// MIT-SHM the X server ends the program over a wider one); the same bound on
// the height keeps every position inside the 16-bit rectangles.
constexpr int LARGEST_SIDE = 65535 / 4;

bool makeSurface(int width, int height, bool fullScreen) {
    const Uint32 flags = fullScreen ? SDL_FULLSCREEN : SDL_RESIZABLE;
    return SDL_SetVideoMode(width, height, 32, flags) != nullptr ||
           SDL_SetVideoMode(width, height, 16, flags) != nullptr;
}

void applyVideoMode(int width, int height, bool fullScreen) {
    width = std::min(width, LARGEST_SIDE);
    height = std::min(height, LARGEST_SIDE);
    const SDL_Surface* previous = theDisplay.screen;
    const PixelSize previousSize =
        previous != nullptr ? PixelSize{previous->w, previous->h} : PixelSize{};
    const bool previousFullScreen = theDisplay.fullScreen;
    if (!makeSurface(width, height, fullScreen)) {
        // The game goes on in the window it had.
        if (previous == nullptr ||
            !makeSurface(previousSize.width, previousSize.height, previousFullScreen)) {
            raiseDisplayError("SDL_SetVideoMode failed", true);
        }
        fullScreen = previousFullScreen;
    }
    theDisplay.fullScreen = fullScreen;
    SDL_Surface* screen = SDL_GetVideoSurface();
    theDisplay.screen = screen;
#ifdef __EMSCRIPTEN__
    holdScreenPixels(screen);
#else
    SDL_FillRect(screen, nullptr, SDL_MapRGBA(screen->format, 0, 0, 0, 255));
#endif
    layOutConsole(theDisplay, screen->w, screen->h);
    if (!theDisplay.openedBeside) {
        markConsoleDirty();
    }
    // The font is drawn in the window's pixel format and cell size; both may
    // have changed.
    theDisplay.fontRebuildPending = true;
    theDisplay.repaintPending = true;
}

} // namespace

void setVideoMode(int width, int height) {
    applyVideoMode(width, height, theDisplay.fullScreen);
}

void toggleFullScreen() {
    if (theDisplay.fullScreen) {
        applyVideoMode(theDisplay.windowedSize.width, theDisplay.windowedSize.height, false);
        return;
    }
    theDisplay.windowedSize = {theDisplay.screen->w, theDisplay.screen->h};
    applyVideoMode(theDisplay.desktop.width, theDisplay.desktop.height, true);
}
