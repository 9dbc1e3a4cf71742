#pragma once
// The bar over row 0 that ends the game: GAME OVER after a death, THE END
// after the rescue.

#include <string>

#include "core/console.h"

inline constexpr ColourPair GAME_OVER_COLOURS{255, 255, 192, 128, 0, 0};
inline constexpr ColourPair THE_END_COLOURS{255, 255, 192, 0, 128, 0};

// Writes text at column 0 of row 0, padded with spaces to the console's full
// width so that it covers any message underneath.
void drawEndBanner(const std::string& text, const ColourPair& colours);
