#pragma once
// Sleeping until the window has something to say. A game waiting for the
// player has nothing to draw until an event comes, so where the video driver
// shows its connection to the display (X11, on the classic library and on
// sdl12-compat alike) the loop sleeps on it instead of waking every frame.

// When every event has been taken (an event already queued, or held by the
// display library, counts as one to take), sleeps until the display sends
// the next one or a signal arrives, and returns true. Returns false at once
// when there is an event to take or no connection to sleep on; the caller
// then keeps its own pace.
[[nodiscard]] bool waitForWindowEvent();
