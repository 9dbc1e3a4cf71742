// Cost of one path search on a generated level of each theme: along the
// longest path the level has, and towards a goal that cannot be reached, which
// floods every square the goal can reach before giving up.

#include <benchmark/benchmark.h>

#include <array>
#include <deque>
#include <memory>
#include <queue>
#include <utility>
#include <vector>

#include "core/directions.h"
#include "core/random.h"
#include "core/task.h"
#include "level/level_generator.h"
#include "rules/path_finder.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/dungeon.h"
#include "state/monster_controller.h"

namespace {

constexpr unsigned SEED = 1;

struct Level {
    std::unique_ptr<Dungeon> dungeon;
    Creature* player = nullptr;
};

[[nodiscard]] Level generate(int theme) {
    Level level{std::make_unique<Dungeon>(), nullptr};
    level.player = new Creature(level.dungeon.get(), nullptr, 0, 0, PLAYER_KIND, true);
    level.dungeon->player = level.player;
    seedRandom(SEED);
    generateLevel(*level.dungeon, theme, level.player);
    resetTaskStack();
    return level;
}

// The open square farthest from (x, y) by walking cost (straight 2, diagonal
// 3), and that cost.
[[nodiscard]] std::pair<Square, int> farthestFrom(const Dungeon& map, int x, int y) {
    std::array<std::array<int, MAP_HEIGHT>, MAP_WIDTH> cost{};
    for (auto& column : cost) {
        column.fill(-1);
    }
    using Entry = std::pair<int, Square>;
    auto later = [](const Entry& a, const Entry& b) { return a.first > b.first; };
    std::priority_queue<Entry, std::vector<Entry>, decltype(later)> open(later);
    open.push({0, Square{x, y}});
    Square farthest{x, y};
    int most = 0;
    while (!open.empty()) {
        const auto [g, square] = open.top();
        open.pop();
        if (cost[square.x][square.y] >= 0) {
            continue;
        }
        cost[square.x][square.y] = g;
        if (g > most) {
            most = g;
            farthest = square;
        }
        for (int i = 0; i < 8; ++i) {
            const Cell* next =
                map.cellAt(square.x + DIRECTION_STEPS[i].dx, square.y + DIRECTION_STEPS[i].dy);
            if (next != nullptr && !next->solid &&
                cost[square.x + DIRECTION_STEPS[i].dx][square.y + DIRECTION_STEPS[i].dy] < 0) {
                open.push({g + (i % 2 == 0 ? 2 : 3), Square{square.x + DIRECTION_STEPS[i].dx,
                                                            square.y + DIRECTION_STEPS[i].dy}});
            }
        }
    }
    return {farthest, most};
}

// Arg: the level theme. The searcher walks between the two ends of the
// level's longest path (found by two sweeps).
void BM_FindPathLongest(benchmark::State& state) {
    const Level level = generate(static_cast<int>(state.range(0)));
    const Dungeon& map = *level.dungeon;
    const Square one = farthestFrom(map, level.player->x, level.player->y).first;
    const auto [other, cost] = farthestFrom(map, one.x, one.y);
    const std::vector<Square> goals{other};
    std::deque<int> path;
    for (auto _ : state) {
        path.clear();
        benchmark::DoNotOptimize(findPath(*level.player, map, one.x, one.y, goals, path));
    }
    state.counters["steps"] = static_cast<double>(path.size());
    state.counters["cost"] = cost;
}
BENCHMARK(BM_FindPathLongest)->DenseRange(0, THEME_COUNT - 1)->Unit(benchmark::kMicrosecond);

// Arg: the level theme. The searcher stands walled in on a square of its own;
// the search floods everything reachable from the arrival point and fails.
void BM_FindPathUnreachable(benchmark::State& state) {
    const Level level = generate(static_cast<int>(state.range(0)));
    Dungeon& map = *level.dungeon;
    Square pocket{-1, -1};
    for (int x = 1; x < MAP_WIDTH - 1 && pocket.x < 0; ++x) {
        for (int y = 1; y < MAP_HEIGHT - 1 && pocket.x < 0; ++y) {
            bool walledIn = true;
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    walledIn = walledIn && map.cellAtUnchecked(x + dx, y + dy).solid;
                }
            }
            if (walledIn) {
                pocket = Square{x, y};
            }
        }
    }
    if (pocket.x < 0) {
        state.SkipWithError("no square of rock walled in on all sides");
        return;
    }
    map.cellAtUnchecked(pocket.x, pocket.y).solid = false;
    const std::vector<Square> goals{Square{level.player->x, level.player->y}};
    std::deque<int> path;
    for (auto _ : state) {
        benchmark::DoNotOptimize(findPath(*level.player, map, pocket.x, pocket.y, goals, path));
    }
}
BENCHMARK(BM_FindPathUnreachable)->DenseRange(0, THEME_COUNT - 1)->Unit(benchmark::kMicrosecond);

} // namespace
