/*
 * Checks loading and scaling of the tile font. loadTileFont reads a bitmap of 8 x 12 glyphs into a
 * source surface in the font pixel format and reports failures as runtime_error messages.
 * rebuildScaledFont makes a scaled copy in the window's format, and scaleRegion resamples a
 * rectangle of one surface into another. Pixel tests use small software surfaces whose 32-bit
 * values hold red in the top byte and alpha in the lowest. Tests on the loaded font read
 * theDisplay from the DisplayTest fixture.
 */
#include "platform/tile_font.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/display.h"
#include "platform/scale_region.h"
#include "platform/surface.h"
#include "support/display_fixture.h"
#include "support/scratch_folder.h"

namespace {

// A software surface in the font pixel format.
SurfacePtr fontSurface(int width, int height) {
    // 32 bits per pixel with the font format's masks, so the raw pixel helpers below read the same
    // layout the loader uses.
    const FontPixelFormat masks;
    return SurfacePtr(SDL_CreateRGBSurface(0, width, height, 32, masks.redMask, masks.greenMask,
                                           masks.blueMask, masks.alphaMask));
}

// The alpha byte is left zero; callers OR in 0xFF where a pixel must be opaque.
std::uint32_t rgb(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red) << 24 | static_cast<std::uint32_t>(green) << 16 |
           static_cast<std::uint32_t>(blue) << 8;
}

// Rows are found through pitch, which can exceed width times 4. memcpy reads the 4 bytes as one
// native value, the form SDL's masks describe.
std::uint32_t pixelOf(SDL_Surface* surface, int x, int y) {
    std::uint32_t value = 0;
    std::memcpy(&value, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    return value;
}

void setPixelOf(SDL_Surface* surface, int x, int y, std::uint32_t value) {
    std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, &value, 4);
}

void fill(SDL_Surface* surface, std::uint32_t value) {
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            setPixelOf(surface, x, y, value);
        }
    }
}

// The top byte holds red under the font masks.
int red(std::uint32_t pixel) {
    return static_cast<int>(pixel >> 24);
}

// Returns the exception's message, or an empty string if the load succeeded. The font is freed on
// both paths. No folders are passed, so messages carry no folder list.
std::string loadError(const std::string& file) {
    TileFont font;
    try {
        loadTileFont(
            font, {.bitmapFile = file, .glyphColumns = 8, .glyphRows = 12, .foldersSearched = {}});
    } catch (const std::runtime_error& error) {
        freeTileFont(font);
        return error.what();
    }
    freeTileFont(font);
    return "";
}

class TileFontTest : public DisplayTest {
protected:
    const ScratchFolder scratch_;
};

TEST_F(TileFontTest, TheFontBitmapIsHeldInTheFontPixelFormat) {
    const TileFont& font = theDisplay.font;
    ASSERT_NE(font.sourceSurface, nullptr);
    // 8 x 32 by 12 x 32 pixels: glyphs of 32 x 32.
    EXPECT_EQ(font.sourceSurface->w, 8 * 32);
    EXPECT_EQ(font.sourceSurface->h, 12 * 32);
    const SDL_PixelFormat* format = font.sourceSurface->format;
    EXPECT_EQ(format->BitsPerPixel, 32);
    EXPECT_EQ(format->Rmask, 0xFF000000u);
    EXPECT_EQ(format->Gmask, 0x00FF0000u);
    EXPECT_EQ(format->Bmask, 0x0000FF00u);
    EXPECT_EQ(format->Amask, 0x000000FFu);
    // Glyph 0 is the space, black; the top edge of the last glyph, its box, is lit.
    EXPECT_EQ(pixelOf(font.sourceSurface.get(), 16, 16) & 0xFFFFFF00u, 0u);
    EXPECT_EQ(pixelOf(font.sourceSurface.get(), 7 * 32 + 16, 11 * 32 + 4) & 0xFFFFFF00u,
              0xFFFFFF00u);
}

// The columns of a glyph of the checked-in font in which some pixel is at
// least half lit, counted from the glyph's left edge: what a reader sees.
struct InkColumns {
    // -1 in both means no column of the glyph has ink.
    int first = -1;
    int last = -1;
};

InkColumns inkColumns(SDL_Surface* sheet, char character) {
    const int width = sheet->w / 8;
    const int height = sheet->h / 12;
    // Glyph 0 is the space, so glyphs follow character codes from 32, eight to a row. For 'm'
    // (109), the index is 77, which is column 5 and row 9.
    const int index = character - 32;
    const int left = index % 8 * width;
    const int top = index / 8 * height;
    InkColumns ink;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // Half lit means red 128 or more. One such pixel marks the column, so the scan of that
            // column stops there.
            if (red(pixelOf(sheet, left + x, top + y)) >= 128) {
                ink.first = ink.first < 0 ? x : ink.first;
                ink.last = x;
                break;
            }
        }
    }
    return ink;
}

