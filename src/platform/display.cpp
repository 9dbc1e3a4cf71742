#include "platform/display.h"

#include <SDL.h>

#include "core/console.h"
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

// A missing or unreadable icon only means the window keeps the default one.
void setWindowIcon(const std::string& file) {
    const SurfacePtr icon = loadBitmap(file.c_str());
    if (!icon) {
        return;
    }
    SDL_SetColorKey(icon.get(), SDL_SRCCOLORKEY, SDL_MapRGB(icon->format, 255, 0, 255));
    SDL_WM_SetIcon(icon.get(), nullptr);
}

PixelSize desktopSize() {
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info == nullptr || info->current_w <= 0 || info->current_h <= 0) {
        return UNKNOWN_DESKTOP;
    }
    return {info->current_w, info->current_h};
}

} // namespace

void initDisplay(const DisplayConfig& config) {
    // First of all: copying the configuration already allocates.
    installOutOfMemoryHandler();
    theDisplay.config = config;
    theDisplay.quitRequested = false;

    // Playing is no reason to keep the screen saver away.
    static char allowScreenSaver[] = "SDL_VIDEO_ALLOW_SCREENSAVER=1";
    SDL_putenv(allowScreenSaver);

    startVideoSystem();
    SDL_SetEventFilter(eventFilter);
    SDL_WM_SetCaption(config.title.c_str(), config.title.c_str());
    setWindowIcon(config.iconFile);

    theDisplay.fontPixelFormat = FontPixelFormat{};
    allocateConsole(config.columns, config.rows);
    loadTileFont(theDisplay.font, config.font);
    const PixelSize desktop = desktopSize();
    const PixelSize window = firstWindowSize(desktop.width, desktop.height, config);
    setVideoMode(window.width, window.height);

    SDL_EnableUNICODE(1);
    theDisplay.keyPending = false;
}

void shutdownDisplay() {
    freeTileFont(theDisplay.font);
    releaseConsole();
    SDL_Quit();
    theDisplay.screen = nullptr;
    resetEventFailure();
}
