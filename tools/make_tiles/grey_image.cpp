/*
 * Draws into a GreyImage, with each pixel kept inside both the image and the clip, so at and set
 * only see valid coordinates.
 */
#include "grey_image.h"

#include <algorithm>

void stampGlyph(GreyImage& image, const GlyphCoverage& glyph, int penX, int baselineY,
                const ClipRectangle& clip) {
    // The clip is intersected with the image, since a clip rectangle may reach past its edges.
    const int left = std::max(clip.left, 0);
    const int top = std::max(clip.top, 0);
    const int right = std::min(clip.left + clip.width, image.width);
    const int bottom = std::min(clip.top + clip.height, image.height);
    for (int y = 0; y < glyph.height; ++y) {
        // glyph.top counts upwards from the baseline, so its row 0 lands that far above it:
        // baseline 10 and top 7 put row 0 at image row 3.
        const int imageY = baselineY - glyph.top + y;
        if (imageY < top || imageY >= bottom) {
            continue;
        }
        for (int x = 0; x < glyph.width; ++x) {
            const int imageX = penX + glyph.left + x;
            if (imageX >= left && imageX < right) {
                // Keeping the larger level leaves earlier ink standing where glyphs overlap.
                image.set(imageX, imageY, std::max(image.at(imageX, imageY), glyph.at(x, y)));
            }
        }
    }
}

void fillRectangle(GreyImage& image, int left, int top, int width, int height) {
    for (int y = std::max(top, 0); y < std::min(top + height, image.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + width, image.width); ++x) {
            image.set(x, y, 255);
        }
    }
}
