#include "platform/web/canvas_presenter.h"

#include <SDL.h>
#include <emscripten.h>

#include "platform/display_state.h"
#include "platform/present.h"

namespace {

// The surface's pixels are bytes red, green, blue, alpha (always opaque), one
// row after the other: exactly an image of the canvas's own layout. The page
// is told of the first frame, which it may have had drawn small to show sooner.
EM_JS(void, putOnCanvas,
      (const void* pixels, int width, int height, int left, int top, int areaWidth, int areaHeight),
      {
          const image = new ImageData(
              new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
          Module["canvas"].getContext("2d").putImageData(image, 0, 0, left, top, areaWidth,
                                                         areaHeight);
          if (!Module["framePut"]) {
              Module["framePut"] = true;
              window.dispatchEvent(new Event("marrowdeep-first-frame"));
          }
      });

void putUpdate(const ScreenUpdate& update) {
    const SDL_Surface* screen = theDisplay.screen;
    if (update.wholeWindow) {
        putOnCanvas(screen->pixels, screen->w, screen->h, 0, 0, screen->w, screen->h);
        return;
    }
    for (const PixelRectangle& area : update.areas) {
        putOnCanvas(screen->pixels, screen->w, screen->h, area.left, area.top, area.width,
                    area.height);
    }
}

} // namespace

void presentOnCanvas() {
    setPresenter(putUpdate);
}
