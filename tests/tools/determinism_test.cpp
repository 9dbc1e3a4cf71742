#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/frame_output.h"
#include "headless_game.h"
#include "play_run.h"
#include "runner_options.h"

namespace {

struct Recording {
    std::vector<std::uint64_t> frames;
    std::vector<std::string> messages;
    std::string summary;
};

// One run of the automatic player with bursts of random keys, every frame
// hashed as it is composed.
[[nodiscard]] Recording record(std::uint32_t seed) {
    RunnerOptions options;
    options.seed = seed;
    options.bot = true;
    options.fuzzCount = 5000;
    HeadlessGame game(seed);
    Recording recording;
    recording.frames.push_back(frameHash());
    playRun(game, options, {}, [&recording] {
        recording.frames.push_back(frameHash());
        return true;
    });
    recording.messages = game.messages();
    recording.summary = game.summaryJson();
    return recording;
}

// The same seed and keys give the same game, frame by frame and message by
// message, however many games the process played before.
TEST(DeterminismTest, TheSameSeedAndKeysGiveTheSameFramesAndMessages) {
    // Two long games: the bot reaches the last levels through 5000 random keys.
    for (const std::uint32_t seed : {15U, 83U}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Recording first = record(seed);
        const Recording second = record(seed);
        ASSERT_EQ(first.frames.size(), second.frames.size());
        for (size_t i = 0; i < first.frames.size(); ++i) {
            ASSERT_EQ(first.frames[i], second.frames[i]) << "frame " << i;
        }
        EXPECT_EQ(first.messages, second.messages);
        EXPECT_EQ(first.summary, second.summary);
    }
}

} // namespace
