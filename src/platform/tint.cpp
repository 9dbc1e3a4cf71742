/*
 * Recolours a rectangle of the screen in place, mapping each pixel's colour between a ColourPair's
 * background and foreground. tintRegion clips the rectangle to the screen and picks a pixel width.
 * tintPixels walks the rows, reusing the last result across runs of one value, and otherwise asks
 * a TintCache. The cache converts each distinct value once through tintChannel and remembers the
 * result per slot.
 */
#include "platform/tint.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/display_state.h"

namespace {

// Returns the pixel's value as SDL sees it. Three-byte pixels are assembled according to the byte
// order, and the other widths use memcpy to avoid unaligned reads.
template <int BYTES> std::uint32_t readPixel(const Uint8* pixel) {
    if constexpr (BYTES == 1) {
        return *pixel;
    } else if constexpr (BYTES == 2) {
        Uint16 value = 0;
        std::memcpy(&value, pixel, sizeof value);
        return value;
    } else if constexpr (BYTES == 3) {
        if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
            return pixel[0] | pixel[1] << 8 | static_cast<std::uint32_t>(pixel[2]) << 16;
        } else {
            return pixel[2] | pixel[1] << 8 | static_cast<std::uint32_t>(pixel[0]) << 16;
        }
    } else {
        std::uint32_t value = 0;
        std::memcpy(&value, pixel, sizeof value);
        return value;
    }
}

// The exact inverse of readPixel for each width, so an untouched value round-trips unchanged.
template <int BYTES> void writePixel(Uint8* pixel, std::uint32_t value) {
    if constexpr (BYTES == 1) {
        *pixel = static_cast<Uint8>(value);
    } else if constexpr (BYTES == 2) {
        const auto narrow = static_cast<Uint16>(value);
        std::memcpy(pixel, &narrow, sizeof narrow);
    } else if constexpr (BYTES == 3) {
        const auto low = static_cast<Uint8>(value);
        const auto middle = static_cast<Uint8>(value >> 8);
        const auto high = static_cast<Uint8>(value >> 16);
        if constexpr (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
            pixel[0] = low;
            pixel[1] = middle;
            pixel[2] = high;
        } else {
            pixel[0] = high;
            pixel[1] = middle;
            pixel[2] = low;
        }
    } else {
        std::memcpy(pixel, &value, sizeof value);
    }
}

// The pixel values of one tint, each converted once: a glyph is mostly black
// and white, and its anti-aliased edges hold a few dozen greys met again and
// again.
class TintCache {
public:
    TintCache(SDL_PixelFormat* format, const ColourPair& colours)
        : format_(format), colours_(colours), redFactor_(tintFactor(colours.fgRed, colours.bgRed)),
          greenFactor_(tintFactor(colours.fgGreen, colours.bgGreen)),
          blueFactor_(tintFactor(colours.fgBlue, colours.bgBlue)) {}

    // A value whose three colour bytes are g and whose fourth byte is 0 lands in slot g; for
    // example, 0x00808080 goes to slot 0x80. A different value arriving at an occupied slot
    // replaces the entry.
    [[nodiscard]] std::uint32_t operator()(std::uint32_t value) {
        // A grey has equal bytes, so each grey gets a slot of its own.
        const auto slot =
            static_cast<size_t>((value ^ value >> 8 ^ value >> 16 ^ value >> 24) & 0xFF);
        // filled_ is needed because inputs_ starts at 0, which is also black. Without it, black
        // would return a zero output that was never converted.
        if (!filled_[slot] || inputs_[slot] != value) {
            inputs_[slot] = value;
            outputs_[slot] = convert(value);
            filled_[slot] = true;
        }
        return outputs_[slot];
    }

private:
    // Goes through 8-bit channels with SDL_GetRGB and SDL_MapRGB, so the same code serves 1-, 2-,
    // 3- and 4-byte formats.
    [[nodiscard]] std::uint32_t convert(std::uint32_t value) const {
        Uint8 red = 0;
        Uint8 green = 0;
        Uint8 blue = 0;
        SDL_GetRGB(value, format_, &red, &green, &blue);
        return SDL_MapRGB(format_, static_cast<Uint8>(tintChannel(red, redFactor_, colours_.bgRed)),
                          static_cast<Uint8>(tintChannel(green, greenFactor_, colours_.bgGreen)),
                          static_cast<Uint8>(tintChannel(blue, blueFactor_, colours_.bgBlue)));
    }

    SDL_PixelFormat* format_;
    ColourPair colours_;
    // Factors are computed once per cache, not once per pixel.
    int redFactor_;
    int greenFactor_;
    int blueFactor_;
    std::array<bool, 256> filled_{};
    std::array<std::uint32_t, 256> inputs_{};
    std::array<std::uint32_t, 256> outputs_{};
};

template <int BYTES>
void tintPixels(SDL_Surface* screen, int left, int top, int right, int bottom, TintCache& tint) {
    auto* pixels = static_cast<Uint8*>(screen->pixels);
    // Runs of one value (the black around a glyph, the white of a stroke)
    // skip even the cache.
    bool first = true;
    // first forces a lookup on the first pixel, since lastInput's 0 could equal a real pixel
    // value.
    std::uint32_t lastInput = 0;
    std::uint32_t lastOutput = 0;
    // The last value carries over row ends, so a run can continue from one row into the next.
    for (int y = top; y < bottom; ++y) {
        Uint8* pixel = pixels + y * screen->pitch + left * BYTES;
        for (int x = left; x < right; ++x, pixel += BYTES) {
            const std::uint32_t value = readPixel<BYTES>(pixel);
            if (first || value != lastInput) {
                lastInput = value;
                lastOutput = tint(value);
                first = false;
            }
            writePixel<BYTES>(pixel, lastOutput);
        }
    }
}

} // namespace

void tintRegion(int left, int top, int width, int height, const ColourPair& colours) {
    SDL_Surface* screen = theDisplay.screen;
    // A collapsed window lays the console out for 2 x 2 pixels, wider than
    // the surface; those pixels do not exist.
    const int right = std::min(left + width, static_cast<int>(screen->w));
    const int bottom = std::min(top + height, static_cast<int>(screen->h));
    left = std::max(left, 0);
    top = std::max(top, 0);
    TintCache tint(screen->format, colours);
    switch (screen->format->BytesPerPixel) {
    case 1:
        tintPixels<1>(screen, left, top, right, bottom, tint);
        break;
    case 2:
        tintPixels<2>(screen, left, top, right, bottom, tint);
        break;
    case 3:
        tintPixels<3>(screen, left, top, right, bottom, tint);
        break;
    // Any width other than 1, 2 or 3 is treated as 4 bytes.
    default:
        tintPixels<4>(screen, left, top, right, bottom, tint);
        break;
    }
}
