#pragma once
// The eight directions every mover and every search of the map walks by.

#include <array>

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
