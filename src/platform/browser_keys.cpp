#include "platform/browser_keys.h"

#include <array>

namespace {

struct KeyCodePair {
    int browser;
    int desktop;
};

constexpr int SCAN = 1024; // the later numbering's mark of a key without a character

// browser key code, desktop key code; codes missing here are the same in both
// (letters, digits, punctuation, SPACE, Return, Escape, Delete, Pause, Print).
// Keypad Enter arrives as Return, which the game treats alike.
constexpr auto KEY_CODES = std::to_array<KeyCodePair>({
    {SCAN + 82, 273},  // up arrow
    {SCAN + 81, 274},  // down arrow
    {SCAN + 79, 275},  // right arrow
    {SCAN + 80, 276},  // left arrow
    {SCAN + 73, 277},  // Insert
    {SCAN + 74, 278},  // Home
    {SCAN + 77, 279},  // End
    {SCAN + 75, 280},  // Page Up
    {SCAN + 78, 281},  // Page Down
    {SCAN + 98, 256},  // keypad 0
    {SCAN + 89, 257},  // keypad 1
    {SCAN + 90, 258},  // keypad 2
    {SCAN + 91, 259},  // keypad 3
    {SCAN + 92, 260},  // keypad 4
    {SCAN + 93, 261},  // keypad 5
    {SCAN + 94, 262},  // keypad 6
    {SCAN + 95, 263},  // keypad 7
    {SCAN + 96, 264},  // keypad 8
    {SCAN + 97, 265},  // keypad 9
    {12, 261},         // keypad 5 without Num Lock (the browser's Clear)
    {SCAN + 99, 266},  // keypad full stop
    {SCAN + 84, 267},  // keypad divide
    {SCAN + 85, 268},  // keypad multiply
    {SCAN + 86, 269},  // keypad minus
    {SCAN + 87, 270},  // keypad plus
    {SCAN + 58, 282},  // F1
    {SCAN + 59, 283},  // F2
    {SCAN + 60, 284},  // F3
    {SCAN + 61, 285},  // F4
    {SCAN + 62, 286},  // F5
    {SCAN + 63, 287},  // F6
    {SCAN + 64, 288},  // F7
    {SCAN + 65, 289},  // F8
    {SCAN + 66, 290},  // F9
    {SCAN + 67, 291},  // F10
    {SCAN + 68, 292},  // F11
    {SCAN + 69, 293},  // F12
    {SCAN + 104, 294}, // F13
    {SCAN + 105, 295}, // F14
    {SCAN + 106, 296}, // F15
    {SCAN + 83, 300},  // Num Lock
    {SCAN + 57, 301},  // Caps Lock
    {145, 302},        // Scroll Lock
    {SCAN + 229, 303}, // right Shift
    {SCAN + 225, 304}, // left Shift
    {SCAN + 228, 305}, // right Ctrl
    {SCAN + 224, 306}, // left Ctrl
    {SCAN + 230, 307}, // right Alt
    {SCAN + 226, 308}, // left Alt
    {SCAN + 227, 311}, // left Super
    {SCAN + 231, 312}, // right Super
    {SCAN + 101, 319}, // Menu
    {186, 59},         // semicolon
    {187, 61},         // equals
    {189, 45},         // minus
});

[[nodiscard]] int desktopKeyCode(int browser) {
    for (const KeyCodePair& pair : KEY_CODES) {
        if (pair.browser == browser) {
            return pair.desktop;
        }
    }
    return browser;
}

} // namespace

KeyEvent translateBrowserKey(int keyCode, std::uint32_t character) {
    const int desktopCode = desktopKeyCode(keyCode);
    // The field repeats the key code when nothing was typed; a renumbered key
    // then has no character (the keypad's digits type theirs).
    if (desktopCode != keyCode && character == static_cast<std::uint32_t>(keyCode)) {
        character = 0;
    }
    return KeyEvent{character < 128 ? static_cast<char>(character) : '\0', desktopCode};
}
