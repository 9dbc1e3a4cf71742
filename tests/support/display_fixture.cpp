/*
 * Helpers for display tests. They locate the data files through an environment variable and select
 * SDL's dummy video driver. They also capture fatal error boxes in a list instead of showing
 * dialogs, read pixels as 0xRRGGBB, and feed synthetic window events to the game's event filter.
 * DisplayTest sets these up in a fixed order before initDisplay and tears them down after
 * shutdownDisplay.
 */
#include "display_fixture.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "game/process_records.h"
#include "platform/display.h"
#include "platform/entry.h"
#include "platform/event_filter.h"
#include "platform/fatal_error.h"

namespace {

// recordBox fills this list and shownBoxes reads it. Only recordFatalErrorBoxes empties it.
std::vector<ShownBox> boxes;

void recordBox(const std::string& caption, const std::string& message) {
    boxes.push_back({caption, message});
}

std::string inSourceTree(const std::string& path) {
    // If the variable is unset, the path is returned unchanged and resolves from the working
    // directory. If it is set to root R, the result is R + "/" + path.
    const char* root = std::getenv("MARROWDEEP_SOURCE_DIR");
    return root == nullptr ? path : std::string(root) + "/" + path;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const PixelRectangle& rectangle) {
    return out << rectangle.left << ", " << rectangle.top << " " << rectangle.width << " x "
               << rectangle.height;
}

DisplayConfig testDisplayConfig() {
    DisplayConfig config = builtInDisplayConfig();
    config.iconFile = inSourceTree(config.iconFile);
    config.font.bitmapFile = inSourceTree(config.font.bitmapFile);
    return config;
}

void useHeadlessVideo() {
    // The third argument 1 replaces any value already set. SDL reads the variable at
    // initialisation, so this has to come before initDisplay.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

const std::vector<ShownBox>& shownBoxes() {
    return boxes;
}

void recordFatalErrorBoxes() {
    boxes.clear();
    setFatalErrorBox(recordBox);
}

std::uint32_t surfacePixel(const SDL_Surface* surface, int x, int y) {
    const int bytesPerPixel = surface->format->BytesPerPixel;
    // The row starts pitch bytes times y into the buffer, and the pixel starts BytesPerPixel times
    // x into the row.
    const auto* pixel =
        static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytesPerPixel;
    Uint32 value = 0;
    // Only BytesPerPixel bytes are copied into a zeroed 32-bit value. This avoids reading past the
    // pixel and avoids an unaligned load.
    std::memcpy(&value, pixel, static_cast<size_t>(bytesPerPixel));
    Uint8 red = 0;
    Uint8 green = 0;
    Uint8 blue = 0;
    SDL_GetRGB(value, surface->format, &red, &green, &blue);
    // The bytes are packed as 0xRRGGBB. For example, red 255, green 128 and blue 0 give 0xFF8000.
    return static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 | blue;
}

std::uint32_t screenPixel(int x, int y) {
    return surfacePixel(theDisplay.screen, x, y);
}

void DisplayTest::SetUp() {
    resetProcessRecords();
    useHeadlessVideo();
    // The recorder is installed before initDisplay, so a fatal error during initialisation is
    // captured too.
    recordFatalErrorBoxes();
    initDisplay(testDisplayConfig());
}

void DisplayTest::TearDown() {
    shutdownDisplay();
    resetFatalErrorBox();
    resetProcessRecords();
}

void sendResize(int width, int height) {
    // Zero-initialising leaves every field the test does not set at 0.
    SDL_Event event{};
    event.type = SDL_VIDEORESIZE;
    event.resize.w = width;
    event.resize.h = height;
    eventFilter(&event);
}

// The symbol goes in sym and the character in the unicode field. The game reads the typed
// character from that field.
void sendKeyDown(int symbol, char character) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = static_cast<SDLKey>(symbol);
    event.key.keysym.unicode = static_cast<Uint16>(character);
    eventFilter(&event);
}
