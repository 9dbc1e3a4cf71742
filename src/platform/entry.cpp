/*
 * Supplies the fixed window settings and fatal error text that runProgram uses.
 */
#include "platform/entry.h"

DisplayConfig builtInDisplayConfig() {
    DisplayConfig config;
    config.title = "Marrowdeep";
    config.iconFile = "Data/icon32.bmp";
    // Relative paths, read from the working directory unless withDataFrom moves them elsewhere.
    config.font = {.bitmapFile = "Data/tiles_ascii.bmp",
                   .glyphColumns = 8,
                   .glyphRows = 12,
                   .foldersSearched = {}};
    config.columns = CONSOLE_COLUMNS;
    config.rows = CONSOLE_ROWS;
    config.cellAspectX = 1;
    config.cellAspectY = 1;
    return config;
}

std::string fatalErrorText(const std::string& what, const std::string& title) {
    return "An error has occurred:\n" + what + "\n\n'" + title + "' is shutting down.";
}
