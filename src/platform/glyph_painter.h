#pragma once
// The quick way to draw a coloured cell, where it gives the very pixels the
// copy and tint give: a window of 32 bits with 8 bits a channel and a font
// of pure greys. Each glyph is kept as grey levels with the span of each row
// that holds any ink; a cell's colours become a table from grey level to
// pixel, kept for the next cell in the same colours. Rows are filled with the
// background and only their inked span is looked up.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/console.h"
#include "platform/pixel_geometry.h"

struct SDL_Surface;

class GlyphPainter {
public:
    GlyphPainter();
    ~GlyphPainter();
    GlyphPainter(const GlyphPainter&) = delete;
    GlyphPainter& operator=(const GlyphPainter&) = delete;

    // Forgets the font (it is about to be rebuilt).
    void forget();
    // Readies the painter for this scaled font and window, reading the font
    // again only when it is another; false when the quick way would not give
    // the same pixels. Both surfaces locked.
    [[nodiscard]] bool ready(const SDL_Surface* font, const SDL_Surface* screen, int glyphColumns,
                             int cellWidth, int cellHeight);
    // Draws glyph index at place in colours, clipped to the screen.
    void paint(SDL_Surface* screen, int index, const PixelRectangle& place,
               const ColourPair& colours);

private:
    // The pixel of each grey level in colours.
    [[nodiscard]] const std::uint32_t* tableFor(const ColourPair& colours);

    const SDL_Surface* font_ = nullptr;
    int fontWidth_ = 0;
    int fontHeight_ = 0;
    int glyphColumns_ = 0;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    bool usable_ = false;
    int redShift_ = 0;
    int greenShift_ = 0;
    int blueShift_ = 0;
    std::uint32_t alphaBits_ = 0;
    // The font's grey levels, row by row.
    std::vector<std::uint8_t> levels_;
    // For each glyph row of the font, its first inked column and one past
    // its last (both 0 when it has none), counted within the glyph.
    std::vector<std::array<std::uint16_t, 2>> inked_;
    // The colours of each table, and which table of each set goes next.
    std::vector<std::optional<ColourPair>> tableColours_;
    std::vector<std::uint8_t> nextWay_;
    std::unique_ptr<std::uint32_t[]> tablePixels_;
};
