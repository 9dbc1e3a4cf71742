/*
 * Checks how the browser page's keys are turned into the game's keys. A page key built by
 * pageKeyCode from the browser's key code and place goes to translateBrowserKey together with the
 * typed character, and must come out with the desktop key code and character. A table drives the
 * first check. The other two run the other way: every movement key must be reachable from some
 * page key, and pageKeyFor, which the touch controls use, must lead back to the desktop key it was
 * given.
 */
#include "platform/browser_keys.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/commands.h"
#include "core/key_codes.h"

namespace {

constexpr int KEYPAD = 3; // the browser's place of a key on the keypad

// One row of the table: key names the row in failure messages, typed is the character the browser
// reports (0 when none), and gameCharacter is what the game should see, 0 for none.
struct Case {
    const char* key;
    int browserCode;
    int location;
    std::uint32_t typed;
    int keyCode;
    char gameCharacter;
};

// key, browser key code, place and character typed, desktop key code and
// character
constexpr Case CASES[] = {
    {"up arrow", 38, 0, 0, 273, 0},
    {"down arrow", 40, 0, 0, 274, 0},
    {"right arrow", 39, 0, 0, 275, 0},
    {"left arrow", 37, 0, 0, 276, 0},
    {"Home", 36, 0, 0, 278, 0},
    {"End", 35, 0, 0, 279, 0},
    {"Page Up", 33, 0, 0, 280, 0},
    {"Page Down", 34, 0, 0, 281, 0},
    {"keypad 0", 96, KEYPAD, '0', 256, '0'},
    {"keypad 1", 97, KEYPAD, '1', 257, '1'},
    {"keypad 5", 101, KEYPAD, '5', 261, '5'},
    {"keypad 8", 104, KEYPAD, '8', 264, '8'},
    {"keypad 9", 105, KEYPAD, '9', 265, '9'},
    {"keypad 5 without Num Lock", 12, KEYPAD, 0, 261, 0},
    {"keypad Enter", 13, KEYPAD, 13, 13, 13},
    {"F1", 112, 0, 0, 282, 0},
    {"F2", 113, 0, 0, 283, 0},
    {"F5", 116, 0, 0, 286, 0},
    {"left Shift", 16, 1, 0, 304, 0},
    {"right Shift", 16, BROWSER_RIGHT_HAND, 0, 303, 0},
    {"left Ctrl", 17, 1, 0, 306, 0},
    {"right Alt", 18, BROWSER_RIGHT_HAND, 0, 307, 0},
    {"Caps Lock", 20, 0, 0, 301, 0},
    {"Num Lock", 144, 0, 0, 300, 0},
    {"Scroll Lock", 145, 0, 0, 302, 0},
    {"m", 77, 0, 'm', 'm', 'm'},
    {"M", 77, 0, 'M', 'm', 'M'},
    {"> (full stop with Shift)", 190, 0, '>', '.', '>'},
    {"? (slash with Shift)", 191, 0, '?', '/', '?'},
    {"< (comma with Shift)", 188, 0, '<', ',', '<'},
    {"semicolon", 186, 0, ';', ';', ';'},
    {"minus, as some browsers number it", 173, 0, '-', '-', '-'},
    {"7 over the letters", '7', 0, '7', '7', '7'},
    {"SPACE", ' ', 0, ' ', ' ', ' '},
    {"Return", 13, 0, 13, 13, 13},
    {"Escape", 27, 0, 27, 27, 27},
    {"Backspace", 8, 0, 8, 8, 8},
    {"Delete", 46, 0, 127, 127, 127},
    {"e with acute", 69, 0, 0xE9, 'e', 0},
};

TEST(BrowserKeys, EachKeyReachesTheGameAsTheDesktopWouldHandIt) {
    for (const Case& c : CASES) {
        // The browser code and place are first joined into one page key. For example, "M" arrives
        // as browser code 77 with 'M' typed and must give key code 'm' but character 'M', so the
        // case lives only in the character.
        const KeyEvent key = translateBrowserKey(pageKeyCode(c.browserCode, c.location), c.typed);
        EXPECT_EQ(key.keyCode, c.keyCode) << c.key;
        EXPECT_EQ(key.character, c.gameCharacter) << c.key;
    }
}

TEST(BrowserKeys, EveryMovementKeyOfTheGameCanBePressed) {
    for (const MovementKey& movement : MOVEMENT_KEYS) {
        bool reached = false;
        // Tries every page key from 0 to 1023 with nothing typed and stops at the first that gives
        // the movement key's code.
        for (int page = 0; page < 4 * 256 && !reached; ++page) {
            reached = translateBrowserKey(page, 0).keyCode == movement.keyCode;
        }
        EXPECT_TRUE(reached) << "no browser key gives key code " << movement.keyCode;
    }
}

// The page's touch controls press the keys of the command table and the
// keypad by their desktop key code; the game must take each as the keyboard's.
TEST(BrowserKeys, ControlsPressingADesktopKeyGiveTheGameThatKey) {
    for (const CommandRow& row : COMMANDS) {
        for (const CommandKey& commandKey : row.usedKeys()) {
            const KeyEvent typed = commandKey.typed;
            // The cast to unsigned char keeps a character above 127 from being sign-extended into
            // a huge code point where char is signed.
            const KeyEvent key = translateBrowserKey(pageKeyFor(typed.keyCode),
                                                     static_cast<unsigned char>(typed.character));
            EXPECT_TRUE(isKeyOf(row.command, key)) << row.helpText;
        }
    }
    for (const int desktop : {KEY_KEYPAD_1, KEY_KEYPAD_5, KEY_KEYPAD_9, KEY_ESCAPE, KEY_SPACE,
                              KEY_RETURN, KEY_PAGE_DOWN, static_cast<int>('q')}) {
        // Keys pressed with no typed character must still keep their desktop key code, 'q' among
        // them.
        EXPECT_EQ(translateBrowserKey(pageKeyFor(desktop), 0).keyCode, desktop) << desktop;
    }
    // Ties pageKeyFor to pageKeyCode: keypad 7 must land on the same page key the browser reports
    // for it at the keypad place.
    EXPECT_EQ(pageKeyFor(KEY_KEYPAD_7), pageKeyCode(103, KEYPAD));
}

} // namespace
