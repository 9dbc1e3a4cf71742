// The game of the day is the same dungeon for everyone on a UTC date, by a
// formula the page repeats in JavaScript: the seeds below are the formula's.

#include "core/daily_seed.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(DailySeedTest, EveryMomentOfADayGivesThatDaysSeed) {
    struct Case {
        std::string moment;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"1970-01-02T12:00:00Z", 2654435761U},
        {"2026-12-17T00:00:00Z", 2487047172U},
        {"2026-12-17T23:59:59Z", 2487047172U},
        {"2026-12-18T00:00:00Z", 846515637U},
        // Before 1970 the days count down: the day before is -1.
        {"1969-12-31T23:59:59Z", static_cast<std::uint32_t>(-2654435761LL)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dailySeed(*parseUtcTime(c.moment)), c.seed) << c.moment;
    }
}

TEST(DailySeedTest, AGameIsTheDaysGameOnlyOnTheDayItBegan) {
    EXPECT_EQ(dailyGameDay(2487047172U, "2026-12-17T08:30:00Z"), "2026-12-17");
    EXPECT_EQ(dailyGameDay(2487047172U, "2026-12-18T08:30:00Z"), std::nullopt);
    EXPECT_EQ(dailyGameDay(4242, "2026-12-17T08:30:00Z"), std::nullopt);
    // The first format wrote no start.
    EXPECT_EQ(dailyGameDay(0, ""), std::nullopt);
}

} // namespace
