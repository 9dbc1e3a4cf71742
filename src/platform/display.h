#pragma once
// Start and end of the display: video system, window, tile font, console.

#include "platform/display_state.h"

// Copies config into the display state, starts the video system, opens the
// window at 9/10 of the desktop in the console's shape, loads the tile font
// and clears the console. Throws the display error on failure; what it built
// so far is released by shutdownDisplay.
void initDisplay(const DisplayConfig& config);

// Frees the font surfaces (scaled, then source) and the console cells,
// forgets the keys not taken and stops the video system. Safe after a partial or failed
// initDisplay.
void shutdownDisplay();
