#include "platform/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/display_state.h"
#include "platform/glyph_painter.h"
#include "platform/pixel_geometry.h"
#include "platform/screen_layout.h"
#include "platform/surface.h"
#include "platform/tile_font.h"
#include "platform/tint.h"

namespace {

// The glyph the font holds for a cell: characters outside 32..127 show 127.
int fontIndex(char glyph) {
    int value = static_cast<signed char>(glyph);
    if (value < 32 || value >= 128) {
        value = 127;
    }
    return value - 32;
}

// The scaled font is in the window's own pixel format, so a glyph is copied
// row by row (a new window surface always gets a rebuilt font first). The
// video library's copy streams its writes past the cache, which left the
// recolouring to fetch every pixel back from memory and made a full redraw
// several times slower. Rows and columns outside the window (a collapsed
// one) are left out.
void copyGlyph(const SDL_Surface* font, int fontX, int fontY, SDL_Surface* screen,
               const PixelRectangle& place) {
    const PixelEdges inside = insideWindow(place, screen->w, screen->h);
    if (inside.empty()) {
        return;
    }
    const auto [left, top, right, bottom] = inside;
    const int bytesPerPixel = screen->format->BytesPerPixel;
    const auto rowBytes = static_cast<size_t>((right - left) * bytesPerPixel);
    const auto* from = static_cast<const Uint8*>(font->pixels) +
                       (fontY + top - place.top) * font->pitch +
                       (fontX + left - place.left) * bytesPerPixel;
    auto* to = static_cast<Uint8*>(screen->pixels) + top * screen->pitch + left * bytesPerPixel;
    for (int y = top; y < bottom; ++y, from += font->pitch, to += screen->pitch) {
        std::memcpy(to, from, rowBytes);
    }
}

GlyphPainter& painter() {
    static GlyphPainter thePainter;
    return thePainter;
}

// Draws each dirty cell and cleans it: a row at a time by the painter where
// it can, else each glyph copied and then recoloured while its pixels are
// still in the cache. Returns, for every row that had any, the span from its
// first dirty cell to its last.
std::vector<PixelRectangle> drawDirtyCells() {
    DisplayState& display = theDisplay;
    const SDL_Surface* font = display.font.scaledSurface.get();
    const int glyphColumns = display.font.glyphColumns;
    const int columns = consoleColumns();
    const std::span<ConsoleCell> cells = consoleCells();
    GlyphPainter& quick = painter();
    const bool quickWay = quick.ready(font, display.screen, glyphColumns, display.cellPixelWidth,
                                      display.cellPixelHeight);
    std::vector<PixelRectangle> drawn;
    std::vector<RowCell> rowCells;
    // A cell's columns follow from its console column, its rows from its
    // console row.
    std::vector<PixelRectangle> columnPlaces(static_cast<size_t>(columns));
    for (int column = 0; column < columns; ++column) {
        columnPlaces[static_cast<size_t>(column)] = cellRectangle(display, column, 0);
    }
    for (int row = 0; row < consoleRows(); ++row) {
        const PixelRectangle rowPlace = cellRectangle(display, 0, row);
        PixelRectangle span;
        rowCells.clear();
        for (int column = 0; column < columns; ++column) {
            ConsoleCell& cell = cells[static_cast<size_t>(row * columns + column)];
            if (!cell.dirty) {
                continue;
            }
            const int index = fontIndex(cell.glyph);
            const PixelRectangle& columnPlace = columnPlaces[static_cast<size_t>(column)];
            const PixelRectangle place{columnPlace.left, rowPlace.top, columnPlace.width,
                                       rowPlace.height};
            if (quickWay) {
                rowCells.push_back({.index = index, .place = place, .colours = cell.colours});
            } else {
                // The font is already white on black.
                copyGlyph(font, (index % glyphColumns) * display.cellPixelWidth,
                          (index / glyphColumns) * display.cellPixelHeight, display.screen, place);
                if (cell.colours != DEFAULT_COLOURS) {
                    tintRegion(place.left, place.top, place.width, place.height, cell.colours);
                }
            }
            cell.dirty = false;
            if (span.height == 0) {
                span = place;
            } else {
                span.width = place.left + place.width - span.left;
            }
        }
        quick.paintRow(display.screen, rowCells);
        if (span.height > 0) {
            drawn.push_back(span);
        }
    }
    return drawn;
}

} // namespace

std::vector<PixelRectangle> renderConsole() {
    DisplayState& display = theDisplay;
    if (display.fontRebuildPending) {
        rebuildScaledFont(display.font, display.font.glyphColumns, display.font.glyphRows,
                          display.cellPixelWidth, display.cellPixelHeight);
        display.fontRebuildPending = false;
        painter().forget();
        return {};
    }
    // An idle game wakes fifty times a second with nothing to draw, and a
    // lock is not free everywhere (the browser's copies a whole surface).
    const std::span<ConsoleCell> cells = consoleCells();
    if (std::none_of(cells.begin(), cells.end(),
                     [](const ConsoleCell& cell) { return cell.dirty; })) {
        return {};
    }
    const SurfaceLock screenLock(display.screen);
    const SurfaceLock fontLock(display.font.scaledSurface.get());
    if (!screenLock.locked() || !fontLock.locked()) {
        return {};
    }
    return drawDirtyCells();
}
