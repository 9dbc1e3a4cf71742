#pragma once
// A past game in a failed expectation shows as its history line, not as
// bytes.

#include <ostream>

#include "records/past_game.h"

void PrintTo(const PastGame& game, std::ostream* out);
