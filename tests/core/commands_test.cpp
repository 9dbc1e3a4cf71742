#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "core/commands.h"
#include "core/key_codes.h"

namespace {

[[nodiscard]] bool isMovementCode(int keyCode) {
    return std::any_of(MOVEMENT_KEYS.begin(), MOVEMENT_KEYS.end(),
                       [keyCode](const MovementKey& key) { return key.keyCode == keyCode; });
}

// The key codes that can reach the prompt as this command key: its own, and
// for a character those of the keys typing it in either case.
[[nodiscard]] std::set<int> codesOf(const CommandKey& key) {
    std::set<int> codes{key.typed.keyCode};
    if (key.by == MatchBy::Character) {
        const auto character = static_cast<unsigned char>(key.typed.character);
        codes.insert(std::tolower(character));
        codes.insert(std::toupper(character));
    }
    return codes;
}

// The prompt tries the movement keys first: a command on one of them would
// only run when that step is blocked.
TEST(CommandsTest, NoCommandKeyIsAMovementKey) {
    for (const CommandRow& row : COMMANDS) {
        for (const CommandKey& key : row.usedKeys()) {
            for (const int code : codesOf(key)) {
                EXPECT_FALSE(isMovementCode(code))
                    << std::string(row.helpText) << ": key code " << code << " moves";
            }
        }
    }
}

// Each key reaches its own command, in either case, and no earlier row takes it.
TEST(CommandsTest, EveryKeyGivesItsCommand) {
    for (const CommandRow& row : COMMANDS) {
        SCOPED_TRACE(std::string(row.helpText));
        EXPECT_EQ(keyFor(row.command).keyCode, row.keys[0].typed.keyCode);
        for (const CommandKey& key : row.usedKeys()) {
            EXPECT_EQ(commandForKey(key.typed), row.command) << "key code " << key.typed.keyCode;
            const auto character = static_cast<unsigned char>(key.typed.character);
            if (key.by == MatchBy::Character && std::isalpha(character) != 0) {
                const KeyEvent shifted{static_cast<char>(std::toupper(character)),
                                       key.typed.keyCode};
                EXPECT_EQ(commandForKey(shifted), row.command) << "upper case";
            }
        }
    }
}

TEST(CommandsTest, OtherKeysAreNoCommand) {
    const KeyEvent others[] = {{' ', ' '},      {'k', 'k'}, {'5', KEY_KEYPAD_5 + 1},
                               {0, KEY_ESCAPE}, {'x', 'x'}, {0, 0}};
    for (const KeyEvent& key : others) {
        EXPECT_EQ(commandForKey(key), std::nullopt) << "key code " << key.keyCode;
    }
}

// The prompt tries history before help: a key no keyboard gives that names
// both opens the history, as it always has.
TEST(CommandsTest, HistoryIsTriedBeforeHelp) {
    EXPECT_EQ(commandForKey(KeyEvent{'?', KEY_F2}), Command::History);
    EXPECT_EQ(commandForKey(KeyEvent{'m', KEY_F1}), Command::History);
    EXPECT_TRUE(isKeyOf(Command::Help, KeyEvent{'m', KEY_F1}));
}

} // namespace
