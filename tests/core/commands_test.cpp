#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// -- the keys as the player's manuals name them

// How readme.txt and the manual page name a key told by its code; a command
// on a key not named here has to be given its name first.
const std::map<int, std::string> KEY_CODE_NAMES{
    {KEY_DIGIT_5, "5"},     {KEY_KEYPAD_5, "keypad 5"},
    {KEY_RETURN, "Return"}, {KEY_KEYPAD_ENTER, "Enter"},
    {KEY_F1, "F1"},         {KEY_F2, "F2"},
};

[[nodiscard]] std::string nameOf(const CommandKey& key) {
    if (key.by == MatchBy::Character) {
        return std::string(1, key.typed.character);
    }
    const auto found = KEY_CODE_NAMES.find(key.typed.keyCode);
    return found != KEY_CODE_NAMES.end() ? found->second
                                         : "(key code " + std::to_string(key.typed.keyCode) + ")";
}

[[nodiscard]] std::vector<std::string> linesOf(const std::string& relativePath) {
    const char* root = std::getenv("MARROWDEEP_SOURCE_DIR");
    const std::string path =
        root != nullptr ? std::string(root) + "/" + relativePath : relativePath;
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << "cannot read " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// "5, keypad 5, ." and "m or F2" name the keys {5, keypad 5, .} and {m, F2}.
[[nodiscard]] std::set<std::string> keysNamedIn(const std::string& list) {
    std::set<std::string> keys;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = list.find(", ", start);
        const size_t orWord = list.find(" or ", start);
        const size_t end = std::min(comma, orWord);
        keys.insert(list.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + (end == comma ? 2 : 4);
    }
    return keys;
}

// The key lists of readme.txt's KEYS section: an entry is indented by two,
// its keys end where two blanks begin its meaning.
[[nodiscard]] std::vector<std::set<std::string>> readmeKeyLists() {
    const std::vector<std::string> lines = linesOf("readme.txt");
    std::vector<std::set<std::string>> lists;
    const auto heading = std::find(lines.begin(), lines.end(), "KEYS");
    EXPECT_NE(heading, lines.end()) << "readme.txt has no KEYS section";
    for (auto line = heading == lines.end() ? heading : heading + 2; line != lines.end(); ++line) {
        if (line + 1 != lines.end() && (line + 1)->rfind("---", 0) == 0) {
            break; // the next section's heading
        }
        const size_t gap = line->find("  ", 2);
        if (line->size() > 2 && line->compare(0, 2, "  ") == 0 && (*line)[2] != ' ' &&
            gap != std::string::npos) {
            lists.push_back(keysNamedIn(line->substr(2, gap - 2)));
        }
    }
    return lists;
}

// A roff line with its macro dropped and its quoted and bare words run
// together: '.BR 5 ", keypad 5, " .' reads "5, keypad 5, .".
[[nodiscard]] std::string roffText(const std::string& line) {
    const size_t macroEnd = line.find(' ');
    std::string text;
    bool quoted = false;
    for (size_t i = macroEnd == std::string::npos ? line.size() : macroEnd + 1; i < line.size();
         ++i) {
        const char c = line[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < line.size()) {
            text += line[++i];
        } else if (c != ' ' || quoted) {
            text += c;
        }
    }
    return text;
}

// The key lists of the manual page's KEYS section: each tag after a .TP.
[[nodiscard]] std::vector<std::set<std::string>> manualKeyLists() {
    const std::vector<std::string> lines = linesOf("packaging/marrowdeep.6.in");
    std::vector<std::set<std::string>> lists;
    const auto heading = std::find(lines.begin(), lines.end(), ".SH KEYS");
    EXPECT_NE(heading, lines.end()) << "the manual page has no KEYS section";
    for (auto line = heading; line != lines.end() && line + 1 != lines.end(); ++line) {
        if (line != heading && line->rfind(".SH", 0) == 0) {
            break;
        }
        if (*line == ".TP") {
            lists.push_back(keysNamedIn(roffText(*(line + 1))));
        }
    }
    return lists;
}

// Both manuals list the keys by hand: a new command, or a new key for one,
// must be added there too.
TEST(CommandsTest, EveryCommandsKeysAreInTheReadmeAndTheManualPage) {
    const std::pair<const char*, std::vector<std::set<std::string>>> manuals[] = {
        {"readme.txt", readmeKeyLists()},
        {"the manual page", manualKeyLists()},
    };
    for (const auto& [manual, lists] : manuals) {
        for (const CommandRow& row : COMMANDS) {
            std::set<std::string> names;
            for (const CommandKey& key : row.usedKeys()) {
                names.insert(nameOf(key));
            }
            const bool listed = std::any_of(
                lists.begin(), lists.end(), [&names](const std::set<std::string>& keys) {
                    return std::includes(keys.begin(), keys.end(), names.begin(), names.end());
                });
            std::string wanted;
            for (const std::string& name : names) {
                wanted += " [" + name + "]";
            }
            EXPECT_TRUE(listed) << manual << " has no entry naming the keys" << wanted
                                << " (help line \"" << std::string(row.helpText) << "\")";
        }
    }
}

} // namespace
