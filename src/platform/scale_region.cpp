/*
 * Rescales one rectangle of a 32-bit font surface onto another with integer area-weighted bilinear
 * filtering. Both surfaces are locked for the call. For each destination pixel, the code finds the
 * source intervals between pixel centres that the pixel overlaps. Over each overlap it
 * interpolates the four surrounding source pixels at the overlap's midpoint, weights the result by
 * the overlap's area, and averages. Positions use a shared integer unit, so no floating point is
 * needed.
 */
#include "platform/scale_region.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/display_error.h"
#include "platform/pixel_layout.h"
#include "platform/surface.h"

namespace {

// Reads four bytes at (x, y), using the row pitch to step between rows. memcpy avoids unaligned
// 32-bit loads.
std::uint32_t pixelAt(const SDL_Surface* surface, int x, int y) {
    std::uint32_t value = 0;
    const auto* bytes = static_cast<const unsigned char*>(surface->pixels);
    std::memcpy(&value, bytes + y * surface->pitch + x * 4, sizeof value);
    return value;
}

void setPixel(SDL_Surface* surface, int x, int y, std::uint32_t value) {
    auto* bytes = static_cast<unsigned char*>(surface->pixels);
    std::memcpy(bytes + y * surface->pitch + x * 4, &value, sizeof value);
}

// Ordered red, green, blue to match the indices of sums.
constexpr int CHANNEL_SHIFTS[3] = {FONT_CHANNELS.redShift, FONT_CHANNELS.greenShift,
                                   FONT_CHANNELS.blueShift};

} // namespace

void scaleRegion(SDL_Surface* source, int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                 SDL_Surface* destination, int destinationX, int destinationY, int destinationWidth,
                 int destinationHeight) {
    const SurfaceLock destinationLock(destination);
    if (!destinationLock.locked()) {
        raiseDisplayError("Couldn't lock surface for scaling (1)", true);
    }
    const SurfaceLock sourceLock(source);
    if (!sourceLock.locked()) {
        raiseDisplayError("Couldn't lock surface for scaling (2)", true);
    }

    // Positions are measured in units that both pixel grids divide: a source
    // pixel spans dw (or dh) units, a destination pixel mx (or my).
    const int dw = destinationWidth;
    const int dh = destinationHeight;
    // The interpolation runs between pixel centres, so a source of width W spans W - 1 intervals.
    // Both grids then span mx * dw units. For example, with a source width of 9 and a destination
    // width of 4, mx is 8, destination pixel j spans [8j, 8j+8] and source interval l spans [4l,
    // 4l+4].
    const int mx = sourceWidth - 1;
    const int my = sourceHeight - 1;
    // fx and gx sum to 2 * dw, and fy and gy sum to 2 * dh. Dividing by their product returns the
    // interpolated value to the channel range.
    const int divisor = 2 * dw * 2 * dh;

    for (int i = 0; i < dh; ++i) {
        const int firstRow = my * i / dh;
        // This is floor((my(i+1) - 0.5) / dh), the last interval that starts strictly before the
        // pixel's end. In the width example, pixel 0 gives intervals 0 to 15/8 = 1, and the last
        // pixel gives mx - 1, so x + 1 stays inside the rectangle.
        const int lastRow = (2 * my * (i + 1) - 1) / (2 * dh);
        for (int j = 0; j < dw; ++j) {
            const int firstColumn = mx * j / dw;
            const int lastColumn = (2 * mx * (j + 1) - 1) / (2 * dw);
            std::uint32_t sums[3] = {0, 0, 0};
            std::uint32_t weightSum = 0;
            for (int k = firstRow; k <= lastRow; ++k) {
                const int lowY = std::max(i * my, k * dh);
                const int highY = std::min((i + 1) * my, (k + 1) * dh);
                const int wy = highY - lowY;
                // fy is twice the overlap midpoint's offset from row k's centre. It ranges from 0
                // to 2 * dh and weights row k + 1. gy weights row k.
                const int fy = lowY + highY - 2 * k * dh;
                const int gy = 2 * dh - fy;
                for (int l = firstColumn; l <= lastColumn; ++l) {
                    const int lowX = std::max(j * mx, l * dw);
                    const int highX = std::min((j + 1) * mx, (l + 1) * dw);
                    const int weight = wy * (highX - lowX);
                    const int fx = lowX + highX - 2 * l * dw;
                    const int gx = 2 * dw - fx;
                    const int x = sourceX + l;
                    const int y = sourceY + k;
                    const std::uint32_t a = pixelAt(source, x, y);
                    const std::uint32_t b = pixelAt(source, x + 1, y);
                    const std::uint32_t c = pixelAt(source, x, y + 1);
                    const std::uint32_t e = pixelAt(source, x + 1, y + 1);
                    for (int n = 0; n < 3; ++n) {
                        const int shift = CHANNEL_SHIFTS[n];
                        const int top = channelAt(b, shift) * fx + channelAt(a, shift) * gx;
                        const int bottom = channelAt(e, shift) * fx + channelAt(c, shift) * gx;
                        const int value = (bottom * fy + top * gy) / divisor;
                        sums[n] += static_cast<std::uint32_t>(value * weight);
                    }
                    weightSum += static_cast<std::uint32_t>(weight);
                }
            }
            const auto mean = [&](int n) {
                // The overlap areas add up to my * mx, so this is the area-weighted mean.
                return static_cast<int>((sums[n] / weightSum) & 0xFFu);
            };
            const std::uint32_t pixel = packPixel(FONT_CHANNELS, mean(0), mean(1), mean(2));
            setPixel(destination, destinationX + j, destinationY + i, pixel);
        }
    }
}
