#pragma once
// The one process-wide record of the display: configuration, window surface,
// scale, tile font and the keys pressed. The console's cells are core's.

#include <string>
#include <vector>

#include "core/console.h"
#include "platform/key_queue.h"
#include "platform/pixel_geometry.h"
#include "platform/surface.h"

struct SDL_Surface;
struct SDL_PixelFormat;

struct FontConfig {
    std::string bitmapFile;
    int glyphColumns = 0;
    int glyphRows = 0;
    // When no folder held the font: every folder looked in, in order, for
    // the error to name.
    std::vector<std::string> foldersSearched;
};

struct DisplayConfig {
    std::string title;
    std::string iconFile;
    FontConfig font;
    int columns = 0;
    int rows = 0;
    int cellAspectX = 1;
    int cellAspectY = 1;
};

struct TileFont {
    std::string bitmapFile;
    int glyphColumns = 0;
    int glyphRows = 0;
    SurfacePtr sourceSurface; // the bitmap in the font pixel format
    SurfacePtr scaledSurface; // rescaled to the cell size, screen format
};

// The 32-bit layout every font bitmap is converted to and scaled in.
struct FontPixelFormat {
    unsigned redMask = 0xFF000000u;
    unsigned greenMask = 0x00FF0000u;
    unsigned blueMask = 0x0000FF00u;
    unsigned alphaMask = 0x000000FFu;
};

struct DisplayState {
    DisplayConfig config;
    SDL_Surface* screen = nullptr;
    // The desktop's size when the display started: the full screen's size.
    PixelSize desktop;
    // The window covers the screen; windowedSize is what it goes back to.
    bool fullScreen = false;
    PixelSize windowedSize;
    bool quitRequested = false;
    // No window could be opened on the display named: the fatal error box
    // must not try it either.
    bool displayUnreachable = false;
    int scaleNumerator = 1;
    int scaleDenominator = 1;
    int cellPixelWidth = 0;
    int cellPixelHeight = 0;
    int originX = 0;
    int originY = 0;
    TileFont font;
    bool fontRebuildPending = false;
    // The whole window must go to the screen at the next present, drawn or
    // not: a new window surface (the first frame, a resize) or an exposed one.
    bool repaintPending = false;
    FontPixelFormat fontPixelFormat;
    // Pressed and not yet taken by the game, oldest first.
    KeyQueue pendingKeys;
    // The window is open and the console not yet given (openWindowBeside):
    // another thread may be playing into the console meanwhile, so nothing
    // here touches it.
    bool openedBeside = false;
};

// Constructed before main runs. shutdownDisplay frees the font's surfaces
// before the video library goes down, so the destructor finds them empty.
extern DisplayState theDisplay;
