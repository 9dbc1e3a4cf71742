/*
 * Feeds one run's keys into a HeadlessGame through a Player, which presses each key and then asks
 * the caller's afterKey whether to go on. playRun presses the script first, then picks one tail
 * from the options: random keys alone, the bot alone, or the bot with bursts of random keys cut
 * in. pressKeys is the script part alone and reports whether afterKey stopped it. Player keeps
 * references to the game and to afterKey, so both must outlive it.
 */
#include "play_run.h"

#include "bot.h"
#include "fuzz_keys.h"
#include "headless_game.h"
#include "runner_options.h"

namespace {

// With both the bot and random keys: before each bot key, one chance in this
// many of a burst of up to MAX_BURST random keys.
constexpr unsigned NOISE_CHANCE = 4;
constexpr unsigned MAX_BURST = 6;

class Player {
public:
    Player(HeadlessGame& game, const std::function<bool()>& afterKey)
        : game_(game), afterKey_(afterKey) {}

    // False once the run is to stop.
    bool press(const KeyEvent& key) {
        game_.press(key);
        return afterKey_();
    }

    void fuzz(std::uint32_t seed, long count) {
        FuzzKeys keys(seed);
        // Game over is checked before each key, so a game that ends partway gets no more random
        // keys even if count has not run out.
        for (long i = 0; i < count && !game_.over(); ++i) {
            if (!press(keys.next())) {
                return;
            }
        }
    }

    void bot(std::uint32_t seed) {
        Bot bot(seed);
        // This loop never checks game over itself; it ends on an empty key from the bot, a false
        // afterKey, or BOT_KEY_LIMIT keys.
        for (long i = 0; i < BOT_KEY_LIMIT; ++i) {
            const auto key = bot.nextKey(game_.dungeon(), game_.turnsStarted(), game_.messages());
            if (!key || !press(*key)) {
                return;
            }
        }
    }

    void noisyBot(std::uint32_t seed, long count) {
        FuzzKeys keys(seed);
        // Both generators get the same seed, so the whole mixed sequence replays from that one
        // seed.
        Bot bot(seed);
        long left = count;
        long botKeys = 0;
        while (botKeys < BOT_KEY_LIMIT && !game_.over()) {
            // Noise is drawn only while fuzz keys remain; once count is spent, the bot plays
            // alone.
            if (left > 0 && keys.below(NOISE_CHANCE) == 0) {
                // The burst is 1 plus a draw below MAX_BURST, and it is cut short when left
                // reaches zero.
                for (unsigned burst = 1 + keys.below(MAX_BURST); burst > 0 && left > 0; --burst) {
                    --left;
                    if (!press(keys.next())) {
                        return;
                    }
                }
                // Random keys do not count towards BOT_KEY_LIMIT, and going back to the loop test
                // rechecks game over before the bot's next key.
                continue;
            }
            const auto key = bot.nextKey(game_.dungeon(), game_.turnsStarted(), game_.messages());
            if (!key || !press(*key)) {
                return;
            }
            ++botKeys;
        }
    }

private:
    HeadlessGame& game_;
    const std::function<bool()>& afterKey_;
};

} // namespace

void playRun(HeadlessGame& game, const RunnerOptions& options, const std::vector<KeyEvent>& script,
             const std::function<bool()>& afterKey) {
    Player player(game, afterKey);
    for (const KeyEvent& key : script) {
        if (!player.press(key)) {
            return;
        }
    }
    // Random keys need a seed to be replayed; the options insist on one.
    const std::uint32_t seed = options.seed.value_or(0);
    // With both a fuzz count and the bot, the mixed player is chosen; otherwise whichever one is
    // set runs, and with neither the run ends after the script.
    if (options.fuzzCount > 0 && options.bot) {
        player.noisyBot(seed, options.fuzzCount);
    } else if (options.fuzzCount > 0) {
        player.fuzz(seed, options.fuzzCount);
    } else if (options.bot) {
        player.bot(seed);
    }
}

bool pressKeys(HeadlessGame& game, const std::vector<KeyEvent>& keys,
               const std::function<bool()>& afterKey) {
    Player player(game, afterKey);
    for (const KeyEvent& key : keys) {
        if (!player.press(key)) {
            return false;
        }
    }
    return true;
}
