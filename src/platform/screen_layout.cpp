/*
 * Places the console in a window using a rational scale scaleNumerator / scaleDenominator. The
 * console is measured in units of columns * cellAspectX across and rows * cellAspectY down.
 * layOutConsole stores the scale, cell size and origin in the state, and cellRectangle reads them
 * back to place each cell.
 */
#include "platform/screen_layout.h"

#include <algorithm>

PixelSize firstWindowSize(int desktopWidth, int desktopHeight, const DisplayConfig& config) {
    const int maxWidth = desktopWidth * 9 / 10;
    const int maxHeight = desktopHeight * 9 / 10;
    const int unitsAcross = config.columns * config.cellAspectX;
    const int unitsDown = config.rows * config.cellAspectY;
    // Compares maxWidth / unitsAcross with maxHeight / unitsDown by cross-multiplying. Take 80 by
    // 25 cells with an aspect of 1 by 2 on a 1000 x 600 desktop: the limits are 900 x 540 and the
    // units 80 x 50. Since 45000 is not less than 43200, height limits, and the window is 864 x
    // 540.
    const bool widthLimits = maxWidth * unitsDown < maxHeight * unitsAcross;
    const int numerator = widthLimits ? maxWidth : maxHeight;
    const int denominator = widthLimits ? unitsAcross : unitsDown;
    return {unitsAcross * numerator / denominator, unitsDown * numerator / denominator};
}

void layOutConsole(DisplayState& state, int width, int height) {
    const DisplayConfig& config = state.config;
    const int w = std::max(width, 2);
    const int h = std::max(height, 2);
    const int unitsAcross = config.columns * config.cellAspectX;
    const int unitsDown = config.rows * config.cellAspectY;
    const bool widthLimits = w * unitsDown < h * unitsAcross;
    state.scaleNumerator = widthLimits ? w : h;
    state.scaleDenominator = widthLimits ? unitsAcross : unitsDown;
    const int numerator = state.scaleNumerator;
    const int denominator = state.scaleDenominator;
    // Rounded up, because cellRectangle's cells differ by at most one pixel and this must bound
    // the largest of them.
    state.cellPixelWidth = (config.cellAspectX * numerator + denominator - 1) / denominator;
    state.cellPixelHeight = (config.cellAspectY * numerator + denominator - 1) / denominator;
    // The halved leftover is rounded down, so an odd spare pixel goes right or down.
    state.originX = (w - unitsAcross * numerator / denominator) / 2;
    state.originY = (h - unitsDown * numerator / denominator) / 2;
}

PixelRectangle cellRectangle(const DisplayState& state, int column, int row) {
    const DisplayConfig& config = state.config;
    const int numerator = state.scaleNumerator;
    const int denominator = state.scaleDenominator;
    // Each edge is computed from its own multiplied position. A cell's x1 therefore equals its
    // neighbour's x0, leaving no gaps.
    const int x0 = column * config.cellAspectX * numerator / denominator;
    const int x1 = (column + 1) * config.cellAspectX * numerator / denominator;
    const int y0 = row * config.cellAspectY * numerator / denominator;
    const int y1 = (row + 1) * config.cellAspectY * numerator / denominator;
    return {x0 + state.originX, y0 + state.originY, x1 - x0, y1 - y0};
}
