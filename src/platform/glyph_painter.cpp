/*
 * Draws console rows straight into a 32-bit window from a font of grey pixels. ready() checks that
 * the window packs colours as plain shifts, turns the font into one grey byte per pixel plus each
 * glyph row's inked span, and sets up a cache of colour tables; paintRow relies on a true answer
 * from it. paintRow sorts a row's cells into wide-tinted cells and stripes that copy the font or
 * look levels up in tables, then paints the window pixel row by pixel row, stamping tables with
 * row_ so none in use is overwritten.
 */
#include "platform/glyph_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/pixel_geometry.h"
#include "platform/tint.h"
#include "platform/wide_tint.h"

namespace {

// What the video library's own conversions do on a window of 8-bit channels,
// checked against them before the painter relies on it.
[[nodiscard]] std::uint32_t packed(const SDL_PixelFormat* format, int red, int green, int blue) {
    // Example: shifts 16, 8 and 0 with alpha mask 0xFF000000, and red 200, green 17, blue 99, give
    // 0xFFC81163.
    return static_cast<std::uint32_t>(red) << format->Rshift |
           static_cast<std::uint32_t>(green) << format->Gshift |
           static_cast<std::uint32_t>(blue) << format->Bshift | format->Amask;
}

[[nodiscard]] bool plainThirtyTwoBits(SDL_PixelFormat* format) {
    if (format->BytesPerPixel != 4 || format->palette != nullptr || format->Rloss != 0 ||
        format->Gloss != 0 || format->Bloss != 0) {
        return false;
    }
    // Extremes and mixed values are each mapped both by the library and by packed; a single
    // mismatch refuses the quick way.
    constexpr int SAMPLES[][3] = {
        {0, 0, 0}, {255, 255, 255}, {1, 2, 3}, {200, 17, 99}, {9, 250, 128}};
    for (const auto& rgb : SAMPLES) {
        const auto red = static_cast<Uint8>(rgb[0]);
        const auto green = static_cast<Uint8>(rgb[1]);
        const auto blue = static_cast<Uint8>(rgb[2]);
        const std::uint32_t pixel = SDL_MapRGB(format, red, green, blue);
        if (pixel != packed(format, red, green, blue)) {
            return false;
        }
    }
    return true;
}

// Tables are kept in sets of WAYS, a set chosen by the colours, so that
// the few hundred pairs of a busy screen mostly find theirs again.
constexpr size_t SETS = 64;
// 64 sets of 8 ways make 512 tables of one entry per grey level 0..255: 131072 pixels, 512 KiB in
// tablePixels_.
constexpr size_t WAYS = 8;
constexpr size_t LEVELS = 256;

// The six channel bytes form a 48-bit key; the multiply spreads them and the top 6 bits (shift by
// 58) pick one of the 64 sets, while tableFor still compares pairs whole.
[[nodiscard]] size_t setOf(const ColourPair& c) {
    const std::uint64_t key = static_cast<std::uint64_t>(c.fgRed & 0xFF) |
                              static_cast<std::uint64_t>(c.fgGreen & 0xFF) << 8 |
                              static_cast<std::uint64_t>(c.fgBlue & 0xFF) << 16 |
                              static_cast<std::uint64_t>(c.bgRed & 0xFF) << 24 |
                              static_cast<std::uint64_t>(c.bgGreen & 0xFF) << 32 |
                              static_cast<std::uint64_t>(c.bgBlue & 0xFF) << 40;
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 58);
}

} // namespace

GlyphPainter::GlyphPainter() = default;
GlyphPainter::~GlyphPainter() = default;

// Dropping font_ makes the next ready() read the font again, even when it is the same surface.
void GlyphPainter::forget() {
    font_ = nullptr;
    usable_ = false;
    levels_.clear();
    inked_.clear();
    tableColours_.clear();
    nextWay_.clear();
    tableRow_.clear();
    tablePixels_.reset();
    spareTables_.clear();
}

