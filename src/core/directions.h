#pragma once
// The eight directions every mover and every search of the map walks by.

#include <algorithm>
#include <array>
#include <cstdlib>

struct DirectionStep {
    int dx;
    int dy;
};

inline constexpr int DIRECTION_COUNT = 8;

// Index 0..7 clockwise from north; rows grow downwards. Turning by k steps is
// (d + k) mod 8, and the even indices are the straight steps.
// clang-format off
inline constexpr std::array<DirectionStep, DIRECTION_COUNT> DIRECTION_STEPS{{
    {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1},
}};
// clang-format on

// -1, 0 or 1: the step along one axis that heads from 0 towards value.
[[nodiscard]] constexpr int sign(int value) {
    return (value > 0) - (value < 0);
}

// Moves it takes to walk from (ax, ay) to (bx, by) when diagonal steps count
// as one (the Chebyshev distance).
[[nodiscard]] constexpr int chebyshev(int ax, int ay, int bx, int by) {
    return std::max(std::abs(ax - bx), std::abs(ay - by));
}
