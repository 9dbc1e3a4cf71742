// Cost of one field of view recomputation on real levels, which the game
// does twice per turn.

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/random.h"
#include "core/task.h"
#include "level/level_generator.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/dungeon.h"
#include "state/field_of_view.h"

namespace {

constexpr int POSITIONS = 10;

// Ten free floor cells spread over the level, in reading order.
std::vector<std::pair<int, int>> viewpoints(const Dungeon& dungeon) {
    std::vector<std::pair<int, int>> free;
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            const Cell& cell = dungeon.cellAtUnchecked(x, y);
            if (!cell.solid && cell.creature == nullptr) {
                free.emplace_back(x, y);
            }
        }
    }
    std::vector<std::pair<int, int>> chosen;
    for (int i = 0; i < POSITIONS; ++i) {
        chosen.push_back(free[free.size() * static_cast<size_t>(i) / POSITIONS]);
    }
    return chosen;
}

// Arg: the level theme. One iteration is ten recomputations, one from each
// viewpoint.
void BM_FieldOfView(benchmark::State& state) {
    const int theme = static_cast<int>(state.range(0));
    Dungeon dungeon;
    dungeon.player = new Creature(&dungeon, nullptr, 0, 0, PLAYER_KIND, true);
    seedRandom(1);
    generateLevel(dungeon, theme, dungeon.player);
    const std::vector<std::pair<int, int>> points = viewpoints(dungeon);
    for (auto _ : state) {
        for (const auto& [x, y] : points) {
            dungeon.player->moveTo(&dungeon, x, y);
            updateFieldOfView(dungeon.player);
        }
        benchmark::ClobberMemory();
    }
    // First sightings and the stairs hint queue messages nobody reads here.
    resetTaskStack();
    state.SetItemsProcessed(state.iterations() * POSITIONS);
}
BENCHMARK(BM_FieldOfView)->DenseRange(0, THEME_COUNT - 1)->Unit(benchmark::kMicrosecond);

// The worst case for the rings: a level with no walls inside.
void BM_FieldOfViewOpenLevel(benchmark::State& state) {
    Dungeon dungeon;
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            Cell& cell = dungeon.cellAtUnchecked(x, y);
            cell.solid = x == 0 || y == 0 || x == MAP_WIDTH - 1 || y == MAP_HEIGHT - 1;
            cell.glyph = cell.solid ? '#' : '.';
        }
    }
    dungeon.player = new Creature(&dungeon, &dungeon, 27, 19, PLAYER_KIND, true);
    for (auto _ : state) {
        updateFieldOfView(dungeon.player);
        benchmark::ClobberMemory();
    }
    resetTaskStack();
}
BENCHMARK(BM_FieldOfViewOpenLevel)->Unit(benchmark::kMicrosecond);

} // namespace
