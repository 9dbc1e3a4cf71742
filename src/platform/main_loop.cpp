#include "platform/main_loop.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "core/console.h"
#include "platform/display_state.h"
#include "platform/event_filter.h"
#include "platform/present.h"
#include "platform/renderer.h"
#include "platform/window_wait.h"

namespace {

constexpr Uint32 FRAME_MS = 20;

} // namespace

bool pollAndPresent() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
#ifdef __EMSCRIPTEN__
        // The browser's video library has no event filter to call it.
        eventFilter(&event);
#endif
    }
    rethrowEventFailure();
    // A new window surface first rescales the font, which draws nothing; the
    // console goes out with it, so a black window never shows before it.
    const bool rescaling = theDisplay.fontRebuildPending;
    std::vector<PixelRectangle> drawn = renderConsole();
    if (rescaling) {
        drawn = renderConsole();
    }
    presentFrame(drawn);
    return !theDisplay.quitRequested;
}

bool displayAtRest() {
    const auto cells = consoleCells();
    return !keyWaiting() && !theDisplay.quitRequested && !theDisplay.fontRebuildPending &&
           !theDisplay.repaintPending &&
           std::none_of(cells.begin(), cells.end(),
                        [](const ConsoleCell& cell) { return cell.dirty; });
}

void waitForNextFrame(bool keysComing) {
    if (!keysComing && keyWaiting()) {
        return;
    }
    if (!keysComing && displayAtRest() && waitForWindowEvent()) {
        // A key that ended the sleep reaches the queue now, not a frame later.
        SDL_PumpEvents();
        return;
    }
    SDL_Delay(FRAME_MS);
}
