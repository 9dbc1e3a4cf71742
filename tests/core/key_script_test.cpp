/*
 * Tests the key script notation, in which a printable ASCII character stands for itself and a
 * bracketed name or number stands for any other key; both become the character and key code pairs
 * a keyboard gives. parseKeyScript either accepts a whole script or keeps none of it.
 * keyScriptText writes keys in a form that parses back to the same keys. parseKey accepts only
 * text that is exactly one key. Keys are compared through their keysText strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/key_script.h"
#include "support/task_driver.h"

namespace {

// A script and the keys, in order, that it must parse to.
struct ScriptCase {
    const char* script;
    std::vector<KeyEvent> keys;
};

TEST(KeyScriptTest, CharactersAndNamedKeysBecomeTheKeysAKeyboardGives) {
    // A shifted character keeps the key code of its unshifted key ('M' is 109 like 'm', '>' is 46
    // like '.'), and "<<" is a literal '<'. A bare number gives that key code with character 0. In
    // <code:char> both are set, so <13:27> is key code 13 with character 27.
    const ScriptCase cases[] = {
        {"", {}},
        {"m", {{'m', 109}}},
        {"M", {{'M', 109}}},
        {"5", {{'5', 53}}},
        {" ", {{' ', 32}}},
        {".", {{'.', 46}}},
        {">", {{'>', 46}}},
        {"?", {{'?', 47}}},
        {"!", {{'!', 49}}},
        {"%", {{'%', 53}}},
        {"<<", {{'<', 44}}},
        {"_", {{'_', 45}}},
        {":", {{':', 59}}},
        {"\"", {{'"', 39}}},
        {"~", {{'~', 96}}},
        {")", {{')', 48}}},
        {"<SPACE>", {{32, 32}}},
        {"<ESC>", {{27, 27}}},
        {"<RET>", {{13, 13}}},
        {"<ENTER>", {{13, 271}}},
        {"<TAB>", {{9, 9}}},
        {"<KP0>", {{0, 256}}},
        {"<KP9>", {{0, 265}}},
        {"<UP>", {{0, 273}}},
        {"<DOWN>", {{0, 274}}},
        {"<RIGHT>", {{0, 275}}},
        {"<LEFT>", {{0, 276}}},
        {"<HOME>", {{0, 278}}},
        {"<END>", {{0, 279}}},
        {"<PGUP>", {{0, 280}}},
        {"<PGDN>", {{0, 281}}},
        {"<F1>", {{0, 282}}},
        {"<F2>", {{0, 283}}},
        {"<CAPS>", {{0, 301}}},
        {"<LSHIFT>", {{0, 304}}},
        {"<LALT>", {{0, 308}}},
        {"<276>", {{0, 276}}},
        {"<0>", {{0, 0}}},
        {"<97:225>", {{static_cast<char>(225), 97}}},
        {"<400:0>", {{0, 400}}},
        {"<13:27>", {{27, 13}}},
        {"I<DOWN>a<<<KP5> ", {{'I', 105}, {0, 274}, {'a', 97}, {'<', 44}, {0, 261}, {' ', 32}}},
    };
    // In the last case "<<" is read before "<KP5>" begins, so the keys are I, <DOWN>, a, '<', key
    // code 261 and a space.
    for (const ScriptCase& scriptCase : cases) {
        SCOPED_TRACE(std::string("script \"") + scriptCase.script + "\"");
        const KeyScript parsed = parseKeyScript(scriptCase.script);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        ASSERT_EQ(keysText(parsed.keys), keysText(scriptCase.keys));
    }
}

// Each entry has a single fault, and the keys must come back empty, not holding the keys read
// before the fault.
TEST(KeyScriptTest, MalformedScriptsAreRefusedWhole) {
    const char* const malformed[] = {
        "<",        // an opening bracket at the end
        "ab<SPACE", // never closed
        "<>",       // no name
        "<space>",  // names are upper case
        "<FOO>",    // no such key
        "<12x>",    // neither a name nor a number
        "<-1>",     // no negative key codes
        "<999999>", // far past any key
        "<97:256>", // a character is one byte
        "<97:>",    // a colon with no character
        "<:5>",     // a character with no key code
        "a\tb",     // a tab is written <TAB>
        "\x7f",     // DEL is not printable
        "\xc3\xa9", // nor is anything past ASCII
    };
    for (const char* script : malformed) {
        SCOPED_TRACE(std::string("script \"") + script + "\"");
        const KeyScript parsed = parseKeyScript(script);
        EXPECT_FALSE(parsed.ok());
        EXPECT_TRUE(parsed.keys.empty()) << "nothing is kept of a bad script";
    }
}

// Every key pressed can be written down and replayed as it was, the odd
// ones from random runs included.
TEST(KeyScriptTest, WrittenKeysParseBackToTheSameKeys) {
    // Includes pairs no keyboard gives, such as a letter with the <LEFT> key code or a negative
    // character, which must still survive writing and reading back.
    const std::vector<KeyEvent> keys = {
        {'m', 109}, {'M', 109}, {'>', 46},   {'<', 44},  {' ', 32},  {27, 27},
        {13, 271},  {0, 276},   {0, 0},      {'a', 276}, {-31, 97},  {'\t', 9},
        {'x', 121}, {127, 127}, {-128, 400}, {'5', 261}, {0, 65535}, {'<', 60},
    };
    const std::string text = keyScriptText(keys);
    const KeyScript parsed = parseKeyScript(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(keysText(parsed.keys), keysText(keys)) << text;
    // The '<' with key code 44 is written doubled, and character -31 is written as its unsigned
    // byte 225 in <97:225>.
    EXPECT_EQ(keyScriptText({{'m', 109}, {'>', 46}, {'<', 44}, {0, 276}, {-31, 97}}),
              "m><<<LEFT><97:225>");
}

TEST(KeyScriptTest, ASingleKeyIsReadOnlyWhenTheTextIsExactlyOneKey) {
    for (const ScriptCase& one :
         {ScriptCase{"m", {{'m', 109}}}, ScriptCase{"<<", {{'<', 44}}},
          ScriptCase{"<SPACE>", {{' ', 32}}}, ScriptCase{"<97:225>", {{-31, 97}}}}) {
        // "<<" and "<97:225>" count as one key each even though they span several characters.
        const std::optional<KeyEvent> key = parseKey(one.script);
        ASSERT_TRUE(key) << one.script;
        EXPECT_EQ(keysText({*key}), keysText(one.keys)) << one.script;
    }
    // Text of two keys, a key followed by more text, an unknown or unclosed name, or an
    // unprintable character gives no key.
    for (const char* notOne : {"", "ab", "<SPACE>a", "<<<", "<FOO>", "<SPACE", "\x01"}) {
        EXPECT_FALSE(parseKey(notOne)) << notOne;
    }
}

TEST(KeyScriptTest, AnErrorSaysWhereTheScriptWentWrong) {
    // The error names the bad part and counts characters from 1, so the '<' after "ab" is
    // character 3.
    const KeyScript parsed = parseKeyScript("ab<FOO>");
    EXPECT_NE(parsed.error.find("<FOO>"), std::string::npos) << parsed.error;
    EXPECT_NE(parsed.error.find("character 3"), std::string::npos) << parsed.error;
}

} // namespace
