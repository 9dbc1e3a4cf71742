#pragma once
// The tile font: a bitmap of glyphColumns x glyphRows equal glyphs for the
// characters 32 to 127, white (grey at smoothed edges) on black, and its copy
// rescaled to the on-screen cell size.

#include "platform/display_state.h"

struct SDL_PixelFormat;

// The layout every font bitmap is converted to and scaled in: 32 bits, red in
// the top byte, then green, then blue, alpha in the low byte.
[[nodiscard]] SDL_PixelFormat fontPixelFormat(const FontPixelFormat& masks);

// Loads config's bitmap into font.sourceSurface in the font pixel format.
// Throws the display error when the file is missing or unreadable (naming
// the folders searched, if config has them), cannot be converted, holds
// glyphs under 2 x 2 pixels (the scaler needs two pixel centres on each axis
// to interpolate between), or is no grid of equal glyphs (its size found and
// the size expected).
void loadTileFont(TileFont& font, const FontConfig& config);

// Rebuilds font.scaledSurface: every glyph rescaled to cellWidth x cellHeight,
// in the window's pixel format. Needs a window. Throws the display error.
void rebuildScaledFont(TileFont& font, int glyphColumns, int glyphRows, int cellWidth,
                       int cellHeight);

// Frees the scaled surface, then the source, each only if present.
void freeTileFont(TileFont& font);
