// Cost of the monsters' part of one turn at its worst: a theme-3 level (the
// most crowded) topped up to 40 monsters, every one of them hunting the
// player, each taking its whole turn. What the turns queue is thrown away and
// the monsters go back to their squares between iterations, so every
// iteration plays the same phase.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/random.h"
#include "core/task.h"
#include "level/level_generator.h"
#include "rules/monster_behaviour.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/dungeon.h"
#include "state/field_of_view.h"
#include "state/monster_controller.h"

namespace {

constexpr int CROWDED_THEME = 3;
constexpr int MONSTERS = 40;
constexpr int GOBLIN = 13;

struct Placed {
    Creature* monster;
    Square home;
};

void BM_MonsterPhase(benchmark::State& state) {
    Dungeon dungeon;
    Creature* player = &dungeon.makeCreature(PLAYER_KIND, std::nullopt, true);
    dungeon.player = player;
    seedRandom(1);
    generateLevel(dungeon, CROWDED_THEME, player);

    std::vector<Placed> placed;
    for (const OwnedCreature& creature : dungeon.creatures) {
        if (creature.get() != player) {
            placed.push_back(Placed{creature.get(), Square{creature->x, creature->y}});
        }
    }
    // Goblins, the theme's crowd, on open squares in reading order.
    for (int y = 0; y < MAP_HEIGHT && static_cast<int>(placed.size()) < MONSTERS; ++y) {
        for (int x = 0; x < MAP_WIDTH && static_cast<int>(placed.size()) < MONSTERS; ++x) {
            const Cell& cell = dungeon.cellAtUnchecked(x, y);
            if (!cell.solid && cell.creature == nullptr) {
                placed.push_back(Placed{&dungeon.makeCreature(GOBLIN, Square{x, y}, true), {x, y}});
            }
        }
    }
    updateFieldOfView(player);
    resetTaskStack();

    for (auto _ : state) {
        state.PauseTiming();
        for (const Placed& p : placed) {
            p.monster->leaveMap();
        }
        for (const Placed& p : placed) {
            p.monster->moveTo(p.home.x, p.home.y);
            MonsterController& controller = p.monster->controller;
            controller.mode = ControllerMode::Hunting;
            controller.targetX = player->x;
            controller.targetY = player->y;
            controller.path.clear();
            controller.hasTarget = false;
            p.monster->specialCooldown = 0;
        }
        seedRandom(2);
        state.ResumeTiming();

        for (const Placed& p : placed) {
            monsterTurn(*p.monster);
        }

        state.PauseTiming();
        resetTaskStack();
        state.ResumeTiming();
    }
    state.counters["monsters"] = static_cast<double>(placed.size());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(placed.size()));
}
BENCHMARK(BM_MonsterPhase)->Unit(benchmark::kMicrosecond);

} // namespace
