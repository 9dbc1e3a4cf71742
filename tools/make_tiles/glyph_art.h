#pragma once
// The tile font as drawn: 8 x 8 pixel glyphs for the characters 32 to 127,
// laid out as the bitmap is, 8 glyphs to a band, 12 bands.

#include <array>
#include <string_view>

inline constexpr int ART_GLYPH_SIZE = 8;
inline constexpr int ART_GLYPH_COLUMNS = 8;
inline constexpr int ART_GLYPH_ROWS = 12;

// One string per pixel row of a band: the band's glyphs side by side, one
// space between neighbours, '#' lit, '.' dark.
extern const std::array<std::string_view, ART_GLYPH_ROWS * ART_GLYPH_SIZE> GLYPH_ART;

// The window icon, 16 x 16: '.' transparent, '#' bone, 'o' shadow.
extern const std::array<std::string_view, 16> ICON_ART;
