#pragma once
// A moment as recordings and file names write it: UTC to the second,
// "2026-12-17T00:37:22Z", which sorts as the moments do.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Seconds since 1970-01-01T00:00:00Z.
using UtcSeconds = std::int64_t;

// Now, by the calendar clock.
[[nodiscard]] UtcSeconds utcNow();

// "YYYY-MM-DDTHH:MM:SSZ" for years 0 to 9999; other years are clamped to them.
[[nodiscard]] std::string utcTimeText(UtcSeconds seconds);

// The moment text names, when it is exactly of that form and a real date
// and time (no 30 February, no hour 24); none otherwise.
[[nodiscard]] std::optional<UtcSeconds> parseUtcTime(std::string_view text);
