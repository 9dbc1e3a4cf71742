/*
 * Pads the banner to the console's width and writes it over row 0.
 */
#include "game/end_banner.h"

void drawEndBanner(const std::string& text, const ColourPair& colours) {
    std::string bar = text;
    // Text already as wide as the console or wider is written unchanged, not cut.
    if (bar.size() < static_cast<size_t>(CONSOLE_COLUMNS)) {
        bar.resize(static_cast<size_t>(CONSOLE_COLUMNS), ' ');
    }
    putText(0, 0, bar, colours);
}
