#pragma once
// The map as the path finder walks it: a byte grid of solid squares with a
// rim of rock around it, and the regions its open squares fall into (eight
// ways connected, as monsters step). A search whose goals all lie outside
// the start's region fails at once instead of flooding them.

#include <array>
#include <cstdint>

#include "core/directions.h"
#include "state/dungeon.h"

inline constexpr int PADDED_STRIDE = MAP_WIDTH + 2;
inline constexpr int PADDED_CELLS = PADDED_STRIDE * (MAP_HEIGHT + 2);

// Callers keep (x, y) on the map; the rim has the indices nothing maps to.
[[nodiscard]] constexpr int paddedIndex(int x, int y) {
    return (y + 1) * PADDED_STRIDE + x + 1;
}

// The index step of each of the eight directions, in their order.
inline constexpr std::array<int, 8> PADDED_OFFSETS = [] {
    std::array<int, 8> offsets{};
    for (int i = 0; i < 8; ++i) {
        offsets[i] = DIRECTION_STEPS[i].dy * PADDED_STRIDE + DIRECTION_STEPS[i].dx;
    }
    return offsets;
}();

// 1 where solid, on the rim included.
using SolidGrid = std::array<std::uint8_t, PADDED_CELLS>;
// The region of each open square; NO_REGION on solid ones and the rim.
using RegionLabels = std::array<std::uint16_t, PADDED_CELLS>;
inline constexpr std::uint16_t NO_REGION = 0;

void readSolid(const Dungeon& map, SolidGrid& solid);

// The labels for solid, worked out again only when solid differs from the
// grid of the last call, so they stay current whatever opens or closes a
// square (the staff of disintegration, a new level).
[[nodiscard]] const RegionLabels& regionLabels(const SolidGrid& solid);
