#pragma once
// Builds a level from one row of the theme table. The order of random draws
// is part of the game: a seed always gives the same levels.

#include <array>
#include <string>

#include "platform/console.h"

class Creature;
class Dungeon;

// One row of the theme table.
struct LevelTheme {
    const char* arrivalMessage;
    ColourPair floorColour;
    ColourPair wallColourLow;
    ColourPair wallColourHigh;
    int roomAttempts;
    int roomSizeMin;
    int roomSizeMax;
    int tunnelAttempts;
    int minReachable;
    int monstersMin;
    int monstersMax;
};

inline constexpr int THEME_COUNT = 5;
extern const std::array<LevelTheme, THEME_COUNT> LEVEL_THEMES;

// Sets the dungeon's themeIndex and retries attempts until one succeeds; the
// player ends standing on the arrival point.
void generateLevel(Dungeon& dungeon, int themeIndex, Creature* player);
// One attempt; false when the theme's limits were not met.
bool tryGenerateLevel(Dungeon& dungeon, int themeIndex, Creature* player);
[[nodiscard]] std::string arrivalMessageText(const Dungeon& dungeon);