TEST_F(TileFontTest, WideLettersFillTheirSquareCellsSoThatWordsHoldTogether) {
    // Drawn at the outline's own width, letters filled half a cell: "W e l c o m e".
    SDL_Surface* sheet = theDisplay.font.sourceSurface.get();
    const int width = sheet->w / 8;
    for (const char letter : {'m', 'W', 'M', 'w'}) {
        const InkColumns ink = inkColumns(sheet, letter);
        // The ink must span at least three quarters of the cell; multiplying by 100 keeps the test
        // in integers.
        EXPECT_GE((ink.last - ink.first + 1) * 100, 75 * width) << letter;
    }
}

TEST_F(TileFontTest, MapGlyphsStandInTheMiddleOfTheirCells) {
    SDL_Surface* sheet = theDisplay.font.sourceSurface.get();
    const int width = sheet->w / 8;
    for (const char glyph : {'@', '#', '.', ':', '>', '/', '!', '~', '*', '?', 's', 'B', 'w'}) {
        const InkColumns ink = inkColumns(sheet, glyph);
        // Twice the middle, so that half pixels count.
        EXPECT_LE(std::abs(ink.first + ink.last - (width - 1)), 2) << glyph;
    }
}

TEST_F(TileFontTest, AFontThatCannotBeLoadedNamesTheFileAndTheReason) {
    const std::filesystem::path& directory = scratch_.path();
    const std::string notABitmap = (directory / "notes.bmp").string();
    std::ofstream(notABitmap) << "these are not pixels";
    const std::string tiny = (directory / "tiny.bmp").string();
    // An 8 x 12 bitmap holds glyphs of only 1 x 1 pixel.
    SDL_SaveBMP(fontSurface(8, 12).get(), tiny.c_str()); // 1 x 1 pixel glyphs

    EXPECT_EQ(loadError("Data/absent.bmp"),
              "Couldn't load bitmap 'Data/absent.bmp' (1) [Couldn't open Data/absent.bmp]");
    // Only the start is checked, since SDL's own reason follows the bracket.
    EXPECT_EQ(loadError(notABitmap).rfind("Couldn't load bitmap '" + notABitmap + "' (1) [", 0),
              0u);
    EXPECT_EQ(loadError(tiny), "Couldn't load bitmap '" + tiny +
                                   "' (3) [glyphs of 1 x 1 pixels are too small to scale]");
}

// Any bitmap whose glyphs are 2 x 2 pixels or more used to pass: the window
// icon renamed put slices of itself on screen for letters.
TEST_F(TileFontTest, APictureThatIsNoGridOfEqualGlyphsIsRefusedWithItsSizeAndTheExpectedOne) {
    const std::filesystem::path& directory = scratch_.path();
    struct Case {
        const char* name;
        int width, height;
    };
    // bitmap, width, height
    const Case CASES[] = {
        {"as small as the icon", 32, 32},
        {"one pixel too wide", 257, 384},
        {"one pixel too low", 256, 383},
    };
    for (const Case& c : CASES) {
        const std::string file = (directory / "font.bmp").string();
        SDL_SaveBMP(fontSurface(c.width, c.height).get(), file.c_str());
        EXPECT_EQ(loadError(file), "Couldn't load bitmap '" + file + "' (4) [" +
                                       std::to_string(c.width) + " x " + std::to_string(c.height) +
                                       " pixels is not 8 x 12 equal glyphs: expected a multiple "
                                       "of 8 x 12 pixels, at least 16 x 24]")
            << c.name;
    }
    // The icon named by the test display config, offered as a font.
    const std::string icon = testDisplayConfig().iconFile;
    EXPECT_EQ(loadError(icon), "Couldn't load bitmap '" + icon +
                                   "' (4) [32 x 32 pixels is not 8 x 12 equal glyphs: expected a "
                                   "multiple of 8 x 12 pixels, at least 16 x 24]");
}

TEST_F(TileFontTest, AMissingFontNamesTheFoldersSearchedInOrder) {
    TileFont font;
    try {
        loadTileFont(font, {.bitmapFile = "Data/absent.bmp",
                            .glyphColumns = 8,
                            .glyphRows = 12,
                            .foldersSearched = {"/home/player/Data", "/usr/share/games/x/Data"}});
        FAIL() << "an absent font was loaded";
    } catch (const std::runtime_error& error) {
        // The folders follow the reason on their own lines, indented by two spaces, in the order
        // given.
        EXPECT_STREQ(error.what(), "Couldn't load bitmap 'Data/absent.bmp' (1) [Couldn't open "
                                   "Data/absent.bmp]\nLooked for it in these folders, in order:\n"
                                   "  /home/player/Data\n  /usr/share/games/x/Data");
    }
    freeTileFont(font);
}

TEST_F(TileFontTest, RebuildScalesEveryGlyphToTheCellSizeInTheWindowFormat) {
    TileFont& font = theDisplay.font;
    // The second call replaces the first's surface, so only the 10 x 11 glyph size remains.
    rebuildScaledFont(font, 8, 12, 25, 25);
    rebuildScaledFont(font, 8, 12, 10, 11); // replaces the first
    ASSERT_NE(font.scaledSurface, nullptr);
    EXPECT_EQ(font.scaledSurface->w, 8 * 10);
    EXPECT_EQ(font.scaledSurface->h, 12 * 11);
    // The scaled font matches the screen's format, not the source's.
    EXPECT_EQ(font.scaledSurface->format->BitsPerPixel, theDisplay.screen->format->BitsPerPixel);
    EXPECT_EQ(font.scaledSurface->format->Rmask, theDisplay.screen->format->Rmask);
}

