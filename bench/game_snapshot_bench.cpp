// Cost of a snapshot of a game under way and of going back to it, the
// recording viewer's step back, against composing one frame of the same game
// (what every key costs at least). The game: seed 2's automatic player after
// 600 keys, a few levels down with a full pack.
//
// The last line gives each over the frame, medians in processor time, and
// each in microseconds, for a GameSnapshot and for the viewer's
// PackedSnapshot:
//   ratios take=R restore=R packed_take=R packed_restore=R take_us=T
//   restore_us=T packed_take_us=T packed_restore_us=T

#include <benchmark/benchmark.h>

#include <memory>

#include "bot.h"
#include "game/game.h"
#include "game/game_snapshot.h"
#include "game/packed_snapshot.h"
#include "headless_game.h"
#include "ratios.h"

namespace {

constexpr std::uint32_t SEED = 2;
constexpr long KEYS = 600;

HeadlessGame& gameUnderWay() {
    static const auto game = [] {
        auto played = std::make_unique<HeadlessGame>(SEED);
        Bot bot(SEED);
        for (long index = 0; index < KEYS && !played->over(); ++index) {
            const auto key = bot.nextKey(played->dungeon(), played->turnsStarted());
            if (!key) {
                break;
            }
            played->press(*key);
        }
        return played;
    }();
    return *game;
}

void BM_ComposeFrame(benchmark::State& state) {
    Game& game = gameUnderWay().game();
    for (auto _ : state) {
        game.render();
    }
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond);

void BM_TakeSnapshot(benchmark::State& state) {
    const Game& game = gameUnderWay().game();
    for (auto _ : state) {
        const GameSnapshot snapshot(game);
        benchmark::DoNotOptimize(&snapshot);
    }
}
BENCHMARK(BM_TakeSnapshot)->Unit(benchmark::kMicrosecond);

void BM_RestoreSnapshot(benchmark::State& state) {
    Game& game = gameUnderWay().game();
    const GameSnapshot snapshot(game);
    for (auto _ : state) {
        snapshot.restore(game);
    }
}
BENCHMARK(BM_RestoreSnapshot)->Unit(benchmark::kMicrosecond);

// The viewer's kind, which packs the cells.
void BM_TakePackedSnapshot(benchmark::State& state) {
    const Game& game = gameUnderWay().game();
    for (auto _ : state) {
        const PackedSnapshot snapshot(game);
        benchmark::DoNotOptimize(&snapshot);
    }
}
BENCHMARK(BM_TakePackedSnapshot)->Unit(benchmark::kMicrosecond);

void BM_RestorePackedSnapshot(benchmark::State& state) {
    Game& game = gameUnderWay().game();
    const PackedSnapshot snapshot(game);
    for (auto _ : state) {
        snapshot.restore(game);
    }
}
BENCHMARK(BM_RestorePackedSnapshot)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return runAndPrintRatios(argc, argv, [](const TimeKeeper& keeper) {
        const double frame = keeper.median("BM_ComposeFrame");
        const double take = keeper.median("BM_TakeSnapshot");
        const double restore = keeper.median("BM_RestoreSnapshot");
        const double packedTake = keeper.median("BM_TakePackedSnapshot");
        const double packedRestore = keeper.median("BM_RestorePackedSnapshot");
        printRatios({{"take", take / frame},
                     {"restore", restore / frame},
                     {"packed_take", packedTake / frame},
                     {"packed_restore", packedRestore / frame},
                     {"take_us", take, 1},
                     {"restore_us", restore, 1},
                     {"packed_take_us", packedTake, 1},
                     {"packed_restore_us", packedRestore, 1}});
    });
}
