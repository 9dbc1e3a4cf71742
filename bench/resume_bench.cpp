// Cost of resuming a saved game: a new game caught up with the saved keys,
// composing only the last frame, against the same keys replayed composing
// every frame (what a replay does, and what resuming cost before frames
// could be skipped). Games of 5,000 and 20,000 keys: the automatic player's
// first keys, then a long stay on the level it reached, resting and stepping
// back and forth, every key a turn of the game; on the first seed from 1 on
// where the player lives through it all.
//
// The last line gives resume over replay, medians in processor time, and the
// resume's own time in seconds:
//   ratios resume_5000=R resume_20000=R seconds_5000=S seconds_20000=S

#include <benchmark/benchmark.h>

#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bot.h"
#include "core/catching_up.h"
#include "core/console.h"
#include "core/random.h"
#include "game/game.h"
#include "game/process_records.h"
#include "headless_game.h"
#include "ratios.h"

namespace {

constexpr long BOT_KEYS = 150;

struct LongGame {
    std::uint32_t seed = 0;
    std::vector<KeyEvent> keys;
    long turns = 0;
};

// The keys of seed's game, still going after count of them, or none; turns
// tells how many turns they began.
std::optional<std::vector<KeyEvent>> longGame(std::uint32_t seed, long count, long& turns) {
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
    // Escape leaves a page or prompt the player was in the middle of.
    const KeyEvent stay[] = {{27, 27}, {'5', 53}, {' ', 32}, {'4', 52}, {'5', 53}, {'6', 54}};
    for (size_t index = 0; static_cast<long>(keys.size()) < count; ++index) {
        keys.push_back(stay[index % std::size(stay)]);
        game.press(keys.back());
        if (game.over()) {
            return std::nullopt;
        }
    }
    turns = game.turnsStarted();
    return keys;
}

const LongGame& gameOf(long count) {
    static std::map<long, LongGame> games;
    auto found = games.find(count);
    if (found == games.end()) {
        LongGame game;
        for (game.seed = 1; game.seed < 200; ++game.seed) {
            if (auto keys = longGame(game.seed, count, game.turns)) {
                game.keys = std::move(*keys);
                break;
            }
        }
        if (game.keys.empty()) {
            throw std::runtime_error("no seed below 200 lives through the long game");
        }
        found = games.emplace(count, std::move(game)).first;
    }
    return found->second;
}

void freshProcess(std::uint32_t seed) {
    resetProcessRecords();
    seedRandom(seed);
    allocateConsole(CONSOLE_COLUMNS, CONSOLE_ROWS);
}

void BM_Resume(benchmark::State& state) {
    const LongGame& played = gameOf(state.range(0));
    const std::vector<KeyEvent>& keys = played.keys;
    state.SetLabel("seed " + std::to_string(played.seed) + ", " + std::to_string(played.turns) +
                   " turns");
    for (auto _ : state) {
        freshProcess(played.seed);
        Game game;
        KeyEvent key;
        catchUp(game, key, keys);
        benchmark::DoNotOptimize(consoleCells());
        resetProcessRecords();
    }
}
BENCHMARK(BM_Resume)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ReplayEveryFrame(benchmark::State& state) {
    const LongGame& played = gameOf(state.range(0));
    const std::vector<KeyEvent>& keys = played.keys;
    for (auto _ : state) {
        freshProcess(played.seed);
        Game game;
        KeyEvent key;
        game.update(false, &key);
        for (const KeyEvent& next : keys) {
            key = next;
            game.update(true, &key);
        }
        benchmark::DoNotOptimize(consoleCells());
        resetProcessRecords();
    }
}
BENCHMARK(BM_ReplayEveryFrame)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runAndPrintRatios(argc, argv, [](const TimeKeeper& keeper) {
        // In milliseconds, the benchmarks' unit.
        const auto resume = [&](const char* keys) {
            return keeper.median(std::string("BM_Resume/") + keys);
        };
        const auto overReplay = [&](const char* keys) {
            return resume(keys) / keeper.median(std::string("BM_ReplayEveryFrame/") + keys);
        };
        printRatios({{"resume_5000", overReplay("5000")},
                     {"resume_20000", overReplay("20000")},
                     {"seconds_5000", resume("5000") / 1000, 3},
                     {"seconds_20000", resume("20000") / 1000, 3}});
    });
}
