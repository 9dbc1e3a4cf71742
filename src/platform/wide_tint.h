#pragma once
// The tint of a row of grey levels into 32-bit pixels, eight at a time, on
// processors that can (x86 with AVX2); elsewhere the painter's tables serve.
// The arithmetic is the tint's own, so the pixels are the same: for a level
// l and a factor f, (l * f) >> 8 is the high half of (l << 7) * (f << 1),
// and with every channel of the colours in 0..255 the sum stays in 0..255.

#include <cstdint>
#include <span>

#include "core/console.h"

struct WideTint {
    // Per byte of a pixel, low byte first: the factor (doubled) and the
    // background of the channel held there; for alpha none and all ones.
    std::uint64_t factors = 0;
    std::uint64_t backgrounds = 0;
};

// Whether this processor draws the wide way.
[[nodiscard]] bool wideTintAvailable();

// Whether an alpha mask is whole bytes, as the wide way needs.
[[nodiscard]] bool wholeBytes(std::uint32_t alphaBits);

// The tint of colours for a pixel of channels at these shifts (each a
// multiple of 8) and alpha of whole bytes; false when a channel of colours
// lies outside 0..255.
[[nodiscard]] bool makeWideTint(const ColourPair& colours, int redShift, int greenShift,
                                int blueShift, std::uint32_t alphaBits, WideTint& tint);

// A cell drawn the wide way, at its first drawn pixel of its top row.
struct WideCell {
    const std::uint8_t* levels = nullptr;
    // White on black: the font's own pixels, copied as they are.
    const std::uint8_t* fontPixels = nullptr;
    std::uint8_t* out = nullptr;
    // At least 8.
    int width = 0;
    WideTint tint;
};

// Bytes from one row to the next.
struct WidePitches {
    int levels = 0;
    int font = 0;
    int screen = 0;
};

// Draws rows pixel rows of cells, each row across all of them in turn, so
// the window is written in the order its memory lies. Only where
// wideTintAvailable().
void paintWide(std::span<const WideCell> cells, int rows, const WidePitches& pitches);
