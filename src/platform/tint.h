#pragma once
// Recolouring a white-on-black glyph on the window surface into a cell's
// colours.

#include "core/console.h"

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
