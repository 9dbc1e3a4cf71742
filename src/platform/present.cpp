/*
 * presentFrame picks a whole-window flip when repaintPending is set, clearing it so the flip
 * happens once, and otherwise clips the drawn areas to the surface and sends what remains as
 * rectangles; both go through currentPresenter, which tests may replace.
 */
#include "platform/present.h"

#include <SDL.h>

#include <algorithm>

#include "platform/display_state.h"

namespace {

void updateScreen(const ScreenUpdate& update) {
    SDL_Surface* screen = theDisplay.screen;
    if (update.wholeWindow) {
        SDL_Flip(screen);
        return;
    }
    std::vector<SDL_Rect> rectangles;
    rectangles.reserve(update.areas.size());
    for (const PixelRectangle& area : update.areas) {
        // The library's rectangles hold 16-bit fields, so each clipped area is narrowed to them.
        rectangles.push_back({static_cast<Sint16>(area.left), static_cast<Sint16>(area.top),
                              static_cast<Uint16>(area.width), static_cast<Uint16>(area.height)});
    }
    SDL_UpdateRects(screen, static_cast<int>(rectangles.size()), rectangles.data());
}

Presenter currentPresenter = updateScreen;

// A collapsed window lays the console out for 2 x 2 pixels, beyond a 1 x 1
// surface; the video library would send such areas unchecked.
std::vector<PixelRectangle> insideWindow(const std::vector<PixelRectangle>& areas) {
    const int width = theDisplay.screen->w;
    const int height = theDisplay.screen->h;
    std::vector<PixelRectangle> inside;
    for (const PixelRectangle& area : areas) {
        const int left = std::max(area.left, 0);
        const int top = std::max(area.top, 0);
        // Example: on a 1 x 1 surface a 2 x 2 area at 0, 0 becomes 1 x 1, and one at 1, 0 is
        // dropped.
        const int right = std::min(area.left + area.width, width);
        const int bottom = std::min(area.top + area.height, height);
        if (right > left && bottom > top) {
            inside.push_back({left, top, right - left, bottom - top});
        }
    }
    return inside;
}

} // namespace

void presentFrame(const std::vector<PixelRectangle>& drawn) {
    if (theDisplay.repaintPending) {
        theDisplay.repaintPending = false;
        currentPresenter({.wholeWindow = true, .areas = {}});
        return;
    }
    std::vector<PixelRectangle> areas = insideWindow(drawn);
    // Nothing left after clipping sends nothing, so an idle frame makes no library call.
    if (!areas.empty()) {
        currentPresenter({.wholeWindow = false, .areas = std::move(areas)});
    }
}

void setPresenter(Presenter presenter) {
    currentPresenter = presenter;
}

void resetPresenter() {
    currentPresenter = updateScreen;
}
