#pragma once
// One iteration of the main loop, seen from the display.

// Drains the pending window events (they pass through eventFilter), draws the
// dirty console cells and puts what changed on screen (nothing, when nothing
// did); a new window size is shown drawn, never black. Returns false once the window has been asked
// to close. Throws a failure the event filter held back.
[[nodiscard]] bool pollAndPresent();

// Nothing left for the loop to do until the next window event: no key
// waiting, everything drawn and on screen, no close asked for.
[[nodiscard]] bool displayAtRest();

// The pause between two iterations. None when the player's key waits: it is
// answered at once. 20 ms while anything moves by itself (a frame still to
// draw, keysComing: keys that arrive on their own, as a replay's do);
// otherwise, where the display allows, until the next window event, so that
// a game waiting for the player costs nothing, and a key that wakes it is
// then waiting.
void waitForNextFrame(bool keysComing);
