#pragma once
// One frame of an effect's animation, laid over the map.

#include <array>

#include "core/console.h"
#include "state/dungeon.h"

struct OverlayEntry {
    bool on = false;
    char glyph = ' ';
    ColourPair colours;
};

// Indexed [column][row], like the map.
using OverlayLayer = std::array<std::array<OverlayEntry, MAP_HEIGHT>, MAP_WIDTH>;
