#pragma once
// Builds a level from one row of the theme table. The order of random draws
// is part of the game: a seed always gives the same levels.

#include <string>

#include "level/level_themes.h"

class Creature;
class Dungeon;

// Sets the dungeon's themeIndex and retries attempts until one succeeds; the
// player ends standing on the arrival point.
void generateLevel(Dungeon& dungeon, int themeIndex, Creature* player);
// One attempt; false when the theme's limits were not met.
bool tryGenerateLevel(Dungeon& dungeon, int themeIndex, Creature* player);
[[nodiscard]] std::string arrivalMessageText(const Dungeon& dungeon);
