/*
 * Maps the viewer's keys to ReplayControl values and uses them to drive a SeekableReplay, pacing
 * the recorded keys by ReplayPace and SDL's millisecond clock. open positions the replay. Each
 * advance then steers by at most one viewer key and plays every recorded key that is due. Each
 * change of position or pace ends in showState, which rewrites the window caption and counts the
 * call. Viewer moves go through moveTo, which pauses first, and reaching the last key pauses too,
 * so the replay rests on a frame until told to go on.
 */
#include "platform/replay_keys.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "core/key_codes.h"

namespace {

// At full speed an iteration plays keys for this long before the frame is
// shown, so the window still answers.
constexpr std::uint32_t FULL_SPEED_SLICE_MS = 50;
// More digits than any game's turns.
constexpr std::size_t LONGEST_TURN = 9;
constexpr int KEY_BACKSPACE = 8;

// In the game's numbering (core/key_codes.h), which the browser's keys are
// translated to as well; the browser's video library numbers them otherwise.
[[nodiscard]] ReplayControl movementControl(int keyCode) {
    switch (keyCode) {
    case KEY_RIGHT:
        return ReplayControl::StepForward;
    case KEY_LEFT:
        return ReplayControl::StepBack;
    case KEY_UP:
        return ReplayControl::NextTurn;
    case KEY_DOWN:
        return ReplayControl::PreviousTurn;
    case KEY_PAGE_DOWN:
        return ReplayControl::NextLevel;
    case KEY_PAGE_UP:
        return ReplayControl::PreviousLevel;
    case KEY_HOME:
        return ReplayControl::First;
    case KEY_END:
        return ReplayControl::Last;
    case KEY_RETURN:
    case KEY_KEYPAD_ENTER:
        return ReplayControl::GoToTurn;
    case KEY_BACKSPACE:
        return ReplayControl::EraseDigit;
    default:
        return ReplayControl::None;
    }
}

} // namespace

ReplayControl replayControlFor(const KeyEvent& key) {
    // Named keys are checked first, so SPACE and Escape take effect whatever character they carry.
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
        break;
    }
    // Other layouts put + and - and the digits elsewhere; the character
    // still says.
    if (key.character == '+') {
        return ReplayControl::Faster;
    }
    if (key.character == '-') {
        return ReplayControl::Slower;
    }
    if (key.character >= '0' && key.character <= '9') {
        return ReplayControl::TurnDigit;
    }
    // Only keys whose character is not +, - or a digit reach this call, so a key carrying a digit
    // character is read as a digit even if its key code is a movement key.
    return movementControl(key.keyCode);
}

ReplayKeys::ReplayKeys(SeekableReplay& replay, std::string title, std::optional<std::size_t> at)
    : replay_(replay), title_(std::move(title)), at_(at) {}

// With at, moveTo leaves the replay paused on that frame; without it, seek(0) leaves the pace
// untouched. lastTick_ is taken after opening, so the first advance does not count the time
// opening took.
void ReplayKeys::open() {
    replay_.open();
    if (at_) {
        moveTo(*at_);
    } else {
        replay_.seek(0);
    }
    lastTick_ = SDL_GetTicks();
    showState();
}

void ReplayKeys::advance() {
    const std::uint32_t now = SDL_GetTicks();
    // Unsigned 32-bit subtraction gives the right gap even when SDL_GetTicks wraps around.
    pace_.advance(now - lastTick_);
    lastTick_ = now;
    iterationStart_ = now;
    KeyEvent key;
    // Once Escape has stopped the replay, keys that are taken are no longer steered.
    if (takeKey(key) && !stopped_) {
        steer(key);
    }
    bool played = false;
    // Each due key is one seek forward, and the caption is redrawn once afterwards rather than
    // once per key.
    while (nextKeyDue()) {
        replay_.seek(replay_.position() + 1);
        played = true;
    }
    if (played) {
        showState();
    }
}

