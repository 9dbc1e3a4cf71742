/*
 * Checks that packPixel puts each colour channel where its reader expects it. The desktop layout
 * is decoded through the font's SDL pixel format, with the alpha bits left at zero. The browser
 * layout is checked by byte order in memory: red, green, blue, then an opaque alpha byte. For both
 * layouts, channelAt must read back exactly what packPixel wrote.
 */
#include "platform/pixel_layout.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/display_state.h"
#include "platform/tile_font.h"

namespace {

struct Colour {
    int red;
    int green;
    int blue;
};

// Besides the extremes and each primary, colours such as {1, 2, 3} and {200, 100, 50} give every
// channel a distinct value, so two swapped channels cannot pass.
constexpr Colour COLOURS[] = {{255, 255, 255}, {0, 0, 0}, {255, 0, 0},   {0, 255, 0},
                              {0, 0, 255},     {1, 2, 3}, {200, 100, 50}};

TEST(PixelLayout, TheDesktopScalerWritesWhereTheFontFormatReadsEachChannel) {
    SDL_PixelFormat format = fontPixelFormat(FontPixelFormat{});
    for (const Colour& c : COLOURS) {
        const std::uint32_t pixel = packPixel(DESKTOP_CHANNELS, c.red, c.green, c.blue);
        Uint8 red = 0;
        Uint8 green = 0;
        Uint8 blue = 0;
        SDL_GetRGB(pixel, &format, &red, &green, &blue);
        EXPECT_EQ(red, c.red);
        EXPECT_EQ(green, c.green);
        EXPECT_EQ(blue, c.blue);
        // Masking with Amask isolates whatever packPixel put in the bits SDL treats as alpha.
        EXPECT_EQ(pixel & format.Amask, 0u) << "alpha stays 0 on the desktop";
    }
}

// Regression: in the browser the scaled font came out cyan, its channels read
// where the masks said rather than where the bytes were.
TEST(PixelLayout, TheBrowserScalerWritesOpaqueBytesRedGreenBlueInMemory) {
    // The byte checks below hold only on a little-endian machine, so the build fails rather than
    // testing the wrong order.
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "the browser's machine is little-endian");
    for (const Colour& c : COLOURS) {
        const std::uint32_t pixel = packPixel(BROWSER_CHANNELS, c.red, c.green, c.blue);
        std::array<unsigned char, 4> bytes{};
        // Copying the integer's storage exposes the bytes in address order, which is how a canvas
        // reads them, rather than how shifts see the value.
        std::memcpy(bytes.data(), &pixel, sizeof pixel);
        EXPECT_EQ(bytes[0], c.red);
        EXPECT_EQ(bytes[1], c.green);
        EXPECT_EQ(bytes[2], c.blue);
        EXPECT_EQ(bytes[3], 255) << "a canvas keeps the colour of opaque pixels only";
    }
}

TEST(PixelLayout, ChannelsReadBackAsWritten) {
    for (const ChannelLayout& layout : {DESKTOP_CHANNELS, BROWSER_CHANNELS}) {
        for (const Colour& c : COLOURS) {
            const std::uint32_t pixel = packPixel(layout, c.red, c.green, c.blue);
            EXPECT_EQ(channelAt(pixel, layout.redShift), c.red);
            EXPECT_EQ(channelAt(pixel, layout.greenShift), c.green);
            EXPECT_EQ(channelAt(pixel, layout.blueShift), c.blue);
        }
    }
}

} // namespace
