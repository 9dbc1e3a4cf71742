/*
 * Checks the random key source for fuzz runs. draw() takes the first count keys of a FuzzKeys
 * seeded with seed. The keys are compared as key-script text to check that a seed always gives the
 * same run. They are also scanned to check that they cover every command, every movement key and
 * keys no keyboard produces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/commands.h"
#include "core/key_codes.h"
#include "core/key_script.h"
#include "fuzz_keys.h"
#include "game/player_commands.h"

namespace {

[[nodiscard]] std::vector<KeyEvent> draw(unsigned seed, int count) {
    FuzzKeys fuzz(seed);
    std::vector<KeyEvent> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back(fuzz.next());
    }
    return keys;
}

// The keys are part of a replayable run: a seed must always give the same.
TEST(FuzzKeysTest, ASeedAlwaysGivesTheSameKeysAndAnotherSeedOthers) {
    const std::string first = keyScriptText(draw(7, 2000));
    // All 2000 keys are compared as one script text, so a single differing key fails the check.
    EXPECT_EQ(keyScriptText(draw(7, 2000)), first);
    EXPECT_NE(keyScriptText(draw(8, 2000)), first);
}

// What a player presses is there, and so is what no keyboard gives: any key
// code to 400 with any byte as its character.
TEST(FuzzKeysTest, KeysCoverThePlayersKeysAndOddOnes) {
    const std::vector<KeyEvent> keys = draw(1, 5000);
    // has() reports whether any of the 5000 keys satisfies the given predicate.
    const auto has = [&keys](auto accept) { return std::any_of(keys.begin(), keys.end(), accept); };
    std::set<int> movementCodes;
    for (const KeyEvent& key : keys) {
        int dx = 0;
        int dy = 0;
        // Only whether directionForKey accepts the key matters here; dx and dy are ignored. The
        // distinct codes it accepts must number as many as MOVEMENT_KEYS.
        if (directionForKey(key, dx, dy)) {
            movementCodes.insert(key.keyCode);
        }
    }
    EXPECT_EQ(movementCodes.size(), MOVEMENT_KEYS.size());
    // The predicates capture nothing, so plain function pointers hold them. The "past 127" case
    // reads such a byte as a negative character, which holds where char is signed.
    const struct {
        const char* what;
        bool (*accept)(const KeyEvent&);
    } kinds[] = {
        {"SPACE", [](const KeyEvent& k) { return k.character == ' ' && k.keyCode == KEY_SPACE; }},
        {"ESC", [](const KeyEvent& k) { return k.keyCode == KEY_ESCAPE; }},
        {"rest", [](const KeyEvent& k) { return k.character == '.'; }},
        {"descend", [](const KeyEvent& k) { return k.character == '>'; }},
        {"use", [](const KeyEvent& k) { return k.character == 'i'; }},
        {"drop", [](const KeyEvent& k) { return k.character == 'D'; }},
        {"page down", [](const KeyEvent& k) { return k.keyCode == KEY_PAGE_DOWN; }},
        {"a character past 127", [](const KeyEvent& k) { return k.character < 0; }},
        {"a control character",
         [](const KeyEvent& k) { return k.character > 0 && k.character < 32; }},
        {"a key code past the keypad", [](const KeyEvent& k) { return k.keyCode > 320; }},
    };
    for (const auto& kind : kinds) {
        EXPECT_TRUE(has(kind.accept)) << kind.what;
    }
    // Each row of COMMANDS must be reached by some drawn key, so a new command is covered without
    // editing this test; the row's help text names any that is missing.
    for (const CommandRow& row : COMMANDS) {
        EXPECT_TRUE(has([&row](const KeyEvent& k) { return commandForKey(k) == row.command; }))
            << row.helpText;
    }
}

} // namespace
