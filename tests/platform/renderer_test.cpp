/*
 * Tests renderConsole, which draws dirty console cells onto theDisplay.screen by copying glyphs
 * from the scaled font and tinting them, and returns the rectangles it drew. Helpers read pixels
 * back as 0xRRGGBB values from the screen and from the scaled font, so a cell can be compared with
 * its glyph. After a resize, the first render only rescales the font and the second draws the
 * cells, which is why RendererTest renders twice. Further tests check the tint arithmetic alone
 * and tintRegion on surfaces of 16, 24 and 32 bits.
 */
#include "platform/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/display_state.h"
#include "platform/event_filter.h"
#include "platform/surface.h"
#include "support/display_fixture.h"

namespace {

constexpr int CELL = 10; // a 560 x 400 window makes square cells of 10 pixels

// Packs a colour as 0xRRGGBB, the form the pixel checks compare; rgbOf(0, 20, 90) is 0x00145A.
std::uint32_t rgbOf(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 |
           static_cast<std::uint32_t>(blue);
}

int redOf(std::uint32_t rgb) {
    return static_cast<int>(rgb >> 16 & 0xFF);
}
int greenOf(std::uint32_t rgb) {
    return static_cast<int>(rgb >> 8 & 0xFF);
}
int blueOf(std::uint32_t rgb) {
    return static_cast<int>(rgb & 0xFF);
}

// The pixel at (x, y) of a cell, and of a glyph in the scaled font.
std::uint32_t cellPixel(int column, int row, int x, int y) {
    return screenPixel(column * CELL + x, row * CELL + y);
}
std::uint32_t fontPixel(char glyph, int x, int y) {
    // The scaled font starts at the space character and holds eight glyphs per row. 'A' (65) is
    // index 33, so it sits in font column 1, row 4, at pixel (10 + x, 40 + y).
    const int index = static_cast<unsigned char>(glyph) - 32;
    return surfacePixel(theDisplay.font.scaledSurface.get(), index % 8 * CELL + x,
                        index / 8 * CELL + y);
}

// Renders for the pixels alone; what was drawn is checked where it matters.
void render() {
    (void)renderConsole();
}

bool anyCellDirty() {
    for (const ConsoleCell& cell : consoleCells()) {
        if (cell.dirty) {
            return true;
        }
    }
    return false;
}

class RendererTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        sendResize(560, 400);
        render(); // scales the font
        render(); // draws the blank console
    }
};

TEST_F(RendererTest, AfterAResizeTheFirstRenderDrawsNothingAndTheNextDrawsEveryCell) {
    for (int column = 0; column < CONSOLE_COLUMNS; ++column) {
        putGlyph(column, 5, '#', DEFAULT_COLOURS);
    }
    sendResize(560, 400);
    // Nothing is drawn and the row-5 pixel stays black, because this render only rescales the font
    // and leaves every cell dirty.
    EXPECT_TRUE(renderConsole().empty());
    EXPECT_EQ(cellPixel(0, 5, 3, 3), 0u) << "drawn before the font was rescaled";
    for (const ConsoleCell& cell : consoleCells()) {
        ASSERT_TRUE(cell.dirty);
    }
    const std::vector<PixelRectangle> drawn = renderConsole();
    // Every cell is dirty, so each row is drawn as a single full-width rectangle.
    ASSERT_EQ(drawn.size(), static_cast<size_t>(CONSOLE_ROWS));
    for (int row = 0; row < CONSOLE_ROWS; ++row) {
        EXPECT_EQ(drawn[static_cast<size_t>(row)], (PixelRectangle{0, row * CELL, 560, CELL}));
    }
    EXPECT_FALSE(anyCellDirty());
    for (int column = 0; column < CONSOLE_COLUMNS; ++column) {
        EXPECT_EQ(cellPixel(column, 5, 3, 3), fontPixel('#', 3, 3));
    }
    // The sampled point must lie on a stroke; otherwise the equality above would also hold for two
    // black pixels.
    EXPECT_GT(redOf(fontPixel('#', 3, 3)), 128) << "a stroke of the wall glyph";
}

TEST_F(RendererTest, AWhiteOnBlackCellIsAnExactCopyOfItsGlyph) {
    putGlyph(3, 2, 'A', DEFAULT_COLOURS);
    render();
    for (int y = 0; y < CELL; ++y) {
        for (int x = 0; x < CELL; ++x) {
            ASSERT_EQ(cellPixel(3, 2, x, y), fontPixel('A', x, y)) << x << ", " << y;
        }
    }
}

