#pragma once
// Putting the window surface on the page's canvas: only the areas a render
// drew, straight from the game's memory. The browser's video library would
// copy the whole canvas on every unlock and does nothing on an update.

// Makes presentFrame use the canvas.
void presentOnCanvas();
