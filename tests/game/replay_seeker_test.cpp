// A viewer that goes back as easily as forwards must land, every time, on
// the very frame the game showed after that key (the one the headless
// runner prints for the recording cut there), colours and message line
// included, whichever way it came: forwards, backwards, by turn, by level,
// by a typed turn, from either end.

#include "game/replay_seeker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/frame_output.h"
#include "game/game_end.h"
#include "headless_game.h"
#include "play_run.h"
#include "runner_options.h"

namespace {

struct Played {
    std::vector<KeyEvent> keys;
    // After the first update, then after each key: the frame, its hash, the
    // turns begun and the level.
    std::vector<std::string> frames;
    std::vector<std::uint64_t> hashes;
    std::vector<long> turns;
    std::vector<int> levels;
};

[[nodiscard]] Played play(const RunnerOptions& options) {
    HeadlessGame game(options.seed);
    Played played;
    const auto note = [&game, &played] {
        played.frames.push_back(frameText());
        played.hashes.push_back(frameHash());
        played.turns.push_back(game.turnsStarted());
        played.levels.push_back(game.level());
    };
    note();
    playRun(game, options, {}, [&] {
        played.keys.push_back(game.lastKey());
        note();
        return true;
    });
    return played;
}

// Takes the seeker about the game as a viewer's keys would, checking the
// frame at each stop with check(position).
void route(ReplaySeeker& seeker, const std::function<void(std::size_t)>& check) {
    const ReplayTimeline& timeline = seeker.timeline();
    const std::size_t count = timeline.keyCount();
    const auto go = [&seeker, &check](std::size_t keys) {
        seeker.seek(keys);
        check(seeker.position());
    };
    go(LAST_FRAME);
    go(count - 1);
    for (int i = 0; i < 3; ++i) {
        go(timeline.previousTurnStart(seeker.position()));
    }
    for (int i = 0; i < 3; ++i) {
        go(timeline.previousLevelArrival(seeker.position()));
    }
    go(0);
    go(1);
    for (int i = 0; i < 3; ++i) {
        go(timeline.nextLevelArrival(seeker.position()));
        go(seeker.position() - 1);
        go(seeker.position() + 1);
        go(timeline.nextTurnStart(seeker.position()));
    }
    for (const long turn : {1L, timeline.turnAt(count) / 2, timeline.turnAt(count)}) {
        go(timeline.startOfTurn(turn));
    }
    // Jumps about, as a slider dragged to and fro.
    std::uint32_t state = 12345;
    for (int i = 0; i < 8; ++i) {
        state = state * 1103515245U + 12345U;
        go((state >> 8) % (count + 1));
    }
}

TEST(ReplaySeekerTest, EverySeekLandsOnTheFrameTheGameShowedThere) {
    struct Case {
        const char* name;
        std::uint32_t seed;
        bool bot;
        long fuzz;
    };
    // Corpus games: random keys to a death (choosers, prompts, text pages),
    // a long one, and the bot's win down five levels to THE END.
    const Case cases[] = {
        {"fuzz 1", 1, false, 5000}, {"fuzz 8", 8, false, 5000}, {"bot 5", 5, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerOptions options;
        options.seed = c.seed;
        options.bot = c.bot;
        options.fuzzCount = c.fuzz;
        const Played played = play(options);
        const std::size_t count = played.keys.size();

        allocateConsole(CONSOLE_COLUMNS, CONSOLE_ROWS);
        {
            ReplaySeeker seeker(c.seed, played.keys);
            seeker.open();
            ASSERT_EQ(seeker.position(), count);
            EXPECT_EQ(frameText(), played.frames[count]);
            const ReplayTimeline& timeline = seeker.timeline();
            ASSERT_EQ(timeline.keyCount(), count);
            for (std::size_t at = 0; at <= count; ++at) {
                ASSERT_EQ(timeline.turnAt(at), played.turns[at]) << "after " << at << " keys";
                ASSERT_EQ(timeline.levelAt(at), played.levels[at]) << "after " << at << " keys";
            }
            std::size_t from = count;
            route(seeker, [&](std::size_t at) {
                EXPECT_EQ(frameText(), played.frames[at])
                    << "after " << at << " keys of " << count << ", from " << from;
                EXPECT_EQ(hashText(frameHash()), hashText(played.hashes[at]))
                    << "colours after " << at << " keys of " << count << ", from " << from;
                from = at;
            });
        }
        releaseConsole();
    }
}

TEST(ReplaySeekerTest, AnEmptyRecordingShowsTheFirstFrame) {
    RunnerOptions options;
    options.seed = 4;
    const Played played = play(options);
    allocateConsole(CONSOLE_COLUMNS, CONSOLE_ROWS);
    {
        ReplaySeeker seeker(4, {});
        seeker.open();
        EXPECT_EQ(seeker.position(), 0U);
        EXPECT_EQ(frameText(), played.frames[0]);
        seeker.seek(LAST_FRAME);
        EXPECT_EQ(frameText(), played.frames[0]);
    }
    releaseConsole();
}

} // namespace
