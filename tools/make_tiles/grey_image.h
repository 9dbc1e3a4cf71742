#pragma once
// A picture of coverage levels, 0 (nothing) to 255 (fully inked).

#include <vector>

#include "outline_font.h"

struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> levels; // row-major from the top

    GreyImage(int w, int h) : width(w), height(h), levels(static_cast<size_t>(w * h), 0) {}
    [[nodiscard]] int at(int x, int y) const { return levels[static_cast<size_t>(y * width + x)]; }
    void set(int x, int y, int level) {
        levels[static_cast<size_t>(y * width + x)] = static_cast<unsigned char>(level);
    }
};

struct ClipRectangle {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Inks a glyph with its pen at (penX, baselineY); overlapping ink keeps the
// stronger level, and whatever falls outside the clip rectangle is dropped.
void stampGlyph(GreyImage& image, const GlyphCoverage& glyph, int penX, int baselineY,
                const ClipRectangle& clip);

// A solid rectangle of full ink, clipped to the image.
void fillRectangle(GreyImage& image, int left, int top, int width, int height);
