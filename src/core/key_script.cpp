/*
 * Translates between key scripts and KeyEvent lists in both directions. Parsing walks the text
 * with readKey, which takes a plain character, a doubled '<', or a bracketed name. namedKey
 * resolves that name through NAMED_KEYS or as decimal codes checked by parseNumber. Writing goes
 * through keyText, which picks the shortest form that keyForCharacter and NAMED_KEYS map back to
 * the same key, so parsing keyScriptText's output gives the keys back.
 */
#include "core/key_script.h"

#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <utility>

namespace {

struct NamedKey {
    std::string_view name;
    int keyCode;
    char character;
};

// name between the brackets, SDLKey code, character
constexpr auto NAMED_KEYS = std::to_array<NamedKey>({
    {"SPACE", 32, ' '}, {"ESC", 27, 27},    {"RET", 13, 13},   {"ENTER", 271, 13}, {"TAB", 9, '\t'},
    {"KP0", 256, 0},    {"KP1", 257, 0},    {"KP2", 258, 0},   {"KP3", 259, 0},    {"KP4", 260, 0},
    {"KP5", 261, 0},    {"KP6", 262, 0},    {"KP7", 263, 0},   {"KP8", 264, 0},    {"KP9", 265, 0},
    {"UP", 273, 0},     {"DOWN", 274, 0},   {"RIGHT", 275, 0}, {"LEFT", 276, 0},   {"HOME", 278, 0},
    {"END", 279, 0},    {"PGUP", 280, 0},   {"PGDN", 281, 0},  {"F1", 282, 0},     {"F2", 283, 0},
    {"CAPS", 301, 0},   {"LSHIFT", 304, 0}, {"LALT", 308, 0},
});

struct ShiftedCharacter {
    char shifted;
    char base;
};

// character typed with Shift, the key it is typed on (US layout)
constexpr auto SHIFTED_CHARACTERS = std::to_array<ShiftedCharacter>({
    {'~', '`'}, {'!', '1'},  {'@', '2'}, {'#', '3'},  {'$', '4'}, {'%', '5'}, {'^', '6'},
    {'&', '7'}, {'*', '8'},  {'(', '9'}, {')', '0'},  {'_', '-'}, {'+', '='}, {'{', '['},
    {'}', ']'}, {'|', '\\'}, {':', ';'}, {'"', '\''}, {'<', ','}, {'>', '.'}, {'?', '/'},
});

// Key codes above this are not keys; a typo rather than a key.
constexpr int LARGEST_KEY_CODE = 65535;

[[nodiscard]] bool isPrintable(char character) {
    return character >= 32 && character <= 126;
}

// Positions in error texts count from 1: index 0 is "character 1".
[[nodiscard]] std::string positionText(size_t index) {
    return "character " + std::to_string(index + 1);
}

// A decimal number from 0 to largest, digits only; the length bound keeps the
// sum from overflowing before the range check.
[[nodiscard]] std::optional<int> parseNumber(std::string_view digits, int largest) {
    // The digit-count cap allows at most five digits against 65535, so value stays below 100000
    // and cannot overflow int. "65536" passes the cap and fails the range check below, while
    // "000001" fails the cap although its value is 1.
    if (digits.empty() || digits.size() > std::to_string(largest).size()) {
        return std::nullopt;
    }
    int value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        value = value * 10 + (digit - '0');
    }
    if (value > largest) {
        return std::nullopt;
    }
    return value;
}

[[nodiscard]] bool parseKeyCode(std::string_view digits, int& keyCode) {
    const std::optional<int> value = parseNumber(digits, LARGEST_KEY_CODE);
    if (value) {
        keyCode = *value;
    }
    return value.has_value();
}

// A character given by its byte value, 0 to 255.
[[nodiscard]] bool parseCharacter(std::string_view digits, char& character) {
    const std::optional<int> value = parseNumber(digits, 255);
    if (value) {
        // Goes through unsigned char first so the byte value is kept whatever the signedness of
        // char.
        character = static_cast<char>(static_cast<unsigned char>(*value));
    }
    return value.has_value();
}

// The key named between brackets, or false.
[[nodiscard]] bool namedKey(std::string_view name, KeyEvent& key) {
    // Table names are matched exactly, so case matters: "<space>" is not found here and, lacking a
    // leading digit, is refused.
    for (const NamedKey& named : NAMED_KEYS) {
        if (named.name == name) {
            key = KeyEvent{named.character, named.keyCode};
            return true;
        }
    }
    int keyCode = 0;
    // A numeric name must start with a digit, and the code is everything before the first colon,
    // or the whole name. "97:225" gives code 97 with byte 225, and "300" gives code 300 with
    // character 0. "97:" fails because the empty text after the colon is not a number.
    if (!name.empty() && std::isdigit(static_cast<unsigned char>(name.front())) != 0) {
        const size_t colon = name.find(':');
        char character = 0;
        if (!parseKeyCode(name.substr(0, colon), keyCode) ||
            (colon != std::string_view::npos &&
             !parseCharacter(name.substr(colon + 1), character))) {
            return false;
        }
        key = KeyEvent{character, keyCode};
        return true;
    }
    return false;
}

