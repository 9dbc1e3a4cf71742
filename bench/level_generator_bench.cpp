// Cost of building a level, attempts that fail included. The counters give
// the median and the slowest of 200 seeds, since a player waits on the
// slowest level, not the average one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/random.h"
#include "level/level_generator.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/dungeon.h"

namespace {

constexpr unsigned SEEDS = 200;

// Arg: the level theme. One iteration builds the level of every seed.
void BM_GenerateLevel(benchmark::State& state) {
    const int theme = static_cast<int>(state.range(0));
    std::vector<double> micros;
    long attempts = 0;
    for (auto _ : state) {
        micros.clear();
        attempts = 0;
        for (unsigned seed = 1; seed <= SEEDS; ++seed) {
            Dungeon dungeon;
            dungeon.player = new Creature(&dungeon, nullptr, 0, 0, PLAYER_KIND, true);
            seedRandom(seed);
            const auto start = std::chrono::steady_clock::now();
            // generateLevel's own loop, counting its attempts.
            dungeon.themeIndex = theme;
            do {
                ++attempts;
            } while (!tryGenerateLevel(dungeon, theme, dungeon.player));
            const auto stop = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["slowest_us"] = micros.back();
    state.counters["attempts_per_level"] = static_cast<double>(attempts) / SEEDS;
    state.SetItemsProcessed(state.iterations() * SEEDS);
}
BENCHMARK(BM_GenerateLevel)
    ->DenseRange(0, THEME_COUNT - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
