#pragma once
// What the page shows beside the canvas for a player who cannot see it: every
// message as text and the status line; and the command table, from which the
// page builds its touch controls. None of it changes the game.

// From now on every message the game shows goes to the page too, but for a
// kept game's catching up, whose frames nobody sees.
void mirrorMessagesInPage();
// After a frame: tells the page the status line when it changed.
void mirrorStatusInPage();

extern "C" {
// The commands besides moving, in the table's order: each one's help text and
// its keys as the page presses them, as JSON. The text lives for the run.
const char* webCommandsJson();
}
