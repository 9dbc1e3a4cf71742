/*
 * Drives the page's key flow after each frame and reports a watched replay's position to the page
 * as JSON. passOnPageKey mirrors the status line, may sleep until the page has input, then lets
 * one held key into the event queue. PageReplayKeys sends the timeline once, at start. It sends
 * the state again only when the replay's change count has moved.
 */
#include "platform/web/page_keys.h"

#include <SDL.h>

#include "platform/main_loop.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_mirror.h"

namespace {

// Nothing waits to be drawn or handed to the game: the last frame is on the
// canvas as it will stay until the player acts.
[[nodiscard]] bool pageIsIdle() {
    // All three must hold: no held key, no queued event, and the display at rest; any one of them
    // failing means another frame has work.
    return !pageHoldsKey() && SDL_PollEvent(nullptr) == 0 && displayAtRest();
}

// The page's text is plain: no quote or backslash ever reaches it.
[[nodiscard]] std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

void passOnPageKey(bool mayRest) {
    mirrorStatusInPage();
    if (mayRest && pageIsIdle()) {
        // The sleep comes before the release, so a key that ends the sleep is let through on
        // waking rather than a frame later.
        sleepUntilPageInput();
    }
    releasePageKey();
}

void PageReplayKeys::tellTimeline() const {
    const ReplayTimeline& timeline = replay_.replay().timeline();
    std::string arrivals;
    for (const std::size_t arrival : timeline.levelArrivals()) {
        // Arrivals are joined by commas: arrivals at keys 3 and 40 give "3,40".
        arrivals += (arrivals.empty() ? "" : ",") + std::to_string(arrival);
    }
    tellPageOfReplay("replayTimeline", "{\"keys\":" + std::to_string(timeline.keyCount()) +
                                           ",\"arrivals\":[" + arrivals +
                                           "],\"day\":" + quoted(day_) + "}");
}

void PageReplayKeys::tellState() {
    // An unchanged count means the page already has this state, and it is not sent again.
    if (told_ == replay_.stateChanges()) {
        return;
    }
    told_ = replay_.stateChanges();
    const SeekableReplay& replay = replay_.replay();
    const std::size_t here = replay.position();
    tellPageOfReplay("replayState",
                     "{\"position\":" + std::to_string(here) +
                         ",\"keys\":" + std::to_string(replay.timeline().keyCount()) +
                         ",\"turn\":" + std::to_string(replay.timeline().turnAt(here)) +
                         ",\"level\":" + std::to_string(replay.timeline().levelAt(here)) +
                         ",\"paused\":" + (replay_.pace().paused() ? "true" : "false") +
                         ",\"over\":" + (replay_.ended() ? "true" : "false") +
                         ",\"pace\":" + quoted(std::string(replay_.pace().speedName())) +
                         ",\"text\":" + quoted(replay_.stateText()) + "}");
}
