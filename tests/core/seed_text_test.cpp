/*
 * parseSeed accepts only decimal digits whose value fits in 32 bits, with leading zeros allowed.
 * It refuses the empty string, signs, spaces at either end, letters, hex and any value past
 * 4294967295.
 */
#include "core/seed_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(SeedText, OnlyPlainDecimalNumbersThatFitASeedAreSeeds) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> seed;
    };
    // text, seed (none: refused)
    const Case CASES[] = {
        {"0", 0u},
        {"42", 42u},
        {"007", 7u},
        {"4294967295", 4294967295u},
        {"4294967296", std::nullopt},
        {"99999999999", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : CASES) {
        // The text is quoted in the failure message, so blanks at its ends stay visible.
        EXPECT_EQ(parseSeed(c.text), c.seed) << "'" << c.text << "'";
    }
}

} // namespace
