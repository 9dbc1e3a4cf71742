#pragma once
// Start and end of the display: video system, window, tile font, console.

#include "platform/display_state.h"

// Copies config into the display state, starts the video system, opens the
// window at 9/10 of the desktop in the console's shape, loads the tile font
// and clears the console. Throws the display error on failure; what it built
// so far is released by shutdownDisplay. After openWindowBeside, it only
// gives the console.
void initDisplay(const DisplayConfig& config);

// All of initDisplay but the console, which it leaves alone: a game may be
// caught up into it on another thread meanwhile, as the window opening takes
// about as long. False on failure, with everything it built released (the
// console untouched); initDisplay then tries again and reports.
[[nodiscard]] bool openWindowBeside(const DisplayConfig& config);

// Frees the font surfaces (scaled, then source) and the console cells,
// forgets the keys not taken and stops the video system. Safe after a partial or failed
// initDisplay.
void shutdownDisplay();
