/*
 * Looks commands up in COMMANDS. A key matches by upper-cased character or by key code alone, as
 * each CommandKey says, and commandForKey returns the first matching row in table order.
 */
#include "core/commands.h"

#include <algorithm>
#include <cassert>
#include <cctype>

namespace {

[[nodiscard]] char upper(char character) {
    // The cast to unsigned char keeps negative chars away from toupper, where they are undefined.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
}

[[nodiscard]] bool matches(const CommandKey& commandKey, const KeyEvent& key) {
    if (commandKey.by == MatchBy::Character) {
        return upper(key.character) == upper(commandKey.typed.character);
    }
    return key.keyCode == commandKey.typed.keyCode;
}

} // namespace

const CommandRow& commandRow(Command command) {
    const auto row = std::find_if(COMMANDS.begin(), COMMANDS.end(),
                                  [command](const CommandRow& r) { return r.command == command; });
    // The assert checks only in debug builds; a Command with no row would otherwise dereference
    // end().
    assert(row != COMMANDS.end() && "every command has its row");
    return *row;
}

bool isKeyOf(Command command, const KeyEvent& key) {
    // Only the first keyCount keys are compared, so default entries that fill the array never
    // match.
    const std::span<const CommandKey> keys = commandRow(command).usedKeys();
    return std::any_of(keys.begin(), keys.end(),
                       [&key](const CommandKey& commandKey) { return matches(commandKey, key); });
}

std::optional<Command> commandForKey(const KeyEvent& key) {
    for (const CommandRow& row : COMMANDS) {
        if (isKeyOf(row.command, key)) {
            return row.command;
        }
    }
    return std::nullopt;
}

KeyEvent keyFor(Command command) {
    // keys[0] as typed; for Rest, that is '.'.
    return commandRow(command).keys[0].typed;
}
