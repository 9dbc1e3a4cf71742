#pragma once
// The game's tile font: 8 x 12 square cells for the characters 32 to 127,
// white on black with anti-aliased edges.

#include "grey_image.h"
#include "outline_font.h"

inline constexpr int SHEET_CELL = 32; // the game's cells are square
inline constexpr int SHEET_COLUMNS = 8;
inline constexpr int SHEET_ROWS = 12;
inline constexpr char FIRST_CHARACTER = 32;
inline constexpr char UNKNOWN_CHARACTER = 127; // shown for anything outside the font

// Every character of the font at one size and on one baseline, stretched
// sideways to fill its square cell and centred in it; 127 is a hollow box
// holding a question mark.
[[nodiscard]] GreyImage drawTileSheet(OutlineFont& font);
