/*
 * Renders the '@' into a coverage image, then derives two layers from it: colours fade from black
 * to the player's colour as stroke coverage rises, and cover spreads that coverage over a disc of
 * rim radius. drawWindowIcon makes every pixel with zero cover magenta.
 */
#include "window_icon.h"

#include <algorithm>

namespace {

// At ICON_SIZE pixels; other sizes scale both.
constexpr int RIM = 2;                  // pixels of dark edge around the strokes
constexpr std::uint32_t RIM_COLOUR = 0; // black
// Strokes widened by this many 64ths of a pixel: the regular weight is too
// thin to read at title bar size.
constexpr long THICKENING = 40;

std::uint32_t blend(std::uint32_t under, std::uint32_t over, int level) {
    std::uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const auto a = static_cast<int>(under >> shift & 0xFF);
        const auto b = static_cast<int>(over >> shift & 0xFF);
        // Per channel this computes a + (b - a) * level / 255, rounded; a 0, b 255, level 128
        // gives 128. The top byte stays zero.
        mixed |= static_cast<std::uint32_t>(a + ((b - a) * level + 127) / 255) << shift;
    }
    return mixed;
}

// The strongest level within the rim's reach of (x, y).
int rimLevel(const GreyImage& ink, int x, int y, int rim) {
    int level = 0;
    for (int dy = -rim; dy <= rim; ++dy) {
        for (int dx = -rim; dx <= rim; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            // Only offsets inside a disc of radius rim count, so the rim keeps round corners; rim
            // 0 reads only (x, y).
            const bool inReach = dx * dx + dy * dy <= rim * rim;
            if (inReach && nx >= 0 && ny >= 0 && nx < ink.width && ny < ink.height) {
                level = std::max(level, ink.at(nx, ny));
            }
        }
    }
    return level;
}

} // namespace

IconArt drawIconArt(OutlineFont& font, int size) {
    // Integer scaling: size 16 gives rim 1 and thickening 20, size 32 gives 2 and 40.
    const int rim = RIM * size / ICON_SIZE;
    const long thickening = THICKENING * size / ICON_SIZE;
    const InkBox ink = font.inkBox('@', '@');
    // Ink space left after both rims and the extra stroke width rounded up to whole pixels: 32 - 4
    // - 1 = 27 at size 32.
    const long room = size - 2 * rim - (thickening + 63) / 64;
    const long units = font.unitsPerEm();
    const long largest = std::max(ink.right - ink.left, ink.top - ink.bottom);
    // Em size in 64ths, chosen so the ink box's longer side spans room pixels.
    const long emSize = room * 64 * units / largest;
    font.setEmSize(emSize);
    const GlyphCoverage at = font.render('@', thickening);

    GreyImage strokes(size, size);
    const int penX = (size - at.width) / 2 - at.left;
    const int baselineY = (size - at.height) / 2 + at.top;
    stampGlyph(strokes, at, penX, baselineY, {0, 0, size, size});

    IconArt art{RgbImage(size, size), GreyImage(size, size)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            art.colours.set(x, y, blend(RIM_COLOUR, ICON_PLAYER, strokes.at(x, y)));
            // Rim pixels have cover but no stroke, so their colour is pure black.
            art.cover.set(x, y, rimLevel(strokes, x, y, rim));
        }
    }
    return art;
}

RgbImage drawWindowIcon(OutlineFont& font) {
    const IconArt art = drawIconArt(font, ICON_SIZE);
    RgbImage icon(ICON_SIZE, ICON_SIZE);
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x) {
            // Any cover, however faint, keeps the art's colour, so no pixel is partly transparent.
            icon.set(x, y, art.cover.at(x, y) > 0 ? art.colours.at(x, y) : ICON_TRANSPARENT);
        }
    }
    return icon;
}
