#include "platform/display.h"

#include <SDL.h>

#include <exception>

#include "core/console.h"
#include "platform/display_error.h"
#include "platform/event_filter.h"
#include "platform/out_of_memory.h"
#include "platform/screen_layout.h"
#include "platform/surface.h"
#include "platform/tile_font.h"
#include "platform/video_mode.h"
#include "platform/video_system.h"

namespace {

// Headless video drivers report a desktop of 0 x 0; a window cannot be that
// small, so such a desktop counts as this one.
constexpr PixelSize UNKNOWN_DESKTOP{640, 480};

#ifndef __EMSCRIPTEN__
// A missing or unreadable icon only means the window keeps the default one.
void setWindowIcon(const std::string& file) {
    const SurfacePtr icon = loadBitmap(file.c_str());
    if (!icon) {
        return;
    }
    SDL_SetColorKey(icon.get(), SDL_SRCCOLORKEY, SDL_MapRGB(icon->format, 255, 0, 255));
    SDL_WM_SetIcon(icon.get(), nullptr);
}
#endif

PixelSize desktopSize() {
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info == nullptr || info->current_w <= 0 || info->current_h <= 0) {
        return UNKNOWN_DESKTOP;
    }
    return {info->current_w, info->current_h};
}

} // namespace

namespace {

// initDisplay without the console.
void openWindow(const DisplayConfig& config) {
    // First of all: copying the configuration already allocates.
    installOutOfMemoryHandler();
    theDisplay.config = config;
    theDisplay.quitRequested = false;
    theDisplay.displayUnreachable = false;

#ifndef __EMSCRIPTEN__
    // Playing is no reason to keep the screen saver away.
    static char allowScreenSaver[] = "SDL_VIDEO_ALLOW_SCREENSAVER=1";
    SDL_putenv(allowScreenSaver);
#endif

#ifdef __EMSCRIPTEN__
    // The page's canvas is the one display there is, and the browser's video
    // library has no filter: the main loop calls it.
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        raiseDisplayError("SDL_Init failed", true);
    }
#else
    startVideoSystem();
    SDL_SetEventFilter(eventFilter);
#endif
    // Before the window too, so that no key is taken in without its character.
    SDL_EnableUNICODE(1);
    SDL_WM_SetCaption(config.title.c_str(), config.title.c_str());
#ifndef __EMSCRIPTEN__
    // A page has no window icon (it names its own icons); loading one there
    // only holds its first frame back.
    setWindowIcon(config.iconFile);
#endif

    theDisplay.fontPixelFormat = FontPixelFormat{};
    loadTileFont(theDisplay.font, config.font);
    const PixelSize desktop = desktopSize();
    theDisplay.desktop = desktop;
    theDisplay.fullScreen = false;
#ifdef __EMSCRIPTEN__
    // In a page the window is the canvas, which the page sizes to fill it.
    const PixelSize window = desktop;
#else
    const PixelSize window = firstWindowSize(desktop.width, desktop.height, config);
#endif
    setVideoMode(window.width, window.height);
}

// shutdownDisplay without the console.
void closeWindow() {
    // Keys left are no one's: the next run in this process (a test's) starts
    // with none. Not cleared as a window opens: a key pressed as soon as it
    // shows is the player's, and the video library may take it in while it
    // sets up (so may a test's game caught up before it).
    theDisplay.pendingKeys.clear();
    freeTileFont(theDisplay.font);
    SDL_Quit();
    theDisplay.screen = nullptr;
    theDisplay.openedBeside = false;
    resetEventFailure();
}

} // namespace

void initDisplay(const DisplayConfig& config) {
    if (!theDisplay.openedBeside) {
        openWindow(config);
    }
    theDisplay.openedBeside = false;
    allocateConsole(config.columns, config.rows);
}

bool openWindowBeside(const DisplayConfig& config) {
    theDisplay.openedBeside = true;
    try {
        openWindow(config);
        return true;
    } catch (const std::exception&) {
        closeWindow();
        return false;
    }
}

void shutdownDisplay() {
    closeWindow();
    releaseConsole();
}
