// make_tiles DATA_DIR: writes tiles_ascii.bmp and icon32.bmp from the art in
// glyph_art.cpp. The files in Data/ are its output, checked in; a test
// regenerates them and compares.

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "bitmap_file.h"
#include "glyph_art.h"

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t MAGENTA = 0xFF00FF; // the icon's transparent colour
constexpr std::uint32_t BONE = 0xE8DCC0;
constexpr std::uint32_t SHADOW = 0x3C2A20;

RgbImage drawnGlyphs() {
    RgbImage image(ART_GLYPH_COLUMNS * ART_GLYPH_SIZE, ART_GLYPH_ROWS * ART_GLYPH_SIZE);
    for (int y = 0; y < image.height; ++y) {
        const std::string_view line = GLYPH_ART[static_cast<size_t>(y)];
        if (line.size() != static_cast<size_t>(ART_GLYPH_COLUMNS * (ART_GLYPH_SIZE + 1) - 1)) {
            throw std::logic_error("glyph art row " + std::to_string(y) + " has the wrong width");
        }
        for (int x = 0; x < image.width; ++x) {
            const char pixel = line[static_cast<size_t>(x + x / ART_GLYPH_SIZE)];
            if (pixel != '#' && pixel != '.') {
                throw std::logic_error("glyph art row " + std::to_string(y) + " is misaligned");
            }
            image.set(x, y, pixel == '#' ? WHITE : 0);
        }
    }
    return image;
}

// Doubles the glyphs with Scale2x, which rounds the steps of diagonal strokes
// instead of leaving stairs twice as tall. Each glyph is scaled on its own so
// no stroke bleeds into a neighbour.
RgbImage doubledGlyphs(const RgbImage& small) {
    RgbImage large(small.width * 2, small.height * 2);
    const auto pixel = [&small](int x, int y, int glyphLeft, int glyphTop) -> std::uint32_t {
        const bool inside = x >= glyphLeft && x < glyphLeft + ART_GLYPH_SIZE && y >= glyphTop &&
                            y < glyphTop + ART_GLYPH_SIZE;
        return inside ? small.at(x, y) : 0;
    };
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            const int left = x / ART_GLYPH_SIZE * ART_GLYPH_SIZE;
            const int top = y / ART_GLYPH_SIZE * ART_GLYPH_SIZE;
            const std::uint32_t centre = small.at(x, y);
            const std::uint32_t up = pixel(x, y - 1, left, top);
            const std::uint32_t down = pixel(x, y + 1, left, top);
            const std::uint32_t leftOf = pixel(x - 1, y, left, top);
            const std::uint32_t rightOf = pixel(x + 1, y, left, top);
            const bool split = up != down && leftOf != rightOf;
            large.set(2 * x, 2 * y, split && leftOf == up ? up : centre);
            large.set(2 * x + 1, 2 * y, split && up == rightOf ? rightOf : centre);
            large.set(2 * x, 2 * y + 1, split && leftOf == down ? leftOf : centre);
            large.set(2 * x + 1, 2 * y + 1, split && down == rightOf ? down : centre);
        }
    }
    return large;
}

RgbImage icon() {
    RgbImage image(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const char pixel = ICON_ART[static_cast<size_t>(y / 2)][static_cast<size_t>(x / 2)];
            image.set(x, y, pixel == '#' ? BONE : pixel == 'o' ? SHADOW : MAGENTA);
        }
    }
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: make_tiles DATA_DIR\n", stderr);
        return 2;
    }
    try {
        const std::string directory = argv[1];
        writeBitmapFile(directory + "/tiles_ascii.bmp", doubledGlyphs(drawnGlyphs()));
        writeBitmapFile(directory + "/icon32.bmp", icon());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_tiles: %s\n", error.what());
        return 1;
    }
    return 0;
}
