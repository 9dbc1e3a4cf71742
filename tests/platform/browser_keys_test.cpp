#include "platform/browser_keys.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/key_codes.h"

namespace {

constexpr int SCAN = 1024;

struct Case {
    const char* key;
    int browserCode;
    std::uint32_t browserCharacter;
    int keyCode;
    char character;
};

// key, browser key code and character field, desktop key code and character
constexpr Case CASES[] = {
    {"up arrow", SCAN + 82, SCAN + 82, 273, 0},
    {"down arrow", SCAN + 81, SCAN + 81, 274, 0},
    {"right arrow", SCAN + 79, SCAN + 79, 275, 0},
    {"left arrow", SCAN + 80, SCAN + 80, 276, 0},
    {"Home", SCAN + 74, SCAN + 74, 278, 0},
    {"End", SCAN + 77, SCAN + 77, 279, 0},
    {"Page Up", SCAN + 75, SCAN + 75, 280, 0},
    {"Page Down", SCAN + 78, SCAN + 78, 281, 0},
    {"keypad 0", SCAN + 98, '0', 256, '0'},
    {"keypad 1", SCAN + 89, '1', 257, '1'},
    {"keypad 5", SCAN + 93, '5', 261, '5'},
    {"keypad 8", SCAN + 96, '8', 264, '8'},
    {"keypad 9", SCAN + 97, '9', 265, '9'},
    {"keypad 5 without Num Lock", 12, 12, 261, 0},
    {"F1", SCAN + 58, SCAN + 58, 282, 0},
    {"F2", SCAN + 59, SCAN + 59, 283, 0},
    {"F5", SCAN + 62, SCAN + 62, 286, 0},
    {"left Shift", SCAN + 225, SCAN + 225, 304, 0},
    {"right Shift", SCAN + 229, SCAN + 229, 303, 0},
    {"left Ctrl", SCAN + 224, SCAN + 224, 306, 0},
    {"left Alt", SCAN + 226, SCAN + 226, 308, 0},
    {"Caps Lock", SCAN + 57, SCAN + 57, 301, 0},
    {"Num Lock", SCAN + 83, SCAN + 83, 300, 0},
    {"Scroll Lock", 145, 145, 302, 0},
    {"m", 'm', 'm', 'm', 'm'},
    {"M", 'm', 'M', 'm', 'M'},
    {"> (full stop with Shift)", '.', '>', '.', '>'},
    {"? (slash with Shift)", '/', '?', '/', '?'},
    {"semicolon", 186, ';', ';', ';'},
    {"SPACE", ' ', ' ', ' ', ' '},
    {"Return", 13, 13, 13, 13},
    {"Escape", 27, 27, 27, 27},
    {"Backspace", 8, 8, 8, 8},
    {"Delete", 127, 127, 127, 127},
    {"e with acute", 'e', 0xE9, 'e', 0},
};

TEST(BrowserKeys, EachKeyReachesTheGameAsTheDesktopWouldHandIt) {
    for (const Case& c : CASES) {
        const KeyEvent key = translateBrowserKey(c.browserCode, c.browserCharacter);
        EXPECT_EQ(key.keyCode, c.keyCode) << c.key;
        EXPECT_EQ(key.character, c.character) << c.key;
    }
}

TEST(BrowserKeys, EveryMovementKeyOfTheGameCanBePressed) {
    for (const MovementKey& movement : MOVEMENT_KEYS) {
        bool reached = false;
        for (int browserCode = 0; browserCode < 2 * SCAN && !reached; ++browserCode) {
            reached = translateBrowserKey(browserCode, 0).keyCode == movement.keyCode;
        }
        EXPECT_TRUE(reached) << "no browser key gives key code " << movement.keyCode;
    }
}

} // namespace
