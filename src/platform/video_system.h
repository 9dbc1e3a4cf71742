#pragma once
// Starting the video system somewhere the player can see it.
//
// Where no window can be opened (no DISPLAY, an ssh session, an X server
// that is gone) the classic video library falls back to painting the game
// as text art in the terminal (libcaca, aalib), and sdl12-compat to an
// invisible offscreen surface; either way the game would run on unseen and
// never end. Unless the player named a driver in SDL_VIDEODRIVER, such a
// driver is refused.

// Starts the video subsystem (no timer: none is used). Throws the display error: "SDL_Init
// failed" when the driver the player chose does not start; "No graphical
// display was found", naming the display variables, when without a choice
// the library finds no driver or only one that shows no window; then the
// display state says the display is unreachable, so that no dialog tries it.
// A refused driver leaves the terminal as it was.
void startVideoSystem();
