#pragma once
// The game of the day: one seed for everyone on a given UTC date, so that
// all who play it that day play the same dungeon. The seed of the day that
// is D whole days after 1970-01-01 is
//
//   seed = (D * 2654435761) mod 2^32
//
// (Knuth's multiplicative hash: neighbouring days get seeds far apart). A
// game is a daily game when its seed is the seed of the day it began on.

#include <cstdint>
#include <optional>
#include <string>

#include "core/utc_time.h"

[[nodiscard]] std::uint32_t dailySeed(UtcSeconds moment);

// "2026-12-17" when a game begun at started (as a recording writes it) on
// seed is that day's game; none otherwise, or when started is no moment.
[[nodiscard]] std::optional<std::string> dailyGameDay(std::uint32_t seed,
                                                      const std::string& started);
