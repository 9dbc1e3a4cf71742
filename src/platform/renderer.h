#pragma once
// Turns the console's dirty cells into pixels: each glyph is copied from the
// pre-scaled font, then recoloured from white on black to the cell's colours.

#include <vector>

#include "core/console.h"
#include "platform/pixel_geometry.h"
#include "platform/tint.h"

// Draws the dirty cells into the window surface and cleans them. Returns the
// areas it drew, one per console row that had dirty cells, from the first to
// the last of them; empty when nothing was drawn. The first call after a
// resize only rebuilds the scaled font and draws nothing. When the window
// surface or the font cannot be locked nothing is drawn and the cells stay
// dirty for a later call.
[[nodiscard]] std::vector<PixelRectangle> renderConsole();