bool GlyphPainter::ready(const SDL_Surface* font, const SDL_Surface* screen, int glyphColumns,
                         int cellWidth, int cellHeight) {
    if (font == font_ && font->w == fontWidth_ && font->h == fontHeight_ &&
        glyphColumns == glyphColumns_ && cellWidth == cellWidth_ && cellHeight == cellHeight_) {
        return usable_;
    }
    // The key is stored before the format checks, so a refused layout is answered by the check
    // above on later calls; a font with coloured pixels calls forget() instead and is read again.
    forget();
    font_ = font;
    fontWidth_ = font->w;
    fontHeight_ = font->h;
    glyphColumns_ = glyphColumns;
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    SDL_PixelFormat* format = screen->format;
    // Equal masks let white-on-black cells copy font pixels straight into the window; cell sizes
    // must divide the font so every glyph index falls on whole cells.
    if (!plainThirtyTwoBits(format) || font->format->BytesPerPixel != 4 ||
        font->format->Rmask != format->Rmask || font->format->Gmask != format->Gmask ||
        font->format->Bmask != format->Bmask || cellWidth <= 0 || cellHeight <= 0 ||
        font->w % cellWidth != 0 || font->h % cellHeight != 0) {
        return false;
    }
    levels_.resize(static_cast<size_t>(font->w) * static_cast<size_t>(font->h));
    for (int y = 0; y < font->h; ++y) {
        const auto* row = static_cast<const Uint8*>(font->pixels) + y * font->pitch;
        for (int x = 0; x < font->w; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + x * 4, sizeof pixel);
            Uint8 red = 0;
            Uint8 green = 0;
            Uint8 blue = 0;
            SDL_GetRGB(pixel, format, &red, &green, &blue);
            // Only pure greys are a level that a table or tint can reproduce; one coloured pixel
            // refuses the quick way.
            if (red != green || green != blue) {
                forget();
                return false;
            }
            levels_[static_cast<size_t>(y * font->w + x)] = red;
        }
    }
    // Example: 16 glyph columns and a font 128 pixels tall in 8-pixel cells give 16 x 16 = 256
    // glyphs.
    const int glyphs = glyphColumns * (font->h / cellHeight);
    inked_.assign(static_cast<size_t>(glyphs * cellHeight), {0, 0});
    for (int glyph = 0; glyph < glyphs; ++glyph) {
        const int left = glyph % glyphColumns * cellWidth;
        const int top = glyph / glyphColumns * cellHeight;
        for (int y = 0; y < cellHeight; ++y) {
            const std::uint8_t* row = &levels_[static_cast<size_t>((top + y) * font->w + left)];
            // Scanned from both ends: levels 0,0,5,9,0,0,0,0 give first 2 and end 4; an all-zero
            // row leaves first at cellWidth and keeps {0, 0}.
            int first = 0;
            while (first < cellWidth && row[first] == 0) {
                ++first;
            }
            int end = cellWidth;
            while (end > first && row[end - 1] == 0) {
                --end;
            }
            if (first < end) {
                inked_[static_cast<size_t>(glyph * cellHeight + y)] = {
                    static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(end)};
            }
        }
    }
    redShift_ = format->Rshift;
    greenShift_ = format->Gshift;
    blueShift_ = format->Bshift;
    alphaBits_ = format->Amask;
    // The wide way needs each channel on a byte boundary and alpha bits that wholeBytes accepts.
    wide_ = wideTintAvailable() && redShift_ % 8 == 0 && greenShift_ % 8 == 0 &&
            blueShift_ % 8 == 0 && wholeBytes(alphaBits_);
    // Empty ways match no colour pair, so each pair's first lookup builds its table.
    tableColours_.assign(SETS * WAYS, std::nullopt);
    nextWay_.assign(SETS, 0);
    tableRow_.assign(SETS * WAYS, 0);
    row_ = 0;
    // Left untouched until a table is made, so unused ones take no memory.
    tablePixels_.reset(new std::uint32_t[SETS * WAYS * LEVELS]);
    usable_ = true;
    return true;
}

const std::uint32_t* GlyphPainter::tableFor(const ColourPair& colours, size_t n) {
    const size_t set = setOf(colours);
    // A hit restamps the table with this row, so the miss path below will not reuse it before the
    // next row.
    for (size_t way = 0; way < WAYS; ++way) {
        if (tableColours_[set * WAYS + way] == colours) {
            tableRow_[set * WAYS + way] = row_;
            return &tablePixels_[(set * WAYS + way) * LEVELS];
        }
    }
    std::uint32_t* pixels = nullptr;
    // Ways are tried round robin from nextWay_, which advances even past a way it skips; a way
    // stamped with this row still feeds a queued stripe, so it is passed over.
    for (size_t tries = 0; tries < WAYS && pixels == nullptr; ++tries) {
        const size_t slot = set * WAYS + nextWay_[set];
        nextWay_[set] = static_cast<std::uint8_t>((nextWay_[set] + 1) % WAYS);
        if (tableRow_[slot] != row_) {
            tableColours_[slot] = colours;
            tableRow_[slot] = row_;
            pixels = &tablePixels_[slot * LEVELS];
        }
    }
    // All eight ways stamped this row: cell n gets its own 256 entries in spareTables_, so two
    // such cells never share one.
    if (pixels == nullptr) {
        if (spareTables_.size() < (n + 1) * LEVELS) {
            spareTables_.resize((n + 1) * LEVELS);
        }
        pixels = &spareTables_[n * LEVELS];
    }
    const int redFactor = tintFactor(colours.fgRed, colours.bgRed);
    const int greenFactor = tintFactor(colours.fgGreen, colours.bgGreen);
    const int blueFactor = tintFactor(colours.fgBlue, colours.bgBlue);
    // paintRow takes entry 0 as the background for the whole cell outside its ink.
    for (int level = 0; level < static_cast<int>(LEVELS); ++level) {
        pixels[level] = static_cast<std::uint32_t>(tintChannel(level, redFactor, colours.bgRed))
                            << redShift_ |
                        static_cast<std::uint32_t>(tintChannel(level, greenFactor, colours.bgGreen))
                            << greenShift_ |
                        static_cast<std::uint32_t>(tintChannel(level, blueFactor, colours.bgBlue))
                            << blueShift_ |
                        alphaBits_;
    }
    return pixels;
}

