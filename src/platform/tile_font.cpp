#include "platform/tile_font.h"

#include <SDL.h>

#include <bit>
#include <string>
#include <utility>

#include "platform/display_error.h"
#include "platform/scale_region.h"
#include "platform/surface.h"

namespace {

// The lines that tell a player where the game looked for a missing font.
std::string foldersSearchedText(const FontConfig& config) {
    if (config.foldersSearched.empty()) {
        return "";
    }
    std::string text = "\nLooked for it in these folders, in order:";
    for (const std::string& folder : config.foldersSearched) {
        text += "\n  " + folder;
    }
    return text;
}

} // namespace

SDL_PixelFormat fontPixelFormat(const FontPixelFormat& masks) {
    SDL_PixelFormat format{};
    format.BitsPerPixel = 32;
    format.BytesPerPixel = 4;
    format.Rmask = masks.redMask;
    format.Gmask = masks.greenMask;
    format.Bmask = masks.blueMask;
    format.Amask = masks.alphaMask;
    format.Rshift = static_cast<Uint8>(std::countr_zero(masks.redMask));
    format.Gshift = static_cast<Uint8>(std::countr_zero(masks.greenMask));
    format.Bshift = static_cast<Uint8>(std::countr_zero(masks.blueMask));
    format.Ashift = static_cast<Uint8>(std::countr_zero(masks.alphaMask));
    return format;
}

void loadTileFont(TileFont& font, const FontConfig& config) {
    freeTileFont(font);
    font.bitmapFile = config.bitmapFile;
    font.glyphColumns = config.glyphColumns;
    font.glyphRows = config.glyphRows;

    const SurfacePtr bitmap = loadBitmap(font.bitmapFile.c_str());
    if (!bitmap) {
        raiseDisplayError("Couldn't load bitmap '" + font.bitmapFile + "' (1)", true,
                          foldersSearchedText(config));
    }
    SDL_PixelFormat format = fontPixelFormat(theDisplay.fontPixelFormat);
    SurfacePtr converted(SDL_ConvertSurface(bitmap.get(), &format, SDL_SWSURFACE));
    if (!converted) {
        raiseDisplayError("Couldn't load bitmap '" + font.bitmapFile + "' (2)", true);
    }
    const int glyphWidth = converted->w / font.glyphColumns;
    const int glyphHeight = converted->h / font.glyphRows;
    if (glyphWidth < 2 || glyphHeight < 2) {
        SDL_SetError("glyphs of %d x %d pixels are too small to scale", glyphWidth, glyphHeight);
        raiseDisplayError("Couldn't load bitmap '" + font.bitmapFile + "' (3)", true);
    }
    // Any other picture (the icon, renamed) would put slices of itself on
    // screen for letters.
    if (converted->w % font.glyphColumns != 0 || converted->h % font.glyphRows != 0) {
        // The library's own formatting keeps five arguments at most.
        const std::string columns = std::to_string(font.glyphColumns);
        const std::string rows = std::to_string(font.glyphRows);
        const std::string found =
            std::to_string(converted->w) + " x " + std::to_string(converted->h) + " pixels";
        const std::string expected = "a multiple of " + columns + " x " + rows +
                                     " pixels, at least " + std::to_string(2 * font.glyphColumns) +
                                     " x " + std::to_string(2 * font.glyphRows);
        SDL_SetError("%s is not %s x %s equal glyphs: expected %s", found.c_str(), columns.c_str(),
                     rows.c_str(), expected.c_str());
        raiseDisplayError("Couldn't load bitmap '" + font.bitmapFile + "' (4)", true);
    }
    font.sourceSurface = std::move(converted);
}

void rebuildScaledFont(TileFont& font, int glyphColumns, int glyphRows, int cellWidth,
                       int cellHeight) {
    font.scaledSurface.reset();
    const FontPixelFormat& masks = theDisplay.fontPixelFormat;
    SurfacePtr work(SDL_CreateRGBSurface(0, glyphColumns * cellWidth, glyphRows * cellHeight, 32,
                                         masks.redMask, masks.greenMask, masks.blueMask,
                                         masks.alphaMask));
    if (!work) {
        raiseDisplayError("Couldn't scale surface '" + font.bitmapFile + "' (1)", true);
    }
    SDL_Surface* source = font.sourceSurface.get();
    const int sourceWidth = source->w / glyphColumns;
    const int sourceHeight = source->h / glyphRows;
    {
        // Held across every glyph, so that each glyph's own locks are nested
        // and free: in the browser a first lock reads the whole surface back
        // from its canvas. A failure is the scaler's to report.
        const SurfaceLock sourceLock(source);
        const SurfaceLock workLock(work.get());
        for (int row = 0; row < glyphRows; ++row) {
            for (int column = 0; column < glyphColumns; ++column) {
                scaleRegion(source, column * sourceWidth, row * sourceHeight, sourceWidth,
                            sourceHeight, work.get(), column * cellWidth, row * cellHeight,
                            cellWidth, cellHeight);
            }
        }
    }
#ifdef __EMSCRIPTEN__
    // The browser's surfaces all share the screen's layout already, and its
    // video library has no conversion to the display format. Held locked for
    // its life, so that the renderer's locks do not copy it from its canvas.
    SurfacePtr scaled = std::move(work);
    SDL_LockSurface(scaled.get());
#else
    SurfacePtr scaled(SDL_DisplayFormat(work.get()));
    if (!scaled) {
        raiseDisplayError("Couldn't scale surface '" + font.bitmapFile + "' (4)", true);
    }
#endif
    // The conversion carries over an opaque surface alpha; dropping it keeps
    // each glyph a plain copy instead of a blend.
    SDL_SetAlpha(scaled.get(), 0, SDL_ALPHA_OPAQUE);
    font.scaledSurface = std::move(scaled);
}

void freeTileFont(TileFont& font) {
    font.scaledSurface.reset();
    font.sourceSurface.reset();
}
