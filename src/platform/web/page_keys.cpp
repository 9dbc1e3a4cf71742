#include "platform/web/page_keys.h"

#include <SDL.h>

#include <algorithm>
#include <span>

#include "core/console.h"
#include "platform/display_state.h"
#include "platform/web/page_bridge.h"

namespace {

// Nothing waits to be drawn or handed to the game: the last frame is on the
// canvas as it will stay until the player acts.
[[nodiscard]] bool pageIsIdle() {
    if (pageHoldsKey() || theDisplay.keyPending || SDL_PollEvent(nullptr) != 0 ||
        theDisplay.fontRebuildPending || theDisplay.repaintPending) {
        return false;
    }
    const std::span<ConsoleCell> cells = consoleCells();
    return std::none_of(cells.begin(), cells.end(),
                        [](const ConsoleCell& cell) { return cell.dirty; });
}

} // namespace

void passOnPageKey(bool mayRest) {
    if (mayRest && pageIsIdle()) {
        sleepUntilPageInput();
    }
    releasePageKey();
}
