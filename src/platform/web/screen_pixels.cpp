#include "platform/web/screen_pixels.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdint>

namespace {

// A first lock would read the whole canvas back and then make it opaque, one
// pixel at a time; the canvas of a new window holds nothing worth reading.
EM_JS(void, lockWithoutReadingBack, (SDL_Surface * screen), {
    const discard = SDL.defaults.discardOnLock;
    const opaque = SDL.defaults.opaqueFrontBuffer;
    SDL.defaults.discardOnLock = true;
    SDL.defaults.opaqueFrontBuffer = false;
    _SDL_LockSurface(screen);
    SDL.defaults.discardOnLock = discard;
    SDL.defaults.opaqueFrontBuffer = opaque;
});

constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000u; // bytes red, green, blue, alpha

} // namespace

void holdScreenPixels(SDL_Surface* screen) {
    lockWithoutReadingBack(screen);
    auto* row = static_cast<std::uint8_t*>(screen->pixels);
    for (int y = 0; y < screen->h; ++y, row += screen->pitch) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(row);
        std::fill(pixels, pixels + screen->w, OPAQUE_BLACK);
    }
}
