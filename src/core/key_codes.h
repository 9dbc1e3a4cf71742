#pragma once
// The key codes the game reads (the video library's key symbols, which the
// web and headless front ends reproduce), and the movement keys.

#include <array>

#include "core/key_event.h"

inline constexpr int KEY_RETURN = 13;
inline constexpr int KEY_ESCAPE = 27;
inline constexpr int KEY_SPACE = 32;
inline constexpr int KEY_DIGIT_5 = 53;
inline constexpr int KEY_KEYPAD_1 = 257;
inline constexpr int KEY_KEYPAD_2 = 258;
inline constexpr int KEY_KEYPAD_3 = 259;
inline constexpr int KEY_KEYPAD_4 = 260;
inline constexpr int KEY_KEYPAD_5 = 261;
inline constexpr int KEY_KEYPAD_6 = 262;
inline constexpr int KEY_KEYPAD_7 = 263;
inline constexpr int KEY_KEYPAD_8 = 264;
inline constexpr int KEY_KEYPAD_9 = 265;
inline constexpr int KEY_KEYPAD_ENTER = 271;
inline constexpr int KEY_UP = 273;
inline constexpr int KEY_DOWN = 274;
inline constexpr int KEY_RIGHT = 275;
inline constexpr int KEY_LEFT = 276;
inline constexpr int KEY_HOME = 278;
inline constexpr int KEY_END = 279;
inline constexpr int KEY_PAGE_UP = 280;
inline constexpr int KEY_PAGE_DOWN = 281;
inline constexpr int KEY_F1 = 282;
inline constexpr int KEY_F2 = 283;

struct MovementKey {
    int keyCode;
    int dx;
    int dy;
};

// key, step dx, step dy; looked up by key code, first match wins. The
// digits and letters are the keys that type them.
inline constexpr auto MOVEMENT_KEYS = std::to_array<MovementKey>({
    {KEY_UP, 0, -1},
    {KEY_KEYPAD_8, 0, -1},
    {'8', 0, -1},
    {KEY_DOWN, 0, 1},
    {KEY_KEYPAD_2, 0, 1},
    {'2', 0, 1},
    {'k', 0, 1},
    {KEY_LEFT, -1, 0},
    {KEY_KEYPAD_4, -1, 0},
    {'4', -1, 0},
    {'u', -1, 0},
    {KEY_RIGHT, 1, 0},
    {KEY_KEYPAD_6, 1, 0},
    {'6', 1, 0},
    {'o', 1, 0},
    {KEY_HOME, -1, -1},
    {KEY_KEYPAD_7, -1, -1},
    {'7', -1, -1},
    {KEY_PAGE_UP, 1, -1},
    {KEY_KEYPAD_9, 1, -1},
    {'9', 1, -1},
    {KEY_END, -1, 1},
    {KEY_KEYPAD_1, -1, 1},
    {'1', -1, 1},
    {'j', -1, 1},
    {KEY_PAGE_DOWN, 1, 1},
    {KEY_KEYPAD_3, 1, 1},
    {'3', 1, 1},
    {'l', 1, 1},
});

// Key codes the command prompt ignores entirely, leaving the message shown.
inline constexpr auto IGNORED_KEYS = std::to_array<int>({
    19,  // Pause
    318, // Break
    316, // Print
    317, // SysRq
    300, // Num Lock
    301, // Caps Lock
    302, // Scroll Lock
    304, // left Shift
    303, // right Shift
    306, // left Ctrl
    305, // right Ctrl
    308, // left Alt
    307, // right Alt
    310, // left Meta
    309, // right Meta
    311, // left Super
    312, // right Super
    319, // Menu
});

// True with (dx, dy) set when the key code is a movement key; otherwise the
// out-parameters are untouched.
[[nodiscard]] bool directionForKey(const KeyEvent& key, int& dx, int& dy);
