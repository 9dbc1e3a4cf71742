#pragma once
// The window icon: the player's '@' on magenta, which the game makes
// transparent.

#include "bitmap_file.h"
#include "outline_font.h"

inline constexpr int ICON_SIZE = 32;
inline constexpr std::uint32_t ICON_TRANSPARENT = 0xFF00FF;
inline constexpr std::uint32_t ICON_PLAYER = 0xFFFF80; // the player's colour on the map

// The '@' as large as fits, anti-aliased over a dark rim so it reads on
// light and dark title bars alike; everything beyond the rim is magenta.
[[nodiscard]] RgbImage drawWindowIcon(OutlineFont& font);
