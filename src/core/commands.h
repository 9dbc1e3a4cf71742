#pragma once
// The player's commands besides moving: which keys give each one and its line
// on the help page. The prompt tries the rows in this order and takes the
// first whose key matches; the help page, the fuzz keys and the bot read the
// same rows.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/key_codes.h"
#include "core/key_event.h"

enum class Command { Rest, UseOrActivate, Wield, Drop, PickUp, Descend, History, Help };

// How the prompt tells a command key: by the character it types (letters in
// either case), or by its key code alone.
enum class MatchBy { Character, KeyCode };

struct CommandKey {
    // As a keyboard sends it; a letter in lower case.
    KeyEvent typed;
    MatchBy by;
};

struct CommandRow {
    Command command;
    std::array<CommandKey, 3> keys;
    // How many of keys are used.
    int keyCount;
    // The line the help page writes at column 0 of helpRow.
    std::string_view helpText;
    int helpRow;

    [[nodiscard]] std::span<const CommandKey> usedKeys() const {
        return std::span<const CommandKey>(keys).first(static_cast<std::size_t>(keyCount));
    }
};

// command, keys as typed and how each is told, key count, help text, help row
inline constexpr auto COMMANDS = std::to_array<CommandRow>({
    {.command = Command::Rest,
     .keys = {{{{'.', '.'}, MatchBy::Character},
               {{'5', KEY_DIGIT_5}, MatchBy::KeyCode},
               {{0, KEY_KEYPAD_5}, MatchBy::KeyCode}}},
     .keyCount = 3,
     .helpText = " 5 / .      - rest for a turn",
     .helpRow = 13},
    {.command = Command::UseOrActivate,
     .keys = {{{{'i', 'i'}, MatchBy::Character}, {{'a', 'a'}, MatchBy::Character}}},
     .keyCount = 2,
     .helpText = " i / a      - use / activate item",
     .helpRow = 14},
    {.command = Command::Wield,
     .keys = {{{{'w', 'w'}, MatchBy::Character}}},
     .keyCount = 1,
     .helpText = " w          - wield weapon",
     .helpRow = 15},
    {.command = Command::Drop,
     .keys = {{{{'d', 'd'}, MatchBy::Character}}},
     .keyCount = 1,
     .helpText = " d          - drop item",
     .helpRow = 16},
    {.command = Command::PickUp,
     .keys = {{{{'p', 'p'}, MatchBy::Character}, {{'g', 'g'}, MatchBy::Character}}},
     .keyCount = 2,
     .helpText = " p / g      - pick up item",
     .helpRow = 17},
    // '>' is typed with Shift on the full stop key.
    {.command = Command::Descend,
     .keys = {{{{'>', '.'}, MatchBy::Character},
               {{KEY_RETURN, KEY_RETURN}, MatchBy::KeyCode},
               {{KEY_RETURN, KEY_KEYPAD_ENTER}, MatchBy::KeyCode}}},
     .keyCount = 3,
     .helpText = " > / return - descend stairs",
     .helpRow = 18},
    // Tried before help, though listed after it.
    {.command = Command::History,
     .keys = {{{{'m', 'm'}, MatchBy::Character}, {{0, KEY_F2}, MatchBy::KeyCode}}},
     .keyCount = 2,
     .helpText = " m / F2     - message history",
     .helpRow = 21},
    {.command = Command::Help,
     .keys = {{{{'?', '/'}, MatchBy::Character}, {{0, KEY_F1}, MatchBy::KeyCode}}},
     .keyCount = 2,
     .helpText = " ? / F1     - help screen",
     .helpRow = 20},
});

// The row of command.
[[nodiscard]] const CommandRow& commandRow(Command command);
// One of command's keys matches key.
[[nodiscard]] bool isKeyOf(Command command, const KeyEvent& key);
// The first row with a key that matches key, or none.
[[nodiscard]] std::optional<Command> commandForKey(const KeyEvent& key);
// The command's first key, as a keyboard sends it.
[[nodiscard]] KeyEvent keyFor(Command command);
