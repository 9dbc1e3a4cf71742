/*
 * Parses a decimal seed and words the complaints shown when one is refused.
 */
#include "core/seed_text.h"

#include <limits>

std::optional<std::uint32_t> parseSeed(std::string_view text) {
    constexpr std::uint64_t LARGEST = std::numeric_limits<std::uint32_t>::max();
    // More digits than the largest seed has can only be too large.
    if (text.empty() || text.size() > 10) {
        return std::nullopt;
    }
    std::uint64_t seed = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        seed = seed * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    if (seed > LARGEST) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(seed);
}

std::string_view badSeedText() {
    return "the seed must be a number from 0 to 4294967295";
}

std::string seedOptionError(std::string_view value) {
    return "--seed needs a number from 0 to 4294967295, not '" + std::string(value) + "'";
}
