#pragma once
// A recording played back in the window: its keys go to the game at the
// replay's pace, and the keys the viewer presses steer the replay instead of
// reaching the game. SPACE pauses and resumes, + and - change the speed,
// Escape ends the replay; once it has ended the last frame stays.

#include <cstdint>
#include <string>
#include <vector>

#include "core/key_event.h"
#include "core/recording.h"
#include "platform/event_filter.h"
#include "platform/replay_pace.h"

enum class ReplayControl { None, PauseOrResume, Faster, Slower, End };

// What a key the viewer pressed does to the replay.
[[nodiscard]] ReplayControl replayControlFor(const KeyEvent& key);

class ReplayKeys {
public:
    // keys are the recording's (readRecordingFile), whose seed the generator
    // was given. title is the window's caption, which the replay's state is
    // added to.
    ReplayKeys(std::vector<KeyEvent> keys, std::string title);

    template <class Game> void start(Game& game, KeyEvent& key) { game.update(false, &key); }

    // Once per iteration of the main loop: the viewer's key, then every
    // recorded key that is due, each through key, which the game keeps.
    template <class Game> void handTo(Game& game, KeyEvent& key) {
        steer();
        while (nextKeyDue(key)) {
            game.update(true, &key);
        }
    }

    [[nodiscard]] bool ended() const { return ended_; }
    // Keys still come on their own: the loop must not sleep until an event.
    [[nodiscard]] bool moving() const { return !ended_ && !pace_.paused(); }
    [[nodiscard]] const ReplayPace& pace() const { return pace_; }

private:
    void steer();
    [[nodiscard]] bool nextKeyDue(KeyEvent& key);
    void showState();

    std::vector<KeyEvent> keys_;
    size_t nextKey_ = 0;
    std::string title_;
    ReplayPace pace_;
    bool ended_ = false;
    bool started_ = false;
    std::uint32_t lastTick_ = 0;
    std::uint32_t iterationStart_ = 0;
};
