#pragma once
// The window surface and the console's place in it.

// (Re)creates the window surface at width x height, resizable (or covering
// the screen while full screen), 32 bits per pixel or else 16, fills it
// black, lays the console out in it, marks every cell dirty, the font for
// rescaling and the window for a full repaint. A side beyond what the video
// library can give is cut to the largest it can. When the new surface cannot
// be made the window keeps the one it had; throws the display error only
// when there is none to keep (the first window) or even that fails.
void setVideoMode(int width, int height);

// F11 or Alt+Return: the window covers the whole screen at the desktop's
// size, or goes back to the size it had. The console keeps its shape. Throws
// as setVideoMode.
void toggleFullScreen();
