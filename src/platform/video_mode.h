#pragma once
// The window surface and the console's place in it.

// (Re)creates the resizable window surface at width x height, 32 bits per
// pixel or else 16, fills it black, lays the console out in it, marks every
// cell dirty, the font for rescaling and the window for a full repaint.
// Throws the display error when no window can be made.
void setVideoMode(int width, int height);
