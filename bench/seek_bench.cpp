// Cost of moving about a 20,000-key recording in the viewer: a step back at
// the end against a step back at key 200 (flat when going back costs no more
// late in a game than early), and a jump to keys all over the recording
// against replaying it whole from the start without frames. The recording
// is the automatic player's first keys, then a long stay on the level it
// reached, every key a turn, on the first seed from 1 on where the player
// lives through it all (the resume benchmark's long game).
//
// The last line gives the ratios of the medians in processor time and the
// heap the open viewer holds (its snapshots, its timeline and its game), in
// megabytes:
//   ratios seek_flat=R seek_vs_replay=R viewer_mb=M

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#include "bot.h"
#include "core/catching_up.h"
#include "core/console.h"
#include "core/random.h"
#include "game/game.h"
#include "game/process_records.h"
#include "game/replay_seeker.h"
#include "headless_game.h"
#include "ratios.h"

namespace {

constexpr long KEYS = 20000;
constexpr long BOT_KEYS = 150;
constexpr std::size_t EARLY = 200;
// Keys the jumps land on, spread over the recording.
constexpr int JUMPS = 16;

struct LongGame {
    std::uint32_t seed = 0;
    std::vector<KeyEvent> keys;
};

std::optional<std::vector<KeyEvent>> longGame(std::uint32_t seed) {
    HeadlessGame game(seed);
    Bot bot(seed);
    std::vector<KeyEvent> keys;
    while (static_cast<long>(keys.size()) < BOT_KEYS) {
        const auto key = bot.nextKey(game.dungeon(), game.turnsStarted());
        if (!key) {
            break;
        }
        keys.push_back(*key);
        game.press(*key);
    }
    const KeyEvent stay[] = {{27, 27}, {'5', 53}, {' ', 32}, {'4', 52}, {'5', 53}, {'6', 54}};
    for (size_t index = 0; static_cast<long>(keys.size()) < KEYS; ++index) {
        keys.push_back(stay[index % std::size(stay)]);
        game.press(keys.back());
        if (game.over()) {
            return std::nullopt;
        }
    }
    return keys;
}

const LongGame& theGame() {
    static const LongGame game = [] {
        LongGame found;
        for (found.seed = 1; found.seed < 200; ++found.seed) {
            if (auto keys = longGame(found.seed)) {
                found.keys = std::move(*keys);
                return found;
            }
        }
        throw std::runtime_error("no seed below 200 lives through the long game");
    }();
    return game;
}

// Bytes the heap hands out now, blocks it maps on their own included (a
// world's 200 KB may be one).
std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// What the open viewer holds on the heap beyond the recording's keys.
std::size_t viewerBytes = 0;

// One viewer for all the benchmarks, opened once: opening is watching.
ReplaySeeker& viewer() {
    static ReplaySeeker* seeker = nullptr;
    if (seeker == nullptr) {
        allocateConsole(CONSOLE_COLUMNS, CONSOLE_ROWS);
        std::vector<KeyEvent> keys = theGame().keys;
        const std::size_t before = heapInUse();
        static ReplaySeeker opened(theGame().seed, std::move(keys));
        opened.open();
        viewerBytes = heapInUse() - before;
        seeker = &opened;
    }
    return *seeker;
}

// First: it takes the process's records for itself, which the viewer's game
// must not be alive to lose.
void BM_ReplayWithoutFrames(benchmark::State& state) {
    const LongGame& played = theGame();
    for (auto _ : state) {
        resetProcessRecords();
        seedRandom(played.seed);
        Game game;
        KeyEvent key;
        catchUp(game, key, played.keys);
        benchmark::DoNotOptimize(consoleCells());
        resetProcessRecords();
    }
}
BENCHMARK(BM_ReplayWithoutFrames)->Unit(benchmark::kMillisecond);

void stepBackAt(benchmark::State& state, std::size_t key) {
    ReplaySeeker& seeker = viewer();
    for (auto _ : state) {
        state.PauseTiming();
        seeker.seek(key);
        state.ResumeTiming();
        seeker.seek(key - 1);
        benchmark::DoNotOptimize(consoleCells());
    }
}

void BM_StepBackEarly(benchmark::State& state) {
    stepBackAt(state, EARLY);
}
BENCHMARK(BM_StepBackEarly)->Unit(benchmark::kMillisecond);

void BM_StepBackAtTheEnd(benchmark::State& state) {
    stepBackAt(state, KEYS);
}
BENCHMARK(BM_StepBackAtTheEnd)->Unit(benchmark::kMillisecond);

// From one key to another all over the recording, forwards and back.
void BM_Jump(benchmark::State& state) {
    ReplaySeeker& seeker = viewer();
    std::uint32_t next = 7;
    for (auto _ : state) {
        next = next * 1103515245U + 12345U;
        seeker.seek((next >> 8) % (KEYS + 1));
        benchmark::DoNotOptimize(consoleCells());
    }
}
BENCHMARK(BM_Jump)->Iterations(JUMPS * 4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runAndPrintRatios(argc, argv, [](const TimeKeeper& keeper) {
        printRatios(
            {{"seek_flat",
              keeper.median("BM_StepBackAtTheEnd") / keeper.median("BM_StepBackEarly")},
             {"seek_vs_replay",
              keeper.median("BM_Jump/iterations:64") / keeper.median("BM_ReplayWithoutFrames"), 3},
             {"viewer_mb", static_cast<double>(viewerBytes) / (1024 * 1024), 2}});
    });
}
