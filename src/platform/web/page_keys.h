#pragma once
// The keys of a game in the page. The page holds the player's key presses
// in order and lets one through a frame, so that a burst typed within one
// frame reaches the game whole; and a page with nothing to do sleeps until
// the player does something, instead of waking fifty times a second.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/catching_up.h"
#include "core/key_event.h"
#include "platform/event_filter.h"
#include "platform/replay_keys.h"
#include "platform/web/page_bridge.h"
#include "records/recording.h"

// Once a frame, after the game was handed its key: sleeps while the page
// is idle, if mayRest, then lets the next held key through to the window's
// events, which the next frame hands the game.
void passOnPageKey(bool mayRest);

// The player's keys, each saved in the page before the game is handed it.
class PageKeys {
public:
    // resumed are a kept game's keys, played before the first frame.
    explicit PageKeys(std::vector<KeyEvent> resumed) : resumed_(std::move(resumed)) {}

    template <class Game> void start(Game& game, KeyEvent& key) {
        catchUp(game, key, resumed_);
        resumed_.clear();
    }

    template <class Game> void handTo(Game& game, KeyEvent& key) {
        if (takeKey(key)) {
            saveKeyInPage(recordingLineText(key));
            game.update(true, &key);
        }
        passOnPageKey(true);
    }

private:
    std::vector<KeyEvent> resumed_;
};

// A recording watched in the page: the viewer's keys and the page's
// controls steer it, the page is told where it stands, and while nothing
// moves the page rests.
class PageReplayKeys {
public:
    // day: the date of a game of the day, which the page names.
    PageReplayKeys(SeekableReplay& replay, std::string title, std::optional<std::size_t> at,
                   std::string day)
        : replay_(replay, std::move(title), at), day_(std::move(day)) {}

    template <class Game> void start(Game& game, KeyEvent& key) {
        replay_.start(game, key);
        tellTimeline();
        tellState();
    }
    [[nodiscard]] bool moving() const { return replay_.moving(); }

    template <class Game> void handTo(Game& game, KeyEvent& key) {
        if (const std::optional<std::size_t> keys = takePageSeek()) {
            replay_.goTo(*keys);
        }
        replay_.handTo(game, key);
        tellState();
        passOnPageKey(!replay_.moving());
    }

private:
    void tellTimeline() const;
    // Once the state changed since the page was last told.
    void tellState();

    ReplayKeys replay_;
    std::string day_;
    std::uint64_t told_ = 0;
};
