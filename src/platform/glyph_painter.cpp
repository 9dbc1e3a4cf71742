#include "platform/glyph_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/pixel_geometry.h"
#include "platform/tint.h"

namespace {

// What the video library's own conversions do on a window of 8-bit channels,
// checked against them before the painter relies on it.
[[nodiscard]] std::uint32_t packed(const SDL_PixelFormat* format, int red, int green, int blue) {
    return static_cast<std::uint32_t>(red) << format->Rshift |
           static_cast<std::uint32_t>(green) << format->Gshift |
           static_cast<std::uint32_t>(blue) << format->Bshift | format->Amask;
}

[[nodiscard]] bool plainThirtyTwoBits(SDL_PixelFormat* format) {
    if (format->BytesPerPixel != 4 || format->palette != nullptr || format->Rloss != 0 ||
        format->Gloss != 0 || format->Bloss != 0) {
        return false;
    }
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
constexpr size_t WAYS = 8;
constexpr size_t LEVELS = 256;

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

void GlyphPainter::forget() {
    font_ = nullptr;
    usable_ = false;
    levels_.clear();
    inked_.clear();
    tableColours_.clear();
    nextWay_.clear();
    tablePixels_.reset();
}

bool GlyphPainter::ready(const SDL_Surface* font, const SDL_Surface* screen, int glyphColumns,
                         int cellWidth, int cellHeight) {
    if (font == font_ && font->w == fontWidth_ && font->h == fontHeight_ &&
        glyphColumns == glyphColumns_ && cellWidth == cellWidth_ && cellHeight == cellHeight_) {
        return usable_;
    }
    forget();
    font_ = font;
    fontWidth_ = font->w;
    fontHeight_ = font->h;
    glyphColumns_ = glyphColumns;
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    SDL_PixelFormat* format = screen->format;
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
            if (red != green || green != blue) {
                forget();
                return false;
            }
            levels_[static_cast<size_t>(y * font->w + x)] = red;
        }
    }
    const int glyphs = glyphColumns * (font->h / cellHeight);
    inked_.assign(static_cast<size_t>(glyphs * cellHeight), {0, 0});
    for (int glyph = 0; glyph < glyphs; ++glyph) {
        const int left = glyph % glyphColumns * cellWidth;
        const int top = glyph / glyphColumns * cellHeight;
        for (int y = 0; y < cellHeight; ++y) {
            const std::uint8_t* row = &levels_[static_cast<size_t>((top + y) * font->w + left)];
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
    tableColours_.assign(SETS * WAYS, std::nullopt);
    nextWay_.assign(SETS, 0);
    // Left untouched until a table is made, so unused ones take no memory.
    tablePixels_.reset(new std::uint32_t[SETS * WAYS * LEVELS]);
    usable_ = true;
    return true;
}

const std::uint32_t* GlyphPainter::tableFor(const ColourPair& colours) {
    const size_t set = setOf(colours);
    for (size_t way = 0; way < WAYS; ++way) {
        if (tableColours_[set * WAYS + way] == colours) {
            return &tablePixels_[(set * WAYS + way) * LEVELS];
        }
    }
    const size_t slot = set * WAYS + nextWay_[set];
    nextWay_[set] = (nextWay_[set] + 1) % WAYS;
    tableColours_[slot] = colours;
    std::uint32_t* const pixels = &tablePixels_[slot * LEVELS];
    const int redFactor = tintFactor(colours.fgRed, colours.bgRed);
    const int greenFactor = tintFactor(colours.fgGreen, colours.bgGreen);
    const int blueFactor = tintFactor(colours.fgBlue, colours.bgBlue);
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

void GlyphPainter::paint(SDL_Surface* screen, int index, const PixelRectangle& place,
                         const ColourPair& colours) {
    const PixelEdges inside = insideWindow(place, screen->w, screen->h);
    if (inside.empty()) {
        return;
    }
    const auto [left, top, right, bottom] = inside;
    const std::uint32_t* const table = tableFor(colours);
    const std::uint32_t background = table[0];
    const int fontLeft = index % glyphColumns_ * cellWidth_;
    const int fontTop = index / glyphColumns_ * cellHeight_;
    // Glyph columns drawn: from, up to to.
    const int from = left - place.left;
    const int to = right - place.left;
    for (int y = top; y < bottom; ++y) {
        const int glyphY = y - place.top;
        // The pixel of glyph column from.
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(screen->pixels) +
                                                     y * screen->pitch) +
                    left;
        const std::array<std::uint16_t, 2>& ink =
            inked_[static_cast<size_t>(index * cellHeight_ + glyphY)];
        const int inkFrom = std::clamp(static_cast<int>(ink[0]), from, to);
        const int inkTo = std::clamp(static_cast<int>(ink[1]), inkFrom, to);
        std::fill(out, out + (inkFrom - from), background);
        const std::uint8_t* levels =
            &levels_[static_cast<size_t>((fontTop + glyphY) * fontWidth_ + fontLeft)];
        for (int x = inkFrom; x < inkTo; ++x) {
            out[x - from] = table[levels[x]];
        }
        std::fill(out + (inkTo - from), out + (to - from), background);
    }
}
