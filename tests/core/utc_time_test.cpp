/*
 * Checks that UTC moments go from seconds to ISO text and back without loss, and that parsing
 * takes only that one exact form of a date that really exists.
 */
#include "core/utc_time.h"

#include <gtest/gtest.h>

namespace {

TEST(UtcTimeTest, MomentsAreWrittenAndReadBackToTheSecond) {
    const std::pair<UtcSeconds, const char*> cases[] = {
        {0, "1970-01-01T00:00:00Z"},         {1700000000, "2023-11-14T22:13:20Z"},
        {951782400, "2000-02-29T00:00:00Z"}, {4102444799, "2099-12-31T23:59:59Z"},
        {-1, "1969-12-31T23:59:59Z"},
    };
    // Each pair is checked in both directions: the seconds must write as the text, and the text
    // must read back as the seconds. The pairs include the epoch, a leap day, a late second and
    // one second before the epoch.
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(utcTimeText(seconds), text);
        EXPECT_EQ(parseUtcTime(text), seconds) << text;
    }
}

TEST(UtcTimeTest, OnlyARealMomentInTheOneFormIsRead) {
    // Each string is refused for one reason: empty, no Z, a space for T, a lowercase z, 29
    // February in a non-leap year, month 13, day 0, hour 24, minute 60, second 60, a sign in place
    // of a digit, a trailing space, or an unpadded month.
    for (const char* text :
         {"", "2026-12-17T00:37:22", "2026-12-17 00:37:22Z", "2026-12-17T00:37:22z",
          "2026-02-29T00:00:00Z", "2026-13-01T00:00:00Z", "2026-12-00T00:00:00Z",
          "2026-12-17T24:00:00Z", "2026-12-17T23:60:00Z", "2026-12-17T23:59:60Z",
          "+026-12-17T00:37:22Z", "2026-12-17T00:37:22Z ", "2026-1-17T00:37:22Z"}) {
        EXPECT_EQ(parseUtcTime(text), std::nullopt) << text;
    }
}

} // namespace
