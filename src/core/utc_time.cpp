/*
 * Converts seconds since the Unix epoch to and from UTC text in the shape of FORM, using the C++20
 * calendar types. Formatting first clamps the seconds to the years four digits can write. Parsing
 * checks the separators against FORM, reads each field with digitsAt, then refuses out-of-range
 * times and impossible dates.
 */
#include "core/utc_time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using std::chrono::days;
using std::chrono::seconds;
using std::chrono::sys_days;

// A '0' marks a digit's place; every other character must appear as written.
constexpr std::string_view FORM = "0000-00-00T00:00:00Z";

// The first and last second that four digits of year can write.
const UtcSeconds EARLIEST =
    std::chrono::duration_cast<seconds>(sys_days{std::chrono::year{0} / 1 / 1}.time_since_epoch())
        .count();
const UtcSeconds LATEST = std::chrono::duration_cast<seconds>(
                              sys_days{std::chrono::year{10000} / 1 / 1}.time_since_epoch())
                              .count() -
                          1;

// There is no bounds check here: parseUtcTime checks the length before any call.
[[nodiscard]] std::optional<int> digitsAt(std::string_view text, size_t start, size_t count) {
    int value = 0;
    for (size_t index = start; index < start + count; ++index) {
        if (text[index] < '0' || text[index] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[index] - '0');
    }
    return value;
}

} // namespace

UtcSeconds utcNow() {
    return std::chrono::duration_cast<seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string utcTimeText(UtcSeconds utc) {
    // Seconds outside the years 0 to 9999 are written as the nearer end.
    utc = std::clamp(utc, EARLIEST, LATEST);
    const seconds since{utc};
    // floor, not truncation: one second before the epoch lands on the day before, with secondOfDay
    // 86399, written 23:59:59.
    const sys_days day = std::chrono::floor<days>(sys_days{} + since);
    const std::chrono::year_month_day date{day};
    // For example, 3661 seconds into the day give 01:01:01.
    const long secondOfDay = static_cast<long>((since - day.time_since_epoch()).count());
    // The fields fit FORM; the room beyond is for the widths the compiler
    // cannot rule out.
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), secondOfDay / 3600, secondOfDay / 60 % 60,
                  secondOfDay % 60);
    return text;
}

std::optional<UtcSeconds> parseUtcTime(std::string_view text) {
    if (text.size() != FORM.size()) {
        return std::nullopt;
    }
    for (size_t index = 0; index < FORM.size(); ++index) {
        if (FORM[index] != '0' && text[index] != FORM[index]) {
            return std::nullopt;
        }
    }
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 5, 2);
    const auto day = digitsAt(text, 8, 2);
    const auto hour = digitsAt(text, 11, 2);
    const auto minute = digitsAt(text, 14, 2);
    const auto second = digitsAt(text, 17, 2);
    // A leap second, 60, is refused.
    if (!year || !month || !day || !hour || !minute || !second || *hour > 23 || *minute > 59 ||
        *second > 59) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{*year},
                                           std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // Refuses month 0 or 13, day 0, and days past a month's end, such as February 30.
    if (!date.ok()) {
        return std::nullopt;
    }
    const seconds since =
        sys_days{date}.time_since_epoch() + seconds{*hour * 3600L + *minute * 60L + *second};
    return since.count();
}
