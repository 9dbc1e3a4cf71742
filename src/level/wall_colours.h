#pragma once
// The rock tinted by value noise between the theme's two wall colours.
// One step of a level-building attempt (level_generator.cpp runs them in
// order). Its random draws come in a fixed order; the seed catalogue test
// notices any change.

#include <array>

class Dungeon;

inline constexpr int NOISE_SIZE = 16;
// Refilled for every level; indexed [from x][from y].
using NoiseLattice = std::array<std::array<int, NOISE_SIZE>, NOISE_SIZE>;

// Tints the rock between the theme's two wall colours.
void colourWalls(Dungeon& dungeon, int theme);
void seedNoise(NoiseLattice& lattice);
// Five octaves of value noise; 0..255 for x, y >= 0.
[[nodiscard]] int noiseAt(const NoiseLattice& lattice, int x, int y);
