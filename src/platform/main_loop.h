#pragma once
// One iteration of the main loop, seen from the display.

// Drains the pending window events (they pass through eventFilter), draws the
// dirty console cells and puts what changed on screen (nothing, when nothing
// did). Returns false once the window has been asked to close. Throws a
// failure the event filter held back.
[[nodiscard]] bool pollAndPresent();

// The pause between two iterations: 20 ms.
void waitForNextFrame();
