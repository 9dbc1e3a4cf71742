#pragma once
// Keys as the page hands them to the game. The page keeps the browser's key
// presses from the video library and passes each on as a key code of its own
// (the browser's key code, plus 256 times the key's place on the keyboard:
// 2 for the right-hand Shift, Ctrl, Alt and Super) and the character it
// typed. The game reads the desktop numbering everywhere.

#include <cstdint>

#include "core/key_event.h"

// The place on the keyboard of a right-hand key, as the browser numbers it.
inline constexpr int BROWSER_RIGHT_HAND = 2;
// The place on the keyboard of a key on the keypad.
inline constexpr int BROWSER_KEYPAD = 3;

// The page's key code of a browser key code pressed at location.
[[nodiscard]] constexpr int pageKeyCode(int browserKeyCode, int location) {
    return browserKeyCode + 256 * location;
}

// What the desktop would hand the game for the same key: its key code, and
// the character only when it is below 128.
[[nodiscard]] KeyEvent translateBrowserKey(int pageKey, std::uint32_t character);

// The page's key code of the key a keyboard presses to give the desktop's
// keyCode (a keypad key on the keypad, a letter as the browser's capital),
// for controls on the page that press keys as a keyboard would. A code no
// key gives answers itself.
[[nodiscard]] int pageKeyFor(int desktopKeyCode);
