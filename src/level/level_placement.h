#pragma once
// Where the player arrives, the staircase and the monsters.
// One step of a level-building attempt (level_generator.cpp runs them in
// order). Its random draws come in a fixed order; the seed catalogue test
// notices any change.

class Dungeon;

// Chooses arrivalX/arrivalY on open ground; false after 100 misses.
[[nodiscard]] bool placeArrival(Dungeon& dungeon);
// The staircase, more than 10 columns and 10 rows from the arrival point; on
// theme 4 the witch stands on it.
[[nodiscard]] bool placeStairs(Dungeon& dungeon, int theme);
// One monster of the theme's mix on a free floor cell; false on a cell that
// is rock, taken or the arrival point.
[[nodiscard]] bool placeMonster(Dungeon& dungeon, int theme);
