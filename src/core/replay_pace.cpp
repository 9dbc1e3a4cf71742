#include "core/replay_pace.h"

#include <algorithm>
#include <array>

namespace {

struct Speed {
    std::string_view name;
    // 0: unlimited.
    std::uint32_t keysPerSecond;
};

// name shown, keys a second
constexpr auto SPEEDS = std::to_array<Speed>({
    {"1/4x", 1},
    {"1/2x", 2},
    {"1x", 4},
    {"2x", 8},
    {"4x", 16},
    {"8x", 32},
    {"16x", 64},
    {"full speed", 0},
});
constexpr int NORMAL_STEP = 2;
constexpr int LAST_STEP = static_cast<int>(SPEEDS.size()) - 1;

constexpr std::uint32_t ONE_KEY = 1000;
// After a stall (a window dragged about, a slow machine) the replay catches
// up at most this much time, rather than rushing through the keys it missed.
constexpr std::uint32_t LONGEST_CATCH_UP_MS = 100;

} // namespace

ReplayPace::ReplayPace() : step_(NORMAL_STEP) {}

void ReplayPace::faster() {
    step_ = std::min(step_ + 1, LAST_STEP);
}

void ReplayPace::slower() {
    step_ = std::max(step_ - 1, 0);
}

void ReplayPace::pauseOrResume() {
    paused_ = !paused_;
    owed_ = 0;
}

bool ReplayPace::unlimited() const {
    return SPEEDS[step_].keysPerSecond == 0;
}

std::string_view ReplayPace::speedName() const {
    return SPEEDS[step_].name;
}

void ReplayPace::advance(std::uint32_t milliseconds) {
    if (paused_ || unlimited()) {
        return;
    }
    const std::uint32_t keysPerSecond = SPEEDS[step_].keysPerSecond;
    const std::uint32_t most = ONE_KEY + keysPerSecond * LONGEST_CATCH_UP_MS;
    owed_ = std::min(most, owed_ + std::min(milliseconds, 1000U) * keysPerSecond);
}

bool ReplayPace::takeKey() {
    if (paused_ || owed_ < ONE_KEY) {
        return false;
    }
    owed_ -= ONE_KEY;
    return true;
}
