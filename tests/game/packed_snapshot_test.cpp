// A packed snapshot is the whole state of a game as a GameSnapshot is
// (support/snapshot_moments.h), and what it keeps is its own: the games it
// is restored into, and the other packed snapshots alive beside it, change
// nothing of it.

#include "game/packed_snapshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/frame_output.h"
#include "game/invariants.h"
#include "headless_game.h"
#include "play_run.h"
#include "runner_options.h"
#include "support/snapshot_moments.h"

namespace {

TEST(PackedSnapshot, RestoredGamesShowTheSameFramesAndMessagesAtEveryKindOfMoment) {
    snapshot_moments::checkRestoredAtEveryKindOfMoment<PackedSnapshot>();
}

// A snapshot of a game, and the frames of the keys played after it.
struct Taken {
    std::unique_ptr<PackedSnapshot> snapshot;
    std::vector<KeyEvent> keys;
    std::vector<std::string> frames;
};

[[nodiscard]] Taken takeAfter(const RunnerOptions& options, long at, long keys) {
    Taken taken;
    HeadlessGame game(options.seed);
    long pressed = 0;
    playRun(game, options, {}, [&] {
        if (++pressed == at) {
            taken.snapshot = std::make_unique<PackedSnapshot>(game.game());
        } else if (pressed > at) {
            taken.keys.push_back(game.lastKey());
            taken.frames.push_back(hashText(frameHash()));
        }
        return pressed < at + keys;
    });
    return taken;
}

void expectSameStretch(HeadlessGame& game, const Taken& taken, const char* when) {
    taken.snapshot->restore(game.game());
    for (std::size_t index = 0; index < taken.keys.size(); ++index) {
        game.press(taken.keys[index]);
        ASSERT_EQ(hashText(frameHash()), taken.frames[index]) << when << ", key " << index + 1;
    }
    EXPECT_EQ(checkInvariants(game.dungeon()), std::vector<std::string>{}) << when;
}

// The viewer keeps many, restores each into the game it shows again and
// again, and plays on from it: monsters fight and die, items are picked up
// and dropped, levels are left.
TEST(PackedSnapshot, RestoredAgainAfterOtherGamesAndSnapshotsItIsTheSameGame) {
    RunnerOptions bot;
    bot.seed = 4;
    bot.bot = true;
    RunnerOptions fuzz;
    fuzz.seed = 8;
    fuzz.fuzzCount = 5000;
    const Taken first = takeAfter(bot, 200, 300);
    const Taken second = takeAfter(fuzz, 1000, 300);
    ASSERT_NE(first.snapshot, nullptr);
    ASSERT_NE(second.snapshot, nullptr);

    HeadlessGame game(9);
    expectSameStretch(game, first, "first, once");
    expectSameStretch(game, second, "second, once");
    expectSameStretch(game, first, "first, again");
    expectSameStretch(game, second, "second, again");
}

} // namespace
