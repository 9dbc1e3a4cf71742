#pragma once
// Sizes and rectangles on the window, in pixels.

struct PixelSize {
    int width = 0;
    int height = 0;
};

struct PixelRectangle {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelRectangle&) const = default;
};
