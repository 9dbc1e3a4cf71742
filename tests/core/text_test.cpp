/*
 * intToText writes an int in decimal with only a leading minus and no padding. INT_MIN is
 * included, whose magnitude does not fit in an int.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(IntToText, DecimalWithMinusSignAndNoPadding) {
    struct Case {
        int value;
        const char* text;
    };
    constexpr Case CASES[] = {
        {0, "0"}, {-5, "-5"}, {42, "42"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
    };
    for (const Case& c : CASES) {
        EXPECT_EQ(intToText(c.value), c.text);
    }
}

} // namespace
