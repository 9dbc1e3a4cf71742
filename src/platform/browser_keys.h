#pragma once
// Keys as the browser build's video library reports them. Its key codes
// follow the library's later numbering (a key that types nothing is its scan
// code plus 1024, and a few keys keep the browser's own number), and its
// character field holds the key code itself when no character was typed.
// The game reads the desktop numbering everywhere.

#include <cstdint>

#include "core/key_event.h"

// What the desktop would hand the game for the same key: its key code, and
// the character only when it is below 128.
[[nodiscard]] KeyEvent translateBrowserKey(int keyCode, std::uint32_t character);
