#pragma once
// The game's icon: the player's '@' over a dark rim. In the window it stands
// on magenta, which the game makes transparent; on the desktop it comes in
// several sizes with real transparency.

#include "bitmap_file.h"
#include "grey_image.h"
#include "outline_font.h"

inline constexpr int ICON_SIZE = 32;
inline constexpr std::uint32_t ICON_TRANSPARENT = 0xFF00FF;
inline constexpr std::uint32_t ICON_PLAYER = 0xFFFF80; // the player's colour on the map

// The '@' of size x size pixels as large as fits, anti-aliased over a dark
// rim so it reads on light and dark backgrounds alike: the colour of every
// pixel and how much of it the '@' and its rim cover (0: nothing). Rim and
// stroke weight grow with the size.
struct IconArt {
    RgbImage colours;
    GreyImage cover;
};
[[nodiscard]] IconArt drawIconArt(OutlineFont& font, int size);

// The window icon: the art at ICON_SIZE, magenta wherever it covers nothing.
[[nodiscard]] RgbImage drawWindowIcon(OutlineFont& font);
