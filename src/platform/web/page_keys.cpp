#include "platform/web/page_keys.h"

#include <SDL.h>

#include "platform/main_loop.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_mirror.h"

namespace {

// Nothing waits to be drawn or handed to the game: the last frame is on the
// canvas as it will stay until the player acts.
[[nodiscard]] bool pageIsIdle() {
    return !pageHoldsKey() && SDL_PollEvent(nullptr) == 0 && displayAtRest();
}

} // namespace

void passOnPageKey(bool mayRest) {
    mirrorStatusInPage();
    if (mayRest && pageIsIdle()) {
        sleepUntilPageInput();
    }
    releasePageKey();
}
