#pragma once
// The runner's key language: one key per printable character, as a US
// keyboard gives it, and named keys in angle brackets.
//
//   "M"          key code 109 (the m key), character 'M'
//   ">"          key code 46 (the full stop key), character '>'
//   "<<"         the < key: key code 44, character '<'
//   "<SPACE>"    a named key (see NAMED_KEYS)
//   "<276>"      key code 276, character 0

#include <string>
#include <string_view>
#include <vector>

#include "engine/task.h"

struct KeyScript {
    std::vector<KeyEvent> keys;
    // Empty when the whole text was understood.
    std::string error;

    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Nothing is kept of a malformed text: keys is empty whenever error is set.
[[nodiscard]] KeyScript parseKeyScript(std::string_view text);

// The key a US keyboard gives for one printable character (32 to 126): the
// character itself and the SDLKey code of the unshifted key it is typed with.
[[nodiscard]] KeyEvent keyForCharacter(char character);
