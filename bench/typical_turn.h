#pragma once
// What a turn on the map changes in the console: a message, the status line
// and a few creatures moving. Frames in turn differ, so every call redraws.

void drawTypicalTurn(int frame);
