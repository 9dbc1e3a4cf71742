#include "platform/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/display_state.h"
#include "platform/screen_layout.h"
#include "platform/surface.h"
#include "platform/tile_font.h"

namespace {

// The glyph the font holds for a cell: characters outside 32..127 show 127.
int fontIndex(char glyph) {
    int value = static_cast<signed char>(glyph);
    if (value < 32 || value >= 128) {
        value = 127;
    }
    return value - 32;
}

std::uint32_t readPixel(const Uint8* pixel, int bytesPerPixel) {
    switch (bytesPerPixel) {
    case 1:
        return *pixel;
    case 2: {
        Uint16 value = 0;
        std::memcpy(&value, pixel, sizeof value);
        return value;
    }
    case 3:
        if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
            return pixel[0] | pixel[1] << 8 | static_cast<std::uint32_t>(pixel[2]) << 16;
        } else {
            return pixel[2] | pixel[1] << 8 | static_cast<std::uint32_t>(pixel[0]) << 16;
        }
    default: {
        std::uint32_t value = 0;
        std::memcpy(&value, pixel, sizeof value);
        return value;
    }
    }
}

void writePixel(Uint8* pixel, int bytesPerPixel, std::uint32_t value) {
    switch (bytesPerPixel) {
    case 1:
        *pixel = static_cast<Uint8>(value);
        break;
    case 2: {
        const auto narrow = static_cast<Uint16>(value);
        std::memcpy(pixel, &narrow, sizeof narrow);
        break;
    }
    case 3: {
        const auto low = static_cast<Uint8>(value);
        const auto middle = static_cast<Uint8>(value >> 8);
        const auto high = static_cast<Uint8>(value >> 16);
        if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
            pixel[0] = low;
            pixel[1] = middle;
            pixel[2] = high;
        } else {
            pixel[0] = high;
            pixel[1] = middle;
            pixel[2] = low;
        }
        break;
    }
    default:
        std::memcpy(pixel, &value, sizeof value);
        break;
    }
}

SDL_Rect toRect(const PixelRectangle& rectangle) {
    return {static_cast<Sint16>(rectangle.left), static_cast<Sint16>(rectangle.top),
            static_cast<Uint16>(rectangle.width), static_cast<Uint16>(rectangle.height)};
}

// Copies each dirty cell's glyph into place and returns, for every row that
// had any, the span from its first dirty cell to its last.
std::vector<PixelRectangle> drawGlyphs() {
    const DisplayState& display = theDisplay;
    SDL_Surface* font = display.font.scaledSurface;
    const int glyphColumns = display.font.glyphColumns;
    const int columns = display.config.columns;
    std::vector<PixelRectangle> drawn;
    for (int row = 0; row < display.config.rows; ++row) {
        PixelRectangle span;
        for (int column = 0; column < columns; ++column) {
            const ConsoleCell& cell = display.cells[static_cast<size_t>(row * columns + column)];
            if (!cell.dirty) {
                continue;
            }
            const int index = fontIndex(cell.glyph);
            const PixelRectangle place = cellRectangle(display, column, row);
            SDL_Rect source = toRect({(index % glyphColumns) * display.cellPixelWidth,
                                      (index / glyphColumns) * display.cellPixelHeight, place.width,
                                      place.height});
            SDL_Rect target = toRect(place);
            SDL_UpperBlit(font, &source, display.screen, &target);
            if (span.height == 0) {
                span = place;
            } else {
                span.width = place.left + place.width - span.left;
            }
        }
        if (span.height > 0) {
            drawn.push_back(span);
        }
    }
    return drawn;
}

void colourGlyphs() {
    DisplayState& display = theDisplay;
    const int columns = display.config.columns;
    for (int row = 0; row < display.config.rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            ConsoleCell& cell = display.cells[static_cast<size_t>(row * columns + column)];
            if (!cell.dirty) {
                continue;
            }
            // The font is already white on black.
            if (cell.colours != DEFAULT_COLOURS) {
                const PixelRectangle place = cellRectangle(display, column, row);
                tintRegion(place.left, place.top, place.width, place.height, cell.colours);
            }
            cell.dirty = false;
        }
    }
}

} // namespace

std::vector<PixelRectangle> renderConsole() {
    DisplayState& display = theDisplay;
    if (display.fontRebuildPending) {
        rebuildScaledFont(display.font, display.font.glyphColumns, display.font.glyphRows,
                          display.cellPixelWidth, display.cellPixelHeight);
        display.fontRebuildPending = false;
        return {};
    }
    std::vector<PixelRectangle> drawn = drawGlyphs();
    const SurfaceLock lock(display.screen);
    if (lock.locked()) {
        colourGlyphs();
    }
    return drawn;
}

void tintRegion(int left, int top, int width, int height, const ColourPair& colours) {
    SDL_Surface* screen = theDisplay.screen;
    const SDL_PixelFormat* format = screen->format;
    const int bytesPerPixel = format->BytesPerPixel;
    const int redFactor = tintFactor(colours.fgRed, colours.bgRed);
    const int greenFactor = tintFactor(colours.fgGreen, colours.bgGreen);
    const int blueFactor = tintFactor(colours.fgBlue, colours.bgBlue);

    // A collapsed window lays the console out for 2 x 2 pixels, wider than
    // the surface; those pixels do not exist.
    const int right = std::min(left + width, static_cast<int>(screen->w));
    const int bottom = std::min(top + height, static_cast<int>(screen->h));
    left = std::max(left, 0);
    top = std::max(top, 0);

    // A glyph is mostly runs of black and of white: convert each value once.
    bool first = true;
    std::uint32_t lastInput = 0;
    std::uint32_t lastOutput = 0;
    auto* pixels = static_cast<Uint8*>(screen->pixels);
    for (int y = top; y < bottom; ++y) {
        Uint8* pixel = pixels + y * screen->pitch + left * bytesPerPixel;
        for (int x = left; x < right; ++x, pixel += bytesPerPixel) {
            const std::uint32_t value = readPixel(pixel, bytesPerPixel);
            if (first || value != lastInput) {
                Uint8 red = 0;
                Uint8 green = 0;
                Uint8 blue = 0;
                SDL_GetRGB(value, const_cast<SDL_PixelFormat*>(format), &red, &green, &blue);
                lastOutput =
                    SDL_MapRGB(const_cast<SDL_PixelFormat*>(format),
                               static_cast<Uint8>(tintChannel(red, redFactor, colours.bgRed)),
                               static_cast<Uint8>(tintChannel(green, greenFactor, colours.bgGreen)),
                               static_cast<Uint8>(tintChannel(blue, blueFactor, colours.bgBlue)));
                lastInput = value;
                first = false;
            }
            writePixel(pixel, bytesPerPixel, lastOutput);
        }
    }
}
