#pragma once
// Turns the console's dirty cells into pixels: each glyph is copied from the
// pre-scaled font, then recoloured from white on black to the cell's colours.

#include <vector>

#include "platform/console.h"
#include "platform/pixel_geometry.h"

// Draws the dirty cells into the window surface and cleans them. Returns the
// areas it drew, one per console row that had dirty cells, from the first to
// the last of them; empty when nothing was drawn. The first call after a
// resize only rebuilds the scaled font and draws nothing. When the window
// surface cannot be locked the colour pass is left for later and the cells
// stay dirty.
[[nodiscard]] std::vector<PixelRectangle> renderConsole();

// Recolours a rectangle of the locked window surface: black becomes the
// background, white the foreground, greys the blend between. Pixels outside
// the surface are left alone.
void tintRegion(int left, int top, int width, int height, const ColourPair& colours);

// The per-channel arithmetic of the tint, integer and truncating: 256 for a
// foreground of 255 over a background of 0.
[[nodiscard]] constexpr int tintFactor(int foreground, int background) {
    return ((foreground - background) * 256 + 254) / 255;
}
// A channel value of the font (0..255) through the tint, kept to 8 bits.
[[nodiscard]] constexpr int tintChannel(int value, int factor, int background) {
    return (background + ((value * factor) >> 8)) & 0xFF;
}
