#pragma once
// Where the scaler finds the colour channels of a 32-bit font pixel, and
// what it sets besides them. The desktop keeps the masks a surface was made
// with. The browser's video library keeps every surface as the bytes red,
// green, blue, alpha in memory whatever the masks say, and its canvases
// premultiply alpha, so there a pixel must be opaque or its colour is lost
// on its way through a canvas.

#include <cstdint>

struct ChannelLayout {
    int redShift = 0;
    int greenShift = 0;
    int blueShift = 0;
    std::uint32_t fixedBits = 0;
};

// The font pixel format's masks (red in the top byte), alpha left 0.
inline constexpr ChannelLayout DESKTOP_CHANNELS{24, 16, 8, 0};
// Bytes red, green, blue, alpha on a little-endian machine, alpha 255.
inline constexpr ChannelLayout BROWSER_CHANNELS{0, 8, 16, 0xFF000000u};

#ifdef __EMSCRIPTEN__
inline constexpr ChannelLayout FONT_CHANNELS = BROWSER_CHANNELS;
#else
inline constexpr ChannelLayout FONT_CHANNELS = DESKTOP_CHANNELS;
#endif

[[nodiscard]] constexpr int channelAt(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFFu);
}

// Channels are 0..255.
[[nodiscard]] constexpr std::uint32_t packPixel(const ChannelLayout& layout, int red, int green,
                                                int blue) {
    return static_cast<std::uint32_t>(red) << layout.redShift |
           static_cast<std::uint32_t>(green) << layout.greenShift |
           static_cast<std::uint32_t>(blue) << layout.blueShift | layout.fixedBits;
}