void GlyphPainter::paintRow(SDL_Surface* screen, std::span<const RowCell> cells) {
    if (cells.empty()) {
        return;
    }
    // Rows are clipped once, from the first cell, which fixes top and bottom for every cell.
    const PixelRectangle& first = cells.front().place;
    const int top = std::max(first.top, 0);
    const int bottom = std::min(first.top + first.height, static_cast<int>(screen->h));
    if (bottom <= top) {
        return;
    }
    // Zero marks a table no row holds, so the count skips it.
    if (++row_ == 0) {
        std::fill(tableRow_.begin(), tableRow_.end(), 0);
        row_ = 1;
    }
    stripes_.clear();
    wideCells_.clear();
    for (size_t n = 0; n < cells.size(); ++n) {
        const RowCell& cell = cells[n];
        // Example: a cell at left -3, width 8 clips to left 0 and right 5, with from 3 and to 8,
        // so 5 columns are drawn starting at glyph column 3.
        const int left = std::max(cell.place.left, 0);
        const int right = std::min(cell.place.left + cell.place.width, static_cast<int>(screen->w));
        if (right <= left) {
            continue;
        }
        const int from = left - cell.place.left;
        // from and glyphTop move the level, font-pixel and span pointers to the first drawn column
        // and row.
        const int fontLeft = cell.index % glyphColumns_ * cellWidth_ + from;
        const int fontTop = cell.index / glyphColumns_ * cellHeight_;
        const int glyphTop = top - cell.place.top;
        const std::uint8_t* const levels =
            &levels_[static_cast<size_t>((fontTop + glyphTop) * fontWidth_ + fontLeft)];
        const Uint8* const fontPixels = static_cast<const Uint8*>(font_->pixels) +
                                        (fontTop + glyphTop) * font_->pitch + fontLeft * 4;
        const bool plain = cell.colours == DEFAULT_COLOURS;
        const std::array<std::uint16_t, 2>* const inked =
            &inked_[static_cast<size_t>(cell.index * cellHeight_ + glyphTop)];
        // A colour pair that makeWideTint refuses falls through to a stripe.
        if (wide_ && right - left >= 8) {
            WideCell wide{
                .levels = levels,
                .fontPixels = plain ? fontPixels : nullptr,
                .out = static_cast<Uint8*>(screen->pixels) + top * screen->pitch + left * 4,
                .width = right - left,
                .tint = {},
            };
            if (plain || makeWideTint(cell.colours, redShift_, greenShift_, blueShift_, alphaBits_,
                                      wide.tint)) {
                wideCells_.push_back(wide);
                continue;
            }
        }
        stripes_.push_back(Stripe{
            .table = plain ? nullptr : tableFor(cell.colours, n),
            .levels = levels,
            .fontPixels = fontPixels,
            .inked = inked,
            .from = from,
            .to = right - cell.place.left,
            .left = left,
        });
    }
    const int rows = bottom - top;
    paintWide(wideCells_, rows,
              {.levels = fontWidth_, .font = font_->pitch, .screen = screen->pitch});
    for (int y = 0; y < rows; ++y) {
        auto* const line = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(screen->pixels) +
                                                            (top + y) * screen->pitch);
        for (const Stripe& stripe : stripes_) {
            std::uint32_t* const out = line + stripe.left;
            const int width = stripe.to - stripe.from;
            // White on black: the font's pixels already are the window's, since the masks matched.
            if (stripe.table == nullptr) {
                std::memcpy(out, stripe.fontPixels + y * font_->pitch,
                            static_cast<size_t>(width) * 4);
                continue;
            }
            // Example: ink {2, 6} with from 3 and to 8 clamps to drawn columns 0 up to 3; a row
            // without ink, {0, 0}, clamps to 0 up to 0 and is all background.
            const std::array<std::uint16_t, 2>& ink = stripe.inked[y];
            // Inked columns, counted from the first drawn one.
            const int inkFrom =
                std::clamp(static_cast<int>(ink[0]), stripe.from, stripe.to) - stripe.from;
            const int inkTo =
                std::clamp(static_cast<int>(ink[1]), stripe.from, stripe.to) - stripe.from;
            const std::uint32_t background = stripe.table[0];
            const std::uint8_t* const levels = stripe.levels + y * fontWidth_;
            std::fill(out, out + inkFrom, background);
            for (int x = inkFrom; x < inkTo; ++x) {
                out[x] = stripe.table[levels[x]];
            }
            std::fill(out + inkTo, out + width, background);
        }
    }
}
