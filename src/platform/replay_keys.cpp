#include "platform/replay_keys.h"

#include <SDL.h>

#include <utility>

namespace {

// At full speed an iteration plays keys for this long before the frame is
// shown, so the window still answers.
constexpr std::uint32_t FULL_SPEED_SLICE_MS = 50;

} // namespace

ReplayControl replayControlFor(const KeyEvent& key) {
    switch (key.keyCode) {
    case SDLK_SPACE:
        return ReplayControl::PauseOrResume;
    case SDLK_ESCAPE:
        return ReplayControl::End;
    case SDLK_KP_PLUS:
    case SDLK_EQUALS: // + without Shift
        return ReplayControl::Faster;
    case SDLK_KP_MINUS:
    case SDLK_MINUS:
        return ReplayControl::Slower;
    default:
        // Other layouts put + and - elsewhere; the character still says.
        if (key.character == '+') {
            return ReplayControl::Faster;
        }
        return key.character == '-' ? ReplayControl::Slower : ReplayControl::None;
    }
}

ReplayKeys::ReplayKeys(std::vector<KeyEvent> keys, std::string title)
    : keys_(std::move(keys)), title_(std::move(title)) {}

void ReplayKeys::steer() {
    const std::uint32_t now = SDL_GetTicks();
    if (!started_) {
        started_ = true;
        lastTick_ = now;
        showState();
    }
    pace_.advance(now - lastTick_);
    lastTick_ = now;
    iterationStart_ = now;
    KeyEvent key;
    if (!takeKey(key) || ended_) {
        return;
    }
    switch (replayControlFor(key)) {
    case ReplayControl::PauseOrResume:
        pace_.pauseOrResume();
        break;
    case ReplayControl::Faster:
        pace_.faster();
        break;
    case ReplayControl::Slower:
        pace_.slower();
        break;
    case ReplayControl::End:
        ended_ = true;
        break;
    case ReplayControl::None:
        return;
    }
    showState();
}

bool ReplayKeys::nextKeyDue(KeyEvent& key) {
    if (ended_) {
        return false;
    }
    if (pace_.unlimited()
            ? pace_.paused() || SDL_GetTicks() - iterationStart_ >= FULL_SPEED_SLICE_MS
            : !pace_.takeKey()) {
        return false;
    }
    if (nextKey_ == keys_.size()) {
        ended_ = true;
        showState();
        return false;
    }
    key = keys_[nextKey_++];
    return true;
}

void ReplayKeys::showState() {
    std::string state;
    if (ended_) {
        state = "replay over";
    } else if (pace_.paused()) {
        state = "replay paused";
    } else {
        state = "replay " + std::string(pace_.speedName());
    }
    const std::string caption = title_ + " (" + state + ")";
    SDL_WM_SetCaption(caption.c_str(), caption.c_str());
}