void ReplayKeys::steer(const KeyEvent& key) {
    const ReplayControl control = replayControlFor(key);
    const ReplayTimeline& timeline = replay_.timeline();
    const std::size_t here = replay_.position();
    // Any other control drops a half-typed turn; None keeps it, so a key with no meaning does not
    // wipe the digits.
    if (control != ReplayControl::TurnDigit && control != ReplayControl::EraseDigit &&
        control != ReplayControl::GoToTurn && control != ReplayControl::None) {
        typedTurn_.clear();
    }
    switch (control) {
    case ReplayControl::PauseOrResume:
        // Resuming while paused at the end restarts from key 0. seek is used here instead of
        // moveTo, which would pause again.
        if (pace_.paused() && atEnd()) {
            // Played again from the start, as a player would expect.
            replay_.seek(0);
        }
        pace_.pauseOrResume();
        break;
    case ReplayControl::Faster:
        pace_.faster();
        break;
    case ReplayControl::Slower:
        pace_.slower();
        break;
    case ReplayControl::End:
        stopped_ = true;
        break;
    case ReplayControl::StepForward:
        moveTo(here + 1);
        break;
    case ReplayControl::StepBack:
        // The value is clamped by hand because here - 1 at 0 would wrap to the largest size_t.
        moveTo(here > 0 ? here - 1 : 0);
        break;
    case ReplayControl::NextTurn:
        moveTo(timeline.nextTurnStart(here));
        break;
    case ReplayControl::PreviousTurn:
        moveTo(timeline.previousTurnStart(here));
        break;
    case ReplayControl::NextLevel:
        moveTo(timeline.nextLevelArrival(here));
        break;
    case ReplayControl::PreviousLevel:
        moveTo(timeline.previousLevelArrival(here));
        break;
    case ReplayControl::First:
        moveTo(0);
        break;
    case ReplayControl::Last:
        moveTo(LAST_FRAME);
        break;
    case ReplayControl::TurnDigit:
        // LONGEST_TURN caps the text at 9 digits, at most 999999999, which std::stol can hold in
        // any long.
        if (typedTurn_.size() < LONGEST_TURN) {
            typedTurn_ += static_cast<char>(key.character);
        }
        break;
    case ReplayControl::EraseDigit:
        if (!typedTurn_.empty()) {
            typedTurn_.pop_back();
        }
        break;
    case ReplayControl::GoToTurn:
        if (!typedTurn_.empty()) {
            // For example, typing 1, then 2, then Return goes to startOfTurn(12) and clears the
            // typed text.
            moveTo(timeline.startOfTurn(std::stol(typedTurn_)));
            typedTurn_.clear();
        }
        break;
    // This returns before showState, so a key with no meaning leaves the caption and stateChanges_
    // as they were.
    case ReplayControl::None:
        return;
    }
    showState();
}

void ReplayKeys::goTo(std::size_t keys) {
    // Once the replay is stopped, moves from outside are ignored just as the viewer's keys are.
    if (stopped_) {
        return;
    }
    typedTurn_.clear();
    moveTo(keys);
    showState();
}

void ReplayKeys::moveTo(std::size_t keys) {
    if (!pace_.paused()) {
        pace_.pauseOrResume();
    }
    // Counts past the end land on the last frame: in a 300-key recording, 500 becomes 300.
    replay_.seek(std::min(keys, replay_.timeline().keyCount()));
}

bool ReplayKeys::atEnd() const {
    return replay_.position() >= replay_.timeline().keyCount();
}

bool ReplayKeys::nextKeyDue() {
    if (stopped_ || pace_.paused()) {
        return false;
    }
    if (atEnd()) {
        // The last frame stays, paused, ready to be stepped back from.
        pace_.pauseOrResume();
        showState();
        return false;
    }
    // At unlimited pace, keys are played until 50 ms of this iteration have passed; otherwise
    // ReplayPace decides whether one more key is due.
    return pace_.unlimited() ? SDL_GetTicks() - iterationStart_ < FULL_SPEED_SLICE_MS
                             : pace_.takeKey();
}

std::string ReplayKeys::stateText() const {
    std::string state;
    // ended() is checked before paused(), since a finished replay is also paused.
    if (ended()) {
        state = "replay over";
    } else if (pace_.paused()) {
        state = "replay paused";
    } else {
        state = "replay " + std::string(pace_.speedName());
    }
    const ReplayTimeline& timeline = replay_.timeline();
    const std::size_t here = replay_.position();
    state += ": key " + std::to_string(here) + " of " + std::to_string(timeline.keyCount()) +
             ", turn " + std::to_string(timeline.turnAt(here)) + ", level " +
             std::to_string(timeline.levelAt(here));
    if (!typedTurn_.empty()) {
        // The trailing underscore marks where the next digit goes, as in "; to turn 12_".
        state += "; to turn " + typedTurn_ + "_";
    }
    return state;
}

void ReplayKeys::showState() {
    ++stateChanges_;
    const std::string caption = title_ + " (" + stateText() + ")";
    SDL_WM_SetCaption(caption.c_str(), caption.c_str());
}
