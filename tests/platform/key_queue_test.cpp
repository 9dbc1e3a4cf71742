#include "platform/key_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

KeyEvent key(char character) {
    return {.character = character, .keyCode = character};
}

// Pushes the characters of pressed (a '.' takes one key instead) and returns
// what was taken, then what was left, in order.
std::string play(const std::string& pressed) {
    KeyQueue queue;
    std::string taken;
    KeyEvent out;
    for (const char c : pressed) {
        if (c == '.') {
            if (queue.take(out)) {
                taken += out.character;
            }
        } else {
            queue.push(key(c));
        }
    }
    taken += '|';
    while (queue.take(out)) {
        taken += out.character;
    }
    return taken;
}

TEST(KeyQueue, KeysComeOutInTheOrderPressedAndAFullQueueDropsTheLaterOnes) {
    struct Case {
        const char* pressed;
        const char* expected; // taken along the way | left at the end
    };
    // pressed ('.': the game takes one), taken | left
    const Case CASES[] = {
        {"", "|"},
        {".", "|"},
        {"ik", "|ik"},
        {"ik.", "i|k"},
        {"ik..", "ik|"},
        {"ik...j", "ik|j"},
        {"abcdefgh", "|abcdefgh"},
        {"abcdefghij", "|abcdefgh"},
        {"abcdefghij.k", "a|bcdefghk"},
        // round the ring more than once, order kept
        {"abcde...fghijk....lmnop", "abcdefg|hijklmno"},
    };
    static_assert(KeyQueue::CAPACITY == 8);
    for (const Case& c : CASES) {
        EXPECT_EQ(play(c.pressed), c.expected) << "pressed " << c.pressed;
    }
}

TEST(KeyQueue, NothingToTakeLeavesTheKeyAloneAndClearForgetsWhatWaited) {
    KeyQueue queue;
    KeyEvent out{'z', 99};
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(queue.take(out));
    EXPECT_EQ(out.character, 'z');
    EXPECT_EQ(out.keyCode, 99);

    queue.push(key('a'));
    queue.push(key('b'));
    EXPECT_FALSE(queue.empty());
    queue.clear();
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(queue.take(out));
    queue.push(key('c'));
    ASSERT_TRUE(queue.take(out));
    EXPECT_EQ(out.character, 'c');
}

} // namespace
