#include "platform/browser_keys.h"

#include <array>

namespace {

struct KeyCodePair {
    int page;
    int desktop;
};

constexpr int RIGHT = 256 * BROWSER_RIGHT_HAND;

// page key code, desktop key code; codes missing here are the same in both
// (digits, SPACE, Return, Escape, Backspace, Tab, Pause). Letters are the
// browser's capitals and become the desktop's small letters below. Keypad
// Enter arrives as Return, which the game treats alike.
constexpr auto KEY_CODES = std::to_array<KeyCodePair>({
    {38, 273},         // up arrow
    {40, 274},         // down arrow
    {39, 275},         // right arrow
    {37, 276},         // left arrow
    {45, 277},         // Insert
    {36, 278},         // Home
    {35, 279},         // End
    {33, 280},         // Page Up
    {34, 281},         // Page Down
    {46, 127},         // Delete
    {96, 256},         // keypad 0
    {97, 257},         // keypad 1
    {98, 258},         // keypad 2
    {99, 259},         // keypad 3
    {100, 260},        // keypad 4
    {101, 261},        // keypad 5
    {102, 262},        // keypad 6
    {103, 263},        // keypad 7
    {104, 264},        // keypad 8
    {105, 265},        // keypad 9
    {12, 261},         // keypad 5 without Num Lock (the browser's Clear)
    {110, 266},        // keypad full stop
    {111, 267},        // keypad divide
    {106, 268},        // keypad multiply
    {109, 269},        // keypad minus
    {107, 270},        // keypad plus
    {112, 282},        // F1
    {113, 283},        // F2
    {114, 284},        // F3
    {115, 285},        // F4
    {116, 286},        // F5
    {117, 287},        // F6
    {118, 288},        // F7
    {119, 289},        // F8
    {120, 290},        // F9
    {121, 291},        // F10
    {122, 292},        // F11
    {123, 293},        // F12
    {124, 294},        // F13
    {125, 295},        // F14
    {126, 296},        // F15
    {144, 300},        // Num Lock
    {20, 301},         // Caps Lock
    {145, 302},        // Scroll Lock
    {RIGHT + 16, 303}, // right Shift
    {16, 304},         // left Shift
    {RIGHT + 17, 305}, // right Ctrl
    {17, 306},         // left Ctrl
    {RIGHT + 18, 307}, // right Alt
    {18, 308},         // left Alt
    {91, 311},         // left Super
    {RIGHT + 91, 312}, // right Super
    {RIGHT + 92, 312}, // right Super, as some browsers number it
    {93, 319},         // Menu
    {44, 316},         // Print
    {186, 59},         // semicolon
    {187, 61},         // equals
    {189, 45},         // minus
    {173, 45},         // minus, as some browsers number it
    {188, 44},         // comma
    {190, 46},         // full stop
    {191, 47},         // slash
    {192, 96},         // back quote
    {219, 91},         // left bracket
    {220, 92},         // backslash
    {221, 93},         // right bracket
    {222, 39},         // quote
});

constexpr int LETTER_A = 65;
constexpr int LETTER_Z = 90;
constexpr int TO_SMALL = 'a' - 'A';

[[nodiscard]] int listedKeyCode(int page) {
    for (const KeyCodePair& pair : KEY_CODES) {
        if (pair.page == page) {
            return pair.desktop;
        }
    }
    return 0;
}

[[nodiscard]] int desktopKeyCode(int page) {
    const int code = page % 256;
    // Only the modifiers tell the right hand from the left; every other place
    // (the keypad's included) reads as the key code alone.
    if (page / 256 == BROWSER_RIGHT_HAND) {
        if (const int right = listedKeyCode(page); right != 0) {
            return right;
        }
    }
    if (const int listed = listedKeyCode(code); listed != 0) {
        return listed;
    }
    return code >= LETTER_A && code <= LETTER_Z ? code + TO_SMALL : code;
}

} // namespace

int pageKeyFor(int desktopKeyCode) {
    constexpr int KEYPAD_FIRST = 256;
    constexpr int KEYPAD_LAST = 271;
    constexpr int KEYPAD_ENTER = 271;
    constexpr int RETURN = 13;
    if (desktopKeyCode == KEYPAD_ENTER) {
        return pageKeyCode(RETURN, BROWSER_KEYPAD);
    }
    const int location =
        desktopKeyCode >= KEYPAD_FIRST && desktopKeyCode <= KEYPAD_LAST ? BROWSER_KEYPAD : 0;
    // The first listed is the usual numbering; right-hand keys are listed after the left.
    for (const KeyCodePair& pair : KEY_CODES) {
        if (pair.desktop == desktopKeyCode && pair.page < 256) {
            return pageKeyCode(pair.page, location);
        }
    }
    if (desktopKeyCode >= LETTER_A + TO_SMALL && desktopKeyCode <= LETTER_Z + TO_SMALL) {
        return desktopKeyCode - TO_SMALL;
    }
    return desktopKeyCode;
}

KeyEvent translateBrowserKey(int pageKey, std::uint32_t character) {
    return KeyEvent{character < 128 ? static_cast<char>(character) : '\0', desktopKeyCode(pageKey)};
}
