#pragma once
// The kinds of level. What sets each apart is in its row: the numbers of
// rooms, tunnels and monsters, how rooms and tunnels are carved, its mix of
// monsters, and whether it is the first level or the witch's, the last.

#include <array>

#include "core/console.h"

// Which monsters a theme's levels hold besides the common draw.
enum class MonsterMix {
    Common,       // the common draw alone
    SnakesBears,  // snakes and bears for the rarer draws
    Trolls,       // now and then a troll
    Undead,       // skeletons, mummies and wraiths
    GoblinCrowds, // goblins and hobgoblins in crowds
};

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
    bool roundedCorners;   // a room's corners may be rock
    bool windingTunnels;   // a tunnel sets off in any of eight ways
    bool pillars;          // a room may hold a block of rock
    bool overlappingRooms; // a room may touch or cross another
    MonsterMix monsters;
    bool first;      // always the first level
    bool witchsLair; // the last level: the witch waits on its staircase
};

// clang-format off
// arrivalMessage,
//   floorColour, wallColourLow, wallColourHigh,
//   roomAttempts, roomSizeMin, roomSizeMax, tunnelAttempts, minReachable, monstersMin, monstersMax,
//   roundedCorners, windingTunnels, pillars, overlappingRooms, monsters, first, witchsLair
inline constexpr std::array LEVEL_THEMES{
    LevelTheme{"You enter the cave.  It's cold and dark, and the floor is slimy.  Brings back "
               "memories...",
               {224, 255, 224, 0, 0, 0}, {224, 255, 224, 0, 0, 0}, {135, 180, 135, 0, 0, 0},
               500, 3, 8, 300, 700, 10, 15,
               true, false, false, false, MonsterMix::SnakesBears, true, false},
    LevelTheme{"There's a foul smell to these narrow, earthy tunnels.",
               {255, 224, 192, 0, 0, 0}, {192, 160, 128, 0, 0, 0}, {192, 192, 192, 0, 0, 0},
               50, 2, 4, 750, 250, 15, 20,
               false, true, false, false, MonsterMix::Trolls, false, false},
    LevelTheme{"There's a chill to the air in this dusty level.",
               {224, 224, 255, 0, 0, 0}, {224, 224, 255, 0, 0, 0}, {224, 255, 255, 0, 0, 0},
               3000, 2, 7, 300, 600, 15, 20,
               false, false, false, false, MonsterMix::Undead, false, false},
    LevelTheme{"The sound of distant chatter fills these halls.",
               {255, 255, 224, 0, 0, 0}, {255, 255, 224, 0, 0, 0}, {155, 180, 135, 0, 0, 0},
               2000, 4, 14, 200, 900, 30, 40,
               false, false, true, false, MonsterMix::GoblinCrowds, false, false},
    LevelTheme{"There's a wicked cackling sound in the distance.",
               {192, 192, 192, 0, 0, 0}, {192, 192, 192, 0, 0, 0}, {128, 128, 128, 0, 0, 0},
               300, 2, 8, 100, 700, 15, 20,
               false, false, false, true, MonsterMix::Common, false, true},
};
// clang-format on

inline constexpr int THEME_COUNT = static_cast<int>(LEVEL_THEMES.size());

// The row of the only theme with the flag; the build fails when none or
// more than one has it.
template <bool LevelTheme::*flag> consteval int onlyThemeWith() {
    int found = -1;
    for (int theme = 0; theme < THEME_COUNT; ++theme) {
        if (LEVEL_THEMES[static_cast<std::size_t>(theme)].*flag) {
            if (found >= 0) {
                throw "two themes have the flag";
            }
            found = theme;
        }
    }
    if (found < 0) {
        throw "no theme has the flag";
    }
    return found;
}

inline constexpr int FIRST_THEME = onlyThemeWith<&LevelTheme::first>();
inline constexpr int WITCH_THEME = onlyThemeWith<&LevelTheme::witchsLair>();
