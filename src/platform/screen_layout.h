#pragma once
// Where the console sits in a window, in plain integer arithmetic (multiply
// before dividing). The console keeps its aspect, fills the window along one
// axis and is centred along the other, the odd pixel going right or down.

#include "platform/display_state.h"
#include "platform/pixel_geometry.h"

// The first window: the console's shape as large as fits in 9/10 of the
// desktop; a tie between the axes goes to the height.
[[nodiscard]] PixelSize firstWindowSize(int desktopWidth, int desktopHeight,
                                        const DisplayConfig& config);

// Sets scale, cell size and origin of state for a window of width x height.
// Sizes of 2 or less count as 2, so a collapsed window divides by nothing.
void layOutConsole(DisplayState& state, int width, int height);

// A cell's on-screen rectangle. Neighbours touch without gaps; no cell is
// larger than cellPixelWidth x cellPixelHeight.
[[nodiscard]] PixelRectangle cellRectangle(const DisplayState& state, int column, int row);
