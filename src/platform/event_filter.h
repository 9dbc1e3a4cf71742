#pragma once
// Window events reduced to what the game cares about: the keys pressed, in
// order, a quit request, a new window size and a window to repaint, all kept in the
// display state. F11 and Alt+Return toggle full screen and reach no further.

#include "core/key_event.h"

union SDL_Event;

// Registered with the video library, which calls it from inside its event
// polling. Lets every event through to the queue (returns 1).
int eventFilter(const SDL_Event* event);

// Moves the oldest key pressed and not yet taken into key and returns true;
// false (key untouched) when no key waits.
[[nodiscard]] bool takeKey(KeyEvent& key);
// A key was pressed and not yet taken.
[[nodiscard]] bool keyWaiting();

// A failure while the filter changed the window cannot be thrown through the
// video library's C code, so the filter holds it; this throws it, if any.
void rethrowEventFailure();
// Forgets a held failure (display shutdown, tests).
void resetEventFailure();
