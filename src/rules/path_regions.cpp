/*
 * Splits the open squares of a padded solid grid into eight-way connected regions and keeps the
 * labels of the last grid it was given. readSolid builds that grid with its rim left solid, and
 * regionLabels relabels only when handed a grid unlike the stored one. The labels live in one
 * static grid, so a later call with a different grid changes what an earlier caller holds.
 */
#include "rules/path_regions.h"

namespace {

struct LabelledGrid {
    bool filled = false;
    SolidGrid solid{};
    RegionLabels labels{};
};

void label(LabelledGrid& grid) {
    grid.labels.fill(NO_REGION);
    // Each square is queued once at most.
    std::array<std::uint16_t, PADDED_CELLS> open;
    int queued = 0;
    std::uint16_t region = NO_REGION;
    // Regions are numbered from 1 in index order, because NO_REGION is 0; the solid rim is never
    // queued, so every neighbour read stays inside the grid.
    for (int start = 0; start < PADDED_CELLS; ++start) {
        if (grid.solid[start] != 0 || grid.labels[start] != NO_REGION) {
            continue;
        }
        ++region;
        grid.labels[start] = region;
        open[queued++] = static_cast<std::uint16_t>(start);
        while (queued > 0) {
            const int at = open[--queued];
            for (const int offset : PADDED_OFFSETS) {
                const int next = at + offset;
                if (grid.solid[next] == 0 && grid.labels[next] == NO_REGION) {
                    grid.labels[next] = region;
                    open[queued++] = static_cast<std::uint16_t>(next);
                }
            }
        }
    }
}

} // namespace

void readSolid(const Dungeon& map, SolidGrid& solid) {
    solid.fill(1);
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            solid[paddedIndex(x, y)] = map.cellAtUnchecked(x, y).solid ? 1 : 0;
        }
    }
}

const RegionLabels& regionLabels(const SolidGrid& solid) {
    // One grid for the whole program: the game searches one map at a time,
    // and another map only costs a new labelling.
    static LabelledGrid last;
    if (!last.filled || last.solid != solid) {
        last.solid = solid;
        label(last);
        last.filled = true;
    }
    return last.labels;
}