// Built by appending: GCC 12 took "<" + string for an overlapping copy in a
// Release build.
[[nodiscard]] std::string bracketed(std::string_view inside) {
    std::string text = "<";
    text += inside;
    text += '>';
    return text;
}

[[nodiscard]] bool sameKey(const KeyEvent& a, const KeyEvent& b) {
    return a.character == b.character && a.keyCode == b.keyCode;
}

} // namespace

KeyEvent keyForCharacter(char character) {
    // 'A' to 'Z' are typed on the letter's own key, so the code is the lower-case letter's.
    if (character >= 'A' && character <= 'Z') {
        return KeyEvent{character, character - 'A' + 'a'};
    }
    for (const ShiftedCharacter& shifted : SHIFTED_CHARACTERS) {
        if (shifted.shifted == character) {
            return KeyEvent{character, shifted.base};
        }
    }
    // Any other character, printable or not, is its own code: 'm' gives 109 and '5' gives 53.
    return KeyEvent{character, character};
}

std::string keyText(const KeyEvent& key) {
    // A printable character is written bare only when typing it gives this exact key back.
    // KeyEvent{'M', 77} is not what "M" parses to, so it falls through to the numeric form
    // "<77:77>".
    if (isPrintable(key.character) && sameKey(keyForCharacter(key.character), key)) {
        // A lone '<' would open a name, so it is doubled.
        return key.character == '<' ? "<<" : std::string(1, key.character);
    }
    for (const NamedKey& named : NAMED_KEYS) {
        if (sameKey(KeyEvent{named.character, named.keyCode}, key)) {
            return bracketed(named.name);
        }
    }
    // As the last resort, writes the code, then the byte from 0 to 255 after a colon when there is
    // a character; {0, 300} becomes "<300>".
    std::string code = std::to_string(key.keyCode);
    if (key.character != 0) {
        code += ':';
        code += std::to_string(static_cast<unsigned char>(key.character));
    }
    return bracketed(code);
}

std::string keyScriptText(const std::vector<KeyEvent>& keys) {
    std::string text;
    // Each key's text ends itself, so no separators are needed.
    for (const KeyEvent& key : keys) {
        text += keyText(key);
    }
    return text;
}

namespace {

// Reads the key that starts at text[index] into key and moves index past it;
// answers what is wrong instead when no key starts there.
[[nodiscard]] std::string readKey(std::string_view text, size_t& index, KeyEvent& key) {
    // Both callers keep index below text.size(), which this unchecked read needs.
    const char character = text[index];
    if (!isPrintable(character)) {
        return "keys: " + positionText(index) + " (byte " +
               std::to_string(static_cast<unsigned char>(character)) +
               ") is not a printable ASCII character";
    }
    if (character != '<') {
        key = keyForCharacter(character);
        ++index;
        return {};
    }
    // This is checked before looking for '>', so "<<>" reads as the keys '<' and '>' rather than a
    // name.
    if (index + 1 < text.size() && text[index + 1] == '<') {
        key = keyForCharacter('<');
        index += 2;
        return {};
    }
    // The name runs to the first '>', so it cannot contain '>'; "<>" gives an empty name, which
    // namedKey refuses.
    const size_t close = text.find('>', index + 1);
    if (close == std::string_view::npos) {
        return "keys: the '<' at " + positionText(index) +
               " has no closing '>' (write << for the < key)";
    }
    const std::string_view name = text.substr(index + 1, close - index - 1);
    if (!namedKey(name, key)) {
        return "keys: unknown key <" + std::string(name) + "> at " + positionText(index) +
               " (a key name such as <SPACE>, or a key code from 0 to " +
               std::to_string(LARGEST_KEY_CODE) +
               ", with a character from 0 to 255 after a colon if it has one)";
    }
    index = close + 1;
    return {};
}

} // namespace

KeyScript parseKeyScript(std::string_view text) {
    KeyScript script;
    size_t index = 0;
    // Every successful readKey moves index forward by at least one, so the loop ends.
    while (index < text.size()) {
        KeyEvent key;
        std::string error = readKey(text, index, key);
        if (!error.empty()) {
            script.keys.clear();
            script.error = std::move(error);
            return script;
        }
        script.keys.push_back(key);
    }
    return script;
}

std::optional<KeyEvent> parseKey(std::string_view text) {
    size_t index = 0;
    KeyEvent key;
    // Empty text is refused before readKey, which would otherwise read text[0]; index !=
    // text.size() refuses trailing keys, as in "ab".
    if (text.empty() || !readKey(text, index, key).empty() || index != text.size()) {
        return std::nullopt;
    }
    return key;
}
