#pragma once
// Drives the task stack the way the game's update does, for tests: tasks that
// do not wait run at once, a waiting task runs only with a key.

#include <string>
#include <vector>

#include "core/key_codes.h"
#include "core/task.h"

// Runs tasks until the stack is empty or the top one waits for a key.
void runUntilInput();
// Runs what is pending, hands key to the waiting top task, then runs until
// input is needed again. With an empty stack the key is dropped.
void pressKey(const KeyEvent& key);
// A key with a character and the matching key code, as a letter or SPACE gives.
[[nodiscard]] KeyEvent characterKey(char character);
// A key with no character: arrows, function keys, Escape handled by code.
[[nodiscard]] KeyEvent codeKey(int keyCode);

// Space, Escape and Return as a keyboard gives them: the character and the key code.
inline constexpr KeyEvent SPACE_KEY{' ', KEY_SPACE};
inline constexpr KeyEvent ESCAPE_KEY{KEY_ESCAPE, KEY_ESCAPE};
inline constexpr KeyEvent RETURN_KEY{'\r', KEY_RETURN};

// Keys as "(character,key code)" pairs, for comparing key lists in tests.
[[nodiscard]] std::string keysText(const std::vector<KeyEvent>& keys);
