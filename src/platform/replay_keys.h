#pragma once
// A recording watched in the window: its keys go to the game at the
// replay's pace, and the keys the viewer presses steer the replay instead of
// reaching the game. SPACE pauses and resumes, + and - change the pace,
// Right and Left step one key, Up and Down go to the next or the previous
// turn, Page Down and Page Up to the next or the previous level, Home and
// End to the first and the last frame, digits then Return to that turn;
// every move pauses. Escape ends the replay; the frame it stands on stays.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/key_event.h"
#include "core/replay_pace.h"
#include "core/seekable_replay.h"
#include "platform/event_filter.h"

enum class ReplayControl {
    None,
    PauseOrResume,
    Faster,
    Slower,
    End,
    StepForward,
    StepBack,
    NextTurn,
    PreviousTurn,
    NextLevel,
    PreviousLevel,
    First,
    Last,
    // A digit of the turn to go to, the digit before it taken back, and the
    // key that goes there.
    TurnDigit,
    EraseDigit,
    GoToTurn,
};

// What a key the viewer pressed does to the replay.
[[nodiscard]] ReplayControl replayControlFor(const KeyEvent& key);

class ReplayKeys {
public:
    // replay is the recording, whose seed the game is played on; title is
    // the window's caption, which where the viewer stands is added to. With
    // at, the replay opens paused on the frame after that many keys;
    // without, it plays from the first frame at the normal pace.
    ReplayKeys(SeekableReplay& replay, std::string title,
               std::optional<std::size_t> at = std::nullopt);

    // The loop's own game stands aside: the replay owns the game it shows.
    template <class Game> void start(Game& /*game*/, KeyEvent& /*key*/) { open(); }
    // Once per iteration of the main loop: the viewer's key, then every
    // recorded key that is due.
    template <class Game> void handTo(Game& /*game*/, KeyEvent& /*key*/) { advance(); }

    void open();
    void advance();
    // Goes to the frame after keys keys, paused, as a move of the viewer
    // does (the page's timeline).
    void goTo(std::size_t keys);

    // Escape was pressed, or the last key was played and nothing moves.
    [[nodiscard]] bool ended() const { return stopped_ || (atEnd() && pace_.paused()); }
    // Keys still come on their own: the loop must not sleep until an event.
    [[nodiscard]] bool moving() const { return !ended() && !pace_.paused(); }
    [[nodiscard]] const ReplayPace& pace() const { return pace_; }
    [[nodiscard]] const SeekableReplay& replay() const { return replay_; }
    // "replay 1x: key 12 of 300, turn 7, level 1", what the caption adds.
    [[nodiscard]] std::string stateText() const;
    // Counts each change of stateText, for those who show it elsewhere.
    [[nodiscard]] std::uint64_t stateChanges() const { return stateChanges_; }

private:
    void steer(const KeyEvent& key);
    // Goes to the frame after keys keys, paused.
    void moveTo(std::size_t keys);
    [[nodiscard]] bool nextKeyDue();
    [[nodiscard]] bool atEnd() const;
    void showState();

    SeekableReplay& replay_;
    std::string title_;
    std::optional<std::size_t> at_;
    ReplayPace pace_;
    // The turn typed so far, digits only.
    std::string typedTurn_;
    bool stopped_ = false;
    std::uint32_t lastTick_ = 0;
    std::uint32_t iterationStart_ = 0;
    std::uint64_t stateChanges_ = 0;
};
