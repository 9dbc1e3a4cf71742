#pragma once
// A real display on the video library's headless driver, with the checked-in
// tile font, for the platform's own tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display_state.h"
#include "platform/pixel_geometry.h"

// Rectangles in failure messages: "left, top width x height".
std::ostream& operator<<(std::ostream& out, const PixelRectangle& rectangle);

// The built-in configuration, with the Data files found from the source tree
// (ctest gives it; run by hand, start from the repository root).
[[nodiscard]] DisplayConfig testDisplayConfig();

// Selects the headless video driver; no window appears anywhere.
void useHeadlessVideo();

// Fatal error boxes shown since the last reset: caption and message.
struct ShownBox {
    std::string caption;
    std::string message;
};
[[nodiscard]] const std::vector<ShownBox>& shownBoxes();
// Replaces the system dialog with the recorder and forgets earlier boxes.
void recordFatalErrorBoxes();

// Events as the window sends them, handed to the game's event filter: a
// resize to width x height, and a key pressed (an SDLKey and its character).
void sendResize(int width, int height);
void sendKeyDown(int symbol, char character);

struct SDL_Surface;

// A surface's pixel at (x, y) as 0xRRGGBB, whatever its pixel format.
[[nodiscard]] std::uint32_t surfacePixel(const SDL_Surface* surface, int x, int y);
// The window pixel at (x, y) as 0xRRGGBB.
[[nodiscard]] std::uint32_t screenPixel(int x, int y);

// initDisplay before each test, shutdownDisplay after; boxes are recorded.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
