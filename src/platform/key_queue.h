#pragma once
// The keys pressed since the game last took one, in the order they came.
// The loop hands the game one a frame (at once, without its pause), so keys
// pressed closer together than a frame wait their turn instead of
// overwriting each other.

#include <array>

#include "core/key_event.h"

class KeyQueue {
public:
    // Eight keys are a burst no one types ahead of the screen: a held key's
    // repeats or a burst never run on longer than the player can see.
    static constexpr int CAPACITY = 8;

    // Adds key after the others; a key that finds the queue full is dropped.
    void push(const KeyEvent& key);
    // Moves the oldest key into key and returns true; false (key untouched)
    // when none waits.
    [[nodiscard]] bool take(KeyEvent& key);
    [[nodiscard]] bool empty() const { return count_ == 0; }
    void clear();

private:
    std::array<KeyEvent, CAPACITY> keys_{};
    int first_ = 0;
    int count_ = 0;
};
