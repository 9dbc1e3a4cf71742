#pragma once
// How fast a replay hands the game its keys: a ladder of speeds from a
// quarter to 16 times the normal four keys a second, then as fast as the
// machine goes. Time comes in from outside, so the pace is plain arithmetic.

#include <cstdint>
#include <string_view>

class ReplayPace {
public:
    // Starts at the normal pace, running.
    ReplayPace();

    void faster();
    void slower();
    void pauseOrResume();

    [[nodiscard]] bool paused() const { return paused_; }
    // The top of the ladder: keys as fast as the game takes them; takeKey is
    // no longer asked.
    [[nodiscard]] bool unlimited() const;
    // "1/4x" to "16x", or "full speed".
    [[nodiscard]] std::string_view speedName() const;

    // Time has passed since the last call (none counts while paused).
    void advance(std::uint32_t milliseconds);
    // One key's share of the time passed, if there is one.
    [[nodiscard]] bool takeKey();

private:
    int step_;
    bool paused_ = false;
    // Keys owed, in thousandths of a key.
    std::uint32_t owed_ = 0;
};
