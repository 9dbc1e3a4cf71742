#pragma once
// The five kinds of level. Row 0 is always the first level and row 4 the
// last; besides the table, some generator steps look at the row number itself
// (rounded corners on 0, winding tunnels on 1, undead on 2, pillars and
// goblin crowds on 3, overlapping rooms and the witch on 4).

#include <array>

#include "core/console.h"

struct LevelTheme {
    const char* arrivalMessage;
    ColourPair floorColour;    // every cell gets it at the fill; floor keeps it
    ColourPair wallColourLow;  // only the foreground is used
    ColourPair wallColourHigh; // only the foreground is used
    int roomAttempts;
    int roomSizeMin;
    int roomSizeMax;
    int tunnelAttempts;
    int minReachable; // fewer reachable floor cells fail the attempt
    int monstersMin;
    int monstersMax;
};

// clang-format off
// arrivalMessage,
//   floorColour, wallColourLow, wallColourHigh,
//   roomAttempts, roomSizeMin, roomSizeMax, tunnelAttempts, minReachable, monstersMin, monstersMax
inline constexpr std::array LEVEL_THEMES{
    LevelTheme{"You enter the cave.  It's cold and dark, and the floor is slimy.  Brings back "
               "memories...",
               {224, 255, 224, 0, 0, 0}, {224, 255, 224, 0, 0, 0}, {135, 180, 135, 0, 0, 0},
               500, 3, 8, 300, 700, 10, 15},
    LevelTheme{"There's a foul smell to these narrow, earthy tunnels.",
               {255, 224, 192, 0, 0, 0}, {192, 160, 128, 0, 0, 0}, {192, 192, 192, 0, 0, 0},
               50, 2, 4, 750, 250, 15, 20},
    LevelTheme{"There's a chill to the air in this dusty level.",
               {224, 224, 255, 0, 0, 0}, {224, 224, 255, 0, 0, 0}, {224, 255, 255, 0, 0, 0},
               3000, 2, 7, 300, 600, 15, 20},
    LevelTheme{"The sound of distant chatter fills these halls.",
               {255, 255, 224, 0, 0, 0}, {255, 255, 224, 0, 0, 0}, {155, 180, 135, 0, 0, 0},
               2000, 4, 14, 200, 900, 30, 40},
    LevelTheme{"There's a wicked cackling sound in the distance.",
               {192, 192, 192, 0, 0, 0}, {192, 192, 192, 0, 0, 0}, {128, 128, 128, 0, 0, 0},
               300, 2, 8, 100, 700, 15, 20},
};
// clang-format on

inline constexpr int THEME_COUNT = static_cast<int>(LEVEL_THEMES.size());
