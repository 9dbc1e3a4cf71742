#pragma once
// The steps of one level-building attempt, in the order the generator runs
// them. Each draws its random numbers in a fixed order; the seed catalogue
// test notices any change. Exposed for the generator's own files and tests.

#include <array>

class Dungeon;

struct CompassStep {
    int dx;
    int dy;
};

// Index 0..7 clockwise from north; turning by k steps is (d + k) mod 8.
// clang-format off
inline constexpr std::array<CompassStep, 8> compassStep{{
    {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1},
}};
// clang-format on

inline constexpr int NOISE_SIZE = 16;
// Refilled for every level; indexed [from x][from y].
using NoiseLattice = std::array<std::array<int, NOISE_SIZE>, NOISE_SIZE>;

// A rectangle of floor in solid rock; false when it would leave the map or
// touch open ground. Theme 0 rounds corners, theme 3 may leave a pillar,
// theme 4 now and then lets rooms touch.
bool carveRoom(Dungeon& dungeon, int theme);
// A tunnel from open ground through rock to open ground; false, with the map
// untouched, when it would leave the map or run alongside open ground.
bool digTunnel(Dungeon& dungeon, int theme);
// Chooses arrivalX/arrivalY on open ground; false after 100 misses.
[[nodiscard]] bool placeArrival(Dungeon& dungeon);
// Walls up all floor that cannot be reached from the arrival point (diagonal
// steps allowed); returns the number of reachable cells.
int keepReachable(Dungeon& dungeon);
// The staircase, more than 10 columns and 10 rows from the arrival point; on
// theme 4 the witch stands on it.
[[nodiscard]] bool placeStairs(Dungeon& dungeon, int theme);
// One monster of the theme's mix on a free floor cell; false on a cell that
// is rock, taken or the arrival point.
[[nodiscard]] bool placeMonster(Dungeon& dungeon, int theme);
// Tints the rock between the theme's two wall colours.
void colourWalls(Dungeon& dungeon, int theme);
void seedNoise(NoiseLattice& lattice);
// Five octaves of value noise; 0..255 for x, y >= 0.
[[nodiscard]] int noiseAt(const NoiseLattice& lattice, int x, int y);
