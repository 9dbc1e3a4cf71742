/*
 * Renders the icon art at each size in a list and writes it as PNG files: drawIconArt supplies
 * colours and coverage, and the coverage becomes the PNG's alpha.
 */
#include "desktop_icons.h"

#include <filesystem>

#include "png_file.h"
#include "window_icon.h"

void writeDesktopIcons(OutlineFont& font, const std::string& directory) {
    const std::filesystem::path folder = std::filesystem::path(directory) / "icons";
    // Creates the folder and any missing parents; a folder that already exists is left as it is.
    std::filesystem::create_directories(folder);
    for (const int size : DESKTOP_ICON_SIZES) {
        const IconArt art = drawIconArt(font, size);
        const std::string name = "marrowdeep-" + std::to_string(size) + ".png";
        writePngFile((folder / name).string(), art.colours, art.cover);
    }
}

void writeWebIcons(OutlineFont& font, const std::string& directory) {
    const std::filesystem::path folder = std::filesystem::path(directory) / "web";
    std::filesystem::create_directories(folder);
    for (const int size : WEB_ICON_SIZES) {
        const IconArt art = drawIconArt(font, size);
        writePngFile((folder / ("icon-" + std::to_string(size) + ".png")).string(), art.colours,
                     art.cover);
    }
}
