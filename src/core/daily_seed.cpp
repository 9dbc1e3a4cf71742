/*
 * Derives the day's seed from whole UTC days and checks whether a recording's start and seed make
 * it that day's game.
 */
#include "core/daily_seed.h"

namespace {

constexpr UtcSeconds SECONDS_A_DAY = 24 * 60 * 60;
constexpr std::uint64_t MULTIPLIER = 2654435761U;

[[nodiscard]] UtcSeconds dayOf(UtcSeconds moment) {
    // Whole days, also before 1970.
    return moment >= 0 ? moment / SECONDS_A_DAY : -((-moment + SECONDS_A_DAY - 1) / SECONDS_A_DAY);
}

} // namespace

std::uint32_t dailySeed(UtcSeconds moment) {
    const auto day = static_cast<std::uint64_t>(dayOf(moment));
    // A negative day wraps in the cast to uint64, and the product is kept mod 2^32 by the
    // narrowing cast.
    return static_cast<std::uint32_t>(day * MULTIPLIER);
}

std::optional<std::string> dailyGameDay(std::uint32_t seed, const std::string& started) {
    const std::optional<UtcSeconds> moment = parseUtcTime(started);
    if (!moment || dailySeed(*moment) != seed) {
        return std::nullopt;
    }
    return started.substr(0, 10);
}
