// A saved game resumes by catching up with its keys without composing the
// frames between them. Its first frame must be the very frame the game showed
// when it was played (or replayed) frame by frame: at every key of a game,
// and at the end of long ones.

#include "core/catching_up.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/frame_output.h"
#include "core/message_log.h"
#include "core/random.h"
#include "core/task.h"
#include "game/game.h"
#include "game/process_records.h"
#include "headless_game.h"
#include "play_run.h"
#include "runner_options.h"

namespace {

struct Played {
    std::vector<KeyEvent> keys;
    // After the first update, then after each key.
    std::vector<std::uint64_t> frames;
    std::string summary;
};

[[nodiscard]] Played play(const RunnerOptions& options) {
    HeadlessGame game(options.seed);
    Played played;
    played.frames.push_back(frameHash());
    playRun(game, options, {}, [&game, &played] {
        played.keys.push_back(game.lastKey());
        played.frames.push_back(frameHash());
        return true;
    });
    played.summary = game.summaryJson();
    return played;
}

// The frame a window shows after catching up with the first count keys.
[[nodiscard]] std::uint64_t caughtUp(std::uint32_t seed, const std::vector<KeyEvent>& keys,
                                     size_t count) {
    resetProcessRecords();
    seedRandom(seed);
    allocateConsole(CONSOLE_COLUMNS, CONSOLE_ROWS);
    std::uint64_t frame = 0;
    {
        Game game;
        KeyEvent key;
        catchUp(game, key, {keys.begin(), keys.begin() + static_cast<long>(count)});
        EXPECT_FALSE(framesSkipped());
        frame = frameHash();
    }
    // What is left on the stack points into the game just gone.
    resetProcessRecords();
    return frame;
}

TEST(CatchingUpTest, EveryKeyOfAShortGameResumesOnTheFrameItShowed) {
    // Random keys until the player dies: choosers, prompts, effects, the
    // death and GAME OVER on the way.
    RunnerOptions options;
    options.seed = 3;
    options.fuzzCount = 5000;
    const Played played = play(options);
    ASSERT_NE(played.summary.find("\"outcome\":\"dead\""), std::string::npos) << played.summary;
    for (size_t count = 0; count <= played.keys.size(); ++count) {
        ASSERT_EQ(hashText(caughtUp(3, played.keys, count)), hashText(played.frames[count]))
            << "after " << count << " keys of " << played.keys.size();
    }
}

TEST(CatchingUpTest, LongGamesResumeOnTheirLastFrame) {
    struct Case {
        std::uint32_t seed;
        bool bot;
        long fuzz;
        const char* outcome;
    };
    // A won game, and one of the bot through bursts of random keys.
    const Case cases[] = {{5, true, 0, "won"}, {15, true, 5000, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        RunnerOptions options;
        options.seed = c.seed;
        options.bot = c.bot;
        options.fuzzCount = c.fuzz;
        const Played played = play(options);
        EXPECT_NE(played.summary.find(c.outcome), std::string::npos) << played.summary;
        const size_t all = played.keys.size();
        for (const size_t count : {all / 3, all / 2, all - 1, all}) {
            EXPECT_EQ(hashText(caughtUp(c.seed, played.keys, count)),
                      hashText(played.frames[count]))
                << "after " << count << " keys of " << all;
        }
    }
}

} // namespace
