#pragma once
// The key language of the headless runner's scripts and of recordings: one
// key per printable character, as a US keyboard gives it, and named keys in
// angle brackets.
//
//   "M"          key code 109 (the m key), character 'M'
//   ">"          key code 46 (the full stop key), character '>'
//   "<<"         the < key: key code 44, character '<'
//   "<SPACE>"    a named key (see NAMED_KEYS)
//   "<276>"      key code 276, character 0
//   "<97:225>"   key code 97 with character 225 (a char, so -31): any key
//                the game could be handed, odd ones included

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/key_event.h"

struct KeyScript {
    std::vector<KeyEvent> keys;
    // Empty when the whole text was understood.
    std::string error;

    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Nothing is kept of a malformed text: keys is empty whenever error is set.
[[nodiscard]] KeyScript parseKeyScript(std::string_view text);
// The key text is, when it is exactly one key.
[[nodiscard]] std::optional<KeyEvent> parseKey(std::string_view text);

// The shortest script that parses back to exactly keys.
[[nodiscard]] std::string keyScriptText(const std::vector<KeyEvent>& keys);
// The same for one key.
[[nodiscard]] std::string keyText(const KeyEvent& key);

// The key a US keyboard gives for one printable character (32 to 126): the
// character itself and the SDLKey code of the unshifted key it is typed with.
[[nodiscard]] KeyEvent keyForCharacter(char character);
