#pragma once
// The window's pixels in the browser: the game's own memory, held locked for
// the surface's life so that the renderer's locks are nested and free (every
// outermost lock and unlock of the browser's video library copies the whole
// canvas). The canvas presenter puts what was drawn on the page.

struct SDL_Surface;

// Locks a new window surface without reading its canvas back and makes its
// pixels opaque black, as a new desktop window's are.
void holdScreenPixels(SDL_Surface* screen);
