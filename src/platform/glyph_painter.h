#pragma once
// The quick way to draw a row of cells, where it gives the very pixels the
// copy and tint give: a window of 32 bits with 8 bits a channel and a font
// of pure greys. Each glyph is kept as grey levels. Where the processor can,
// a cell's levels are tinted eight pixels at a time (platform/wide_tint).
// Elsewhere, and for cells too narrow or colours out of range, a cell's
// colours become a table from grey level to pixel, kept for the next cell in
// the same colours, and only the span of each glyph row that holds any ink
// is looked up, the rest filled with the background.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/console.h"
#include "platform/pixel_geometry.h"
#include "platform/wide_tint.h"

struct SDL_Surface;

// A cell of one console row, as the painter draws it.
struct RowCell {
    int index = 0;
    PixelRectangle place;
    ColourPair colours;
};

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
    // Draws cells of one console row (they share their pixel rows), clipped
    // to the screen. The window is written a pixel row at a time across all
    // of them, in the order memory lies: drawn cell by cell, each of a
    // glyph's rows lands on another page, and that cost more than the tint.
    void paintRow(SDL_Surface* screen, std::span<const RowCell> cells);

private:
    // Where one cell's pixels come from and go.
    struct Stripe {
        // Null for white on black, copied from the font as it is.
        const std::uint32_t* table;
        // The glyph's top drawn row, at its first drawn column: grey levels,
        // the font's own pixels and the inked span.
        const std::uint8_t* levels;
        const std::uint8_t* fontPixels;
        const std::array<std::uint16_t, 2>* inked;
        // Glyph columns drawn (from, up to to), and the window column of from.
        int from;
        int to;
        int left;
    };

    // The pixel of each grey level in colours. A table handed out for this
    // row stays put until the next row; should every way of its set be
    // taken, the row's spare table for cell n serves.
    [[nodiscard]] const std::uint32_t* tableFor(const ColourPair& colours, size_t n);

    const SDL_Surface* font_ = nullptr;
    int fontWidth_ = 0;
    int fontHeight_ = 0;
    int glyphColumns_ = 0;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    bool usable_ = false;
    // Whether cells at least 8 pixels wide are tinted the wide way.
    bool wide_ = false;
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
    // The row each table was last handed out for.
    std::vector<std::uint32_t> tableRow_;
    std::uint32_t row_ = 0;
    std::unique_ptr<std::uint32_t[]> tablePixels_;
    std::vector<std::uint32_t> spareTables_;
    // The row's cells the wide way, and the others.
    std::vector<WideCell> wideCells_;
    std::vector<Stripe> stripes_;
};