TEST_F(RendererTest, BlackBecomesTheBackgroundWhiteTheForegroundAndGreysTheBlend) {
    // The pair is foreground (200, 50, 10) and then background (0, 20, 90), as the checks below
    // expect.
    const ColourPair colours(200, 50, 10, 0, 20, 90);
    putGlyph(7, 9, '@', colours);
    render();
    int greys = 0;
    for (int y = 0; y < CELL; ++y) {
        for (int x = 0; x < CELL; ++x) {
            const int font = redOf(fontPixel('@', x, y));
            const std::uint32_t shown = cellPixel(7, 9, x, y);
            // The font is grey, so its red channel alone gives the level. Pure black must give the
            // background exactly, pure white the foreground within one unit, and every grey a
            // value between the two.
            if (font == 0) {
                EXPECT_EQ(shown, rgbOf(0, 20, 90));
            } else if (font == 255) {
                EXPECT_NEAR(redOf(shown), 200, 1);
                EXPECT_NEAR(greenOf(shown), 50, 1);
                EXPECT_NEAR(blueOf(shown), 10, 1);
            } else {
                ++greys;
                EXPECT_LE(redOf(shown), 200);
                EXPECT_GE(greenOf(shown), 20);
                EXPECT_LE(greenOf(shown), 50);
                EXPECT_GE(blueOf(shown), 10);
                EXPECT_LE(blueOf(shown), 90);
            }
        }
    }
    EXPECT_GT(greys, 0) << "the scaled glyph should have smoothed edges";
}

TEST_F(RendererTest, APairDifferingFromWhiteOnBlackOnlyInTheBackgroundIsRecoloured) {
    // A space is all black, so every pixel must take the background (0, 0, 1); a background that
    // differs only slightly from the default pair must still be drawn.
    putGlyph(0, 0, ' ', ColourPair(255, 255, 255, 0, 0, 1));
    render();
    for (int y = 0; y < CELL; ++y) {
        for (int x = 0; x < CELL; ++x) {
            ASSERT_EQ(cellPixel(0, 0, x, y), rgbOf(0, 0, 1));
        }
    }
}

TEST_F(RendererTest, CharactersOutsideTheFontShowTheLastGlyph) {
    // These characters lie below 32 or above 127, so each must draw the same pixels as character
    // 127 in column 0.
    constexpr char OUTSIDE[] = {'\t', '\0', static_cast<char>(31), static_cast<char>(200)};
    putGlyph(0, 0, static_cast<char>(127), DEFAULT_COLOURS);
    for (int i = 0; i < 4; ++i) {
        putGlyph(1 + i, 0, OUTSIDE[i], DEFAULT_COLOURS);
    }
    render();
    for (int i = 0; i < 4; ++i) {
        for (int y = 0; y < CELL; ++y) {
            for (int x = 0; x < CELL; ++x) {
                ASSERT_EQ(cellPixel(1 + i, 0, x, y), cellPixel(0, 0, x, y))
                    << "character " << static_cast<int>(OUTSIDE[i]);
            }
        }
    }
    // Without this check, a blank glyph 127 would make the comparisons above pass trivially.
    EXPECT_NE(cellPixel(0, 0, CELL / 2, 0), 0u) << "glyph 127 is a box";
}

TEST_F(RendererTest, OnlyDirtyCellsAreDrawn) {
    const ColourPair colours(0, 255, 0, 0, 0, 0);
    putGlyph(10, 10, '.', colours);
    render();
    // Paint over the cell behind the renderer's back.
    SDL_Rect spot{10 * CELL, 10 * CELL, 1, 1};
    // The red pixel is drawn outside the renderer, so any redraw of the cell would erase it.
    SDL_FillRect(theDisplay.screen, &spot, SDL_MapRGB(theDisplay.screen->format, 255, 0, 0));

    putGlyph(10, 10, '.', colours); // no change: stays clean
    EXPECT_TRUE(renderConsole().empty());
    // The red pixel survives, so the clean cell was not redrawn.
    EXPECT_EQ(cellPixel(10, 10, 0, 0), rgbOf(255, 0, 0));

    putGlyph(10, 10, '.', ColourPair(0, 255, 0, 0, 0, 1)); // background blue differs
    EXPECT_EQ(renderConsole(), (std::vector<PixelRectangle>{{10 * CELL, 10 * CELL, CELL, CELL}}));
    EXPECT_EQ(cellPixel(10, 10, 0, 0), rgbOf(0, 0, 1));
}

