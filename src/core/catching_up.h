#pragma once
// A saved game resumes by replaying its keys. The frames between them are
// never seen, so while it catches up the game skips composing them (what a
// frame leaves behind, the status line's memory of the player, is still
// kept) and only the frame of the last key is composed.

#include <cstddef>
#include <vector>

#include "core/key_event.h"

// True while a game catches up; the game then composes no frame.
[[nodiscard]] bool framesSkipped();

// Frames are skipped while one of these lives.
class SkippedFrames {
public:
    SkippedFrames();
    ~SkippedFrames();
    SkippedFrames(const SkippedFrames&) = delete;
    SkippedFrames& operator=(const SkippedFrames&) = delete;

private:
    bool before_;
};

// Brings a game just built to the frame of its last key: its first update
// without a key, then every key through key (which the game keeps pointing
// at), composing only the last frame. Game offers update(bool keyAvailable,
// const KeyEvent* key).
template <class Game> void catchUp(Game& game, KeyEvent& key, const std::vector<KeyEvent>& keys) {
    if (keys.empty()) {
        game.update(false, &key);
        return;
    }
    {
        const SkippedFrames skipped;
        game.update(false, &key);
        for (std::size_t index = 0; index + 1 < keys.size(); ++index) {
            key = keys[index];
            game.update(true, &key);
        }
    }
    key = keys.back();
    game.update(true, &key);
}
