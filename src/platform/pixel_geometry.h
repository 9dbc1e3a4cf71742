#pragma once
// Sizes and rectangles on the window, in pixels.

#include <algorithm>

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

// What of a rectangle lies inside a window of width x height, by its edges:
// columns left up to right, rows top up to bottom. A collapsed window leaves
// nothing (empty()).
struct PixelEdges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] constexpr bool empty() const { return right <= left || bottom <= top; }
};

[[nodiscard]] constexpr PixelEdges insideWindow(const PixelRectangle& place, int width,
                                                int height) {
    return {std::max(place.left, 0), std::max(place.top, 0),
            std::min(place.left + place.width, width), std::min(place.top + place.height, height)};
}
