// make_tiles FONT DATA_DIR: rasterises the monospaced outline font FONT
// (DejaVu Sans Mono) into DATA_DIR/tiles_ascii.bmp, the tile font,
// DATA_DIR/icon32.bmp, the window icon, DATA_DIR/icons/, the same icon for
// the desktop, and DATA_DIR/web/, the web page's. The files in Data/ are its
// output, checked in with the font's licence; a test regenerates them and
// compares.

#include <cstdio>
#include <exception>
#include <string>

#include "bitmap_file.h"
#include "desktop_icons.h"
#include "tile_sheet.h"
#include "window_icon.h"

namespace {

RgbImage whiteOnBlack(const GreyImage& grey) {
    RgbImage image(grey.width, grey.height);
    for (int y = 0; y < grey.height; ++y) {
        for (int x = 0; x < grey.width; ++x) {
            const auto level = static_cast<std::uint32_t>(grey.at(x, y));
            image.set(x, y, level << 16 | level << 8 | level);
        }
    }
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: make_tiles FONT DATA_DIR\n", stderr);
        return 2;
    }
    try {
        OutlineFont font(argv[1]);
        const std::string directory = argv[2];
        writeBitmapFile(directory + "/tiles_ascii.bmp", whiteOnBlack(drawTileSheet(font)));
        writeBitmapFile(directory + "/icon32.bmp", drawWindowIcon(font));
        writeDesktopIcons(font, directory);
        writeWebIcons(font, directory);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_tiles: %s\n", error.what());
        return 1;
    }
    return 0;
}
