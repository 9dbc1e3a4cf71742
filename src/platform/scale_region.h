#pragma once
// The filtering scaler that keeps glyphs smooth at any window size.

struct SDL_Surface;

// Rescales the source rectangle onto the destination rectangle; both surfaces
// are in the font pixel format. Each destination pixel is the area-weighted
// mean of the bilinear interpolation over the part of the source it covers,
// in integer arithmetic. The source rectangle must be at least 2 x 2 pixels.
// Channels are where FONT_CHANNELS puts them; the rest of a written pixel is
// its fixed bits (alpha 0 on the desktop). Throws the display error when a surface cannot
// be locked; whatever it locked is unlocked again.
void scaleRegion(SDL_Surface* source, int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                 SDL_Surface* destination, int destinationX, int destinationY, int destinationWidth,
                 int destinationHeight);