TEST_F(RendererTest, EachDrawnRowIsReportedFromItsFirstDirtyCellToItsLast) {
    putGlyph(3, 2, 'a', DEFAULT_COLOURS);
    putGlyph(7, 2, 'b', ColourPair(1, 2, 3, 4, 5, 6));
    putGlyph(55, 39, 'c', DEFAULT_COLOURS);
    // Row 2 is reported from column 3 to column 7 as one rectangle 50 pixels wide, even though the
    // cells between are clean; row 39 holds only the single cell of 'c'.
    EXPECT_EQ(renderConsole(), (std::vector<PixelRectangle>{{3 * CELL, 2 * CELL, 5 * CELL, CELL},
                                                            {55 * CELL, 39 * CELL, CELL, CELL}}));
}

// A 1 by 1 window is far smaller than the console, so the renderer must clip to it and still mark
// every cell clean.
TEST_F(RendererTest, ACollapsedWindowIsDrawnWithoutWritingOutsideIt) {
    for (int row = 0; row < CONSOLE_ROWS; ++row) {
        putText(0, row, std::string(CONSOLE_COLUMNS, 'x'), ColourPair(9, 9, 9, 90, 90, 90));
    }
    sendResize(1, 1);
    render();
    render();
    EXPECT_EQ(theDisplay.screen->w, 1);
    EXPECT_FALSE(anyCellDirty());
}

// tintChannel moves a font value from the background (at 0) to the foreground (at 255) in
// proportion. For example, 128 with background 100 and foreground 200 gives 150. A result may be
// off by one unit, as in the case of 255 going from 250 to 10, which gives 11.
TEST(TintArithmetic, FontChannelsMapOntoTheCellColours) {
    struct Case {
        int value, foreground, background, expected;
    };
    // font channel value, foreground, background, result
    constexpr Case CASES[] = {
        {255, 255, 0, 255}, {0, 255, 0, 0},       {128, 255, 0, 128},
        {255, 0, 255, 0},   {0, 0, 255, 255},     {255, 200, 100, 200},
        {0, 200, 100, 100}, {128, 200, 100, 150}, {255, 10, 250, 11}, // within one unit
    };
    for (const Case& c : CASES) {
        const int factor = tintFactor(c.foreground, c.background);
        EXPECT_EQ(tintChannel(c.value, factor, c.background), c.expected)
            << c.value << " from " << c.background << " to " << c.foreground;
    }
    EXPECT_EQ(tintFactor(255, 0), 256);
}

// The parameter is the surface's bits per pixel.
class TintDepthTest : public DisplayTest, public testing::WithParamInterface<int> {};

TEST_P(TintDepthTest, WhiteBecomesForegroundAndBlackBackgroundAtEveryPixelSize) {
    const int depth = GetParam();
    // Zero masks let SDL choose its default channel layout for the requested depth.
    const SurfacePtr surface(SDL_CreateRGBSurface(0, 5, 2, depth, 0, 0, 0, 0));
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->format->BitsPerPixel, depth);
    const Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    // Columns 1 and 2 form the stroke; column 4 is white too but lies outside the region of four
    // columns tinted below.
    SDL_Rect stroke{1, 0, 2, 2};
    SDL_FillRect(surface.get(), &stroke, white);
    SDL_Rect outside{4, 0, 1, 2};
    SDL_FillRect(surface.get(), &outside, white);

    SDL_Surface* const window = theDisplay.screen;
    // tintRegion works on theDisplay.screen, so the test surface is swapped in for the call and
    // the window is put back right after.
    theDisplay.screen = surface.get();
    tintRegion(0, 0, 4, 2, ColourPair(250, 160, 40, 30, 60, 120));
    theDisplay.screen = window;

    const int tolerance = depth == 16 ? 9 : 1; // 5 and 6 bits a channel
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 5; ++x) {
            const std::uint32_t shown = surfacePixel(surface.get(), x, y);
            const bool lit = x == 1 || x == 2;
            SCOPED_TRACE(testing::Message() << depth << " bits at " << x << ", " << y);
            if (x == 4) {
                // The untouched column must keep the same value in both rows and stay near white.
                EXPECT_EQ(shown, surfacePixel(surface.get(), 4, 0)); // outside the rectangle
                EXPECT_GE(redOf(shown), 248);
                continue;
            }
            EXPECT_NEAR(redOf(shown), lit ? 250 : 30, tolerance);
            EXPECT_NEAR(greenOf(shown), lit ? 160 : 60, tolerance);
            EXPECT_NEAR(blueOf(shown), lit ? 40 : 120, tolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PixelSizes, TintDepthTest, testing::Values(16, 24, 32));

} // namespace
