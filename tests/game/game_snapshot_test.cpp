// A snapshot is the whole state of a game: restored, and given the same keys,
// the game shows the same frames and says the same things as it did the
// first time, at every kind of moment of the corpus games
// (support/snapshot_moments.h), and the world check finds the snapshot as
// sound as the live game.

#include "game/game_snapshot.h"

#include <gtest/gtest.h>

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

TEST(GameSnapshot, RestoredGamesShowTheSameFramesAndMessagesAtEveryKindOfMoment) {
    snapshot_moments::checkRestoredAtEveryKindOfMoment<GameSnapshot>();
}

// The viewer may go back to a snapshot from a game it has left: restored into
// another game, it is the first game again.
TEST(GameSnapshot, RestoredIntoAnotherGameItIsTheFirstGame) {
    RunnerOptions options;
    options.seed = 4;
    options.bot = true;
    std::unique_ptr<GameSnapshot> snapshot;
    std::vector<KeyEvent> keys;
    std::vector<std::string> frames;
    {
        HeadlessGame first(options.seed);
        long pressed = 0;
        playRun(first, options, {}, [&] {
            if (++pressed == 200) {
                snapshot = std::make_unique<GameSnapshot>(first.game());
            } else if (pressed > 200) {
                keys.push_back(first.lastKey());
                frames.push_back(hashText(frameHash()));
            }
            return pressed < 260;
        });
    }
    ASSERT_NE(snapshot, nullptr);
    HeadlessGame second(9);
    snapshot->restore(second.game());
    for (size_t index = 0; index < keys.size(); ++index) {
        second.press(keys[index]);
        ASSERT_EQ(hashText(frameHash()), frames[index]) << "key " << index + 1;
    }
    EXPECT_EQ(checkInvariants(second.dungeon()), std::vector<std::string>{});
}

} // namespace