TEST_F(TileFontTest, AUniformGlyphStaysUniformAtAnySize) {
    struct Size {
        int sourceWidth, sourceHeight, width, height;
    };
    // source glyph, destination glyph
    constexpr Size SIZES[] = {{16, 24, 25, 25}, {16, 16, 25, 25}, {16, 16, 7, 5},
                              {2, 2, 40, 40},   {16, 16, 1, 1},   {9, 13, 16, 16}};
    const std::uint32_t colour = rgb(200, 120, 40);
    for (const Size& size : SIZES) {
        const SurfacePtr source = fontSurface(size.sourceWidth, size.sourceHeight);
        const SurfacePtr destination = fontSurface(size.width, size.height);
        fill(source.get(), colour | 0xFF);
        scaleRegion(source.get(), 0, 0, size.sourceWidth, size.sourceHeight, destination.get(), 0,
                    0, size.width, size.height);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                // Whole values are compared: the colour must come through exactly and the alpha
                // byte must read zero, although the source was filled opaque.
                ASSERT_EQ(pixelOf(destination.get(), x, y), colour)
                    << size.sourceWidth << " x " << size.sourceHeight << " to " << size.width
                    << " x " << size.height << " at " << x << ", " << y;
            }
        }
    }
}

TEST_F(TileFontTest, TwoByTwoShrunkToOnePixelIsTheMeanOfTheFour) {
    const SurfacePtr source = fontSurface(2, 2);
    const SurfacePtr destination = fontSurface(1, 1);
    setPixelOf(source.get(), 0, 0, rgb(0, 10, 255));
    setPixelOf(source.get(), 1, 0, rgb(100, 20, 255));
    setPixelOf(source.get(), 0, 1, rgb(200, 30, 0));
    setPixelOf(source.get(), 1, 1, rgb(40, 41, 0));
    scaleRegion(source.get(), 0, 0, 2, 2, destination.get(), 0, 0, 1, 1);
    // Means rounded down: red (0 + 100 + 200 + 40) / 4 = 85; green 101 / 4 gives 25; blue 510 / 4
    // gives 127.
    EXPECT_EQ(pixelOf(destination.get(), 0, 0), rgb(85, 25, 127));
}

TEST_F(TileFontTest, AnEdgeBecomesASmoothRampFromBlackToWhite) {
    // Left half black, right half white, scaled up as a glyph stroke would be.
    const SurfacePtr source = fontSurface(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            setPixelOf(source.get(), x, y, x < 8 ? 0 : rgb(255, 255, 255));
        }
    }
    const SurfacePtr destination = fontSurface(25, 25);
    scaleRegion(source.get(), 0, 0, 16, 16, destination.get(), 0, 0, 25, 25);
    // Each row starts black and ends white, never falls from left to right, and has at least one
    // grey between.
    for (int y = 0; y < 25; ++y) {
        EXPECT_EQ(red(pixelOf(destination.get(), 0, y)), 0);
        EXPECT_EQ(red(pixelOf(destination.get(), 24, y)), 255);
        int greys = 0;
        for (int x = 1; x < 25; ++x) {
            EXPECT_GE(red(pixelOf(destination.get(), x, y)),
                      red(pixelOf(destination.get(), x - 1, y)));
            const int value = red(pixelOf(destination.get(), x, y));
            greys += value > 0 && value < 255 ? 1 : 0;
        }
        EXPECT_GE(greys, 1) << "row " << y;
    }
}

TEST_F(TileFontTest, ScalingReadsNothingOutsideTheSourceRectangle) {
    // A black glyph framed in white inside a larger bitmap: no white may leak in.
    const SurfacePtr source = fontSurface(20, 28);
    fill(source.get(), rgb(255, 255, 255));
    for (int y = 2; y < 26; ++y) {
        for (int x = 2; x < 18; ++x) {
            setPixelOf(source.get(), x, y, 0);
        }
    }
    const SurfacePtr destination = fontSurface(31, 31);
    fill(destination.get(), rgb(1, 2, 3));
    // A 16 x 24 rectangle at (2, 2), inside a white frame, is scaled to 25 x 25 at (3, 3). Inside
    // must be pure black and outside must keep the fill rgb(1, 2, 3).
    scaleRegion(source.get(), 2, 2, 16, 24, destination.get(), 3, 3, 25, 25);
    for (int y = 0; y < 31; ++y) {
        for (int x = 0; x < 31; ++x) {
            const bool inside = x >= 3 && x < 28 && y >= 3 && y < 28;
            ASSERT_EQ(pixelOf(destination.get(), x, y), inside ? 0u : rgb(1, 2, 3))
                << x << ", " << y;
        }
    }
}

} // namespace
