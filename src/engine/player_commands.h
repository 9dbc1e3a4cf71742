#pragma once
// The keys of the command prompt, shared with the direction prompt.

#include <array>

#include "engine/task.h"

struct MovementKey {
    int keyCode;
    int dx;
    int dy;
};

// key code, step; looked up by key code, first match wins.
extern const std::array<MovementKey, 29> MOVEMENT_KEYS;
// Keys the command prompt ignores entirely (modifiers, locks, Pause...).
extern const std::array<int, 18> IGNORED_KEYS;

// True with (dx, dy) set when the key code is a movement key; otherwise the
// out-parameters are untouched.
bool directionForKey(const KeyEvent& key, int& dx, int& dy);
