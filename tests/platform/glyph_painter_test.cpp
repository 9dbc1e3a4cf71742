/*
 * Checks the quick drawing of coloured cells against a slow reference. Every cell gets a varied
 * glyph and colour pair, and the console is rendered once, keeping the screen's bytes. Each cell
 * is then redrawn by copying its glyph's rows out of the scaled font and tinting them with
 * `tintRegion`; the two screens must match byte for byte. This is repeated for three window sizes,
 * and skipped when the headless window is not 32 bits.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/console.h"
#include "platform/display_state.h"
#include "platform/event_filter.h"
#include "platform/renderer.h"
#include "platform/screen_layout.h"
#include "platform/surface.h"
#include "platform/tint.h"
#include "support/display_fixture.h"

namespace {

// Copies `pitch` times `height` bytes, so any padding at the ends of rows is compared too.
std::vector<std::uint8_t> screenBytes() {
    const SDL_Surface* screen = theDisplay.screen;
    const auto* pixels = static_cast<const std::uint8_t*>(screen->pixels);
    return {pixels, pixels + static_cast<size_t>(screen->pitch) * static_cast<size_t>(screen->h)};
}

// Coloured cells on a 32-bit window are drawn from grey-level tables rather
// than copied and tinted; the pixels must be the very same.
TEST_F(DisplayTest, ColouredCellsHaveThePixelsOfACopiedAndTintedGlyph) {
    // foreground red, green, blue, background red, green, blue
    const ColourPair pairs[] = {
        {200, 50, 10, 0, 20, 90},   {0, 0, 0, 255, 255, 255}, {255, 255, 255, 0, 0, 1},
        {10, 250, 128, 250, 10, 3}, {77, 77, 77, 77, 77, 77}, {255, 0, 255, 0, 255, 0},
        {1, 2, 3, 4, 5, 6},         DEFAULT_COLOURS,          {-20, 300, 128, 0, 0, 0},
    };
    // Uneven cells, cells narrower than the eight pixels drawn at once, and
    // a window of the first benchmark size.
    for (const auto& [width, height] :
         {std::pair{617, 431}, std::pair{300, 214}, std::pair{1360, 972}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        // Rendering after the resize builds the font at the new cell size.
        sendResize(width, height);
        (void)renderConsole(); // scales the font
        SDL_Surface* screen = theDisplay.screen;
        if (screen->format->BytesPerPixel != 4) {
            GTEST_SKIP() << "the headless window is not 32 bits";
        }
        const int pairCount = static_cast<int>(std::size(pairs));
        for (int row = 0; row < CONSOLE_ROWS; ++row) {
            for (int column = 0; column < CONSOLE_COLUMNS; ++column) {
                const int n = row * CONSOLE_COLUMNS + column;
                // Character codes run from 32 to 127, and the reference below takes glyph `n %
                // 96`, so font glyph `i` holds character `32 + i`; cell 100, for example, gets
                // character 36 and glyph 4.
                putGlyph(column, row, static_cast<char>(32 + n % 96), pairs[n % pairCount]);
            }
        }
        (void)renderConsole();
        const std::vector<std::uint8_t> quick = screenBytes();

        // The screen pixels can be written directly only while the lock is held.
        const SurfaceLock lock(screen);
        ASSERT_TRUE(lock.locked());
        const SDL_Surface* font = theDisplay.font.scaledSurface.get();
        for (int row = 0; row < CONSOLE_ROWS; ++row) {
            for (int column = 0; column < CONSOLE_COLUMNS; ++column) {
                const int n = row * CONSOLE_COLUMNS + column;
                const int glyph = n % 96;
                const PixelRectangle place = cellRectangle(theDisplay, column, row);
                // Glyphs sit in the scaled font in rows of `glyphColumns`; glyph 4 is in the top
                // row, at 4 cell widths from the left.
                const int fontX = glyph % theDisplay.font.glyphColumns * theDisplay.cellPixelWidth;
                const int fontY = glyph / theDisplay.font.glyphColumns * theDisplay.cellPixelHeight;
                for (int y = 0; y < place.height; ++y) {
                    // Four bytes a pixel: each row of the cell is copied from the glyph's matching
                    // row in the font.
                    std::memcpy(static_cast<std::uint8_t*>(screen->pixels) +
                                    (place.top + y) * screen->pitch + place.left * 4,
                                static_cast<const std::uint8_t*>(font->pixels) +
                                    (fontY + y) * font->pitch + fontX * 4,
                                static_cast<size_t>(place.width) * 4);
                }
                // The slow path tints the copied glyph with the same colour pair as the quick one,
                // including the pair whose parts lie outside 0 to 255.
                tintRegion(place.left, place.top, place.width, place.height, pairs[n % pairCount]);
            }
        }
        ASSERT_TRUE(quick == screenBytes());
    }
}

} // namespace
