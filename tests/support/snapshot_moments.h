#pragma once
// What every kind of snapshot of a game must do: restored, and given the
// same keys, the game shows the same frames and says the same things as it
// did the first time, at every kind of moment of the corpus games (a prompt,
// an item list, an effect's animation on screen, the pages, the end). Needs
// the headless runner's library.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/frame_output.h"
#include "core/message_log.h"
#include "core/run_record.h"
#include "game/game.h"
#include "game/invariants.h"
#include "game/player_commands.h"
#include "game/process_records.h"
#include "headless_game.h"
#include "play_run.h"
#include "rules/effect_tasks.h"
#include "rules/item_chooser.h"
#include "rules/item_commands.h"
#include "runner_options.h"
#include "ui/history_page.h"
#include "ui/text_pages.h"

namespace snapshot_moments {

enum class Moment { Title, Command, SpacePrompt, Effect, ItemList, Direction, Page, Over, Count };

inline constexpr std::array<const char*, static_cast<int>(Moment::Count)> MOMENT_NAMES{
    "title page", "command prompt", "SPACE prompt",    "effect on screen",
    "item list",  "direction",      "help or history", "game over"};

[[nodiscard]] inline Moment momentOf(HeadlessGame& game) {
    if (game.over()) {
        return Moment::Over;
    }
    for (const std::unique_ptr<Task>& task : runRecord().tasks.tasks) {
        if (dynamic_cast<const OverlayClearTask*>(task.get()) != nullptr) {
            return Moment::Effect;
        }
    }
    const Task* const top = topTask();
    if (dynamic_cast<const TitleTask*>(top) != nullptr) {
        return Moment::Title;
    }
    if (dynamic_cast<const SpacePromptTask*>(top) != nullptr) {
        return Moment::SpacePrompt;
    }
    if (dynamic_cast<const ItemChooser*>(top) != nullptr) {
        return Moment::ItemList;
    }
    if (dynamic_cast<const ActivateTask*>(top) != nullptr) {
        return Moment::Direction;
    }
    if (dynamic_cast<const HelpTask*>(top) != nullptr ||
        dynamic_cast<const HistoryTask*>(top) != nullptr) {
        return Moment::Page;
    }
    return Moment::Command;
}

// What a stretch of keys showed: a frame after each, and the messages.
struct Stretch {
    std::vector<KeyEvent> keys;
    std::vector<std::string> frames;
    std::vector<std::string> messages;
};

// Every this many keys, and at the first of each kind of moment in a game,
// a snapshot; the next STRETCH keys are played, then again from it.
inline constexpr long EVERY = 60;
inline constexpr size_t STRETCH = 8;

template <class Snapshot> class SnapshotChecker {
public:
    explicit SnapshotChecker(HeadlessGame& game) : game_(game) {}

    // After each key of the run.
    void afterKey() {
        if (snapshot_) {
            stretch_.keys.push_back(game_.lastKey());
            stretch_.frames.push_back(hashText(frameHash()));
            if (stretch_.keys.size() == STRETCH) {
                replayStretch();
            }
            return;
        }
        const Moment moment = momentOf(game_);
        const bool firstOfKind = !seenInGame_[static_cast<int>(moment)];
        if (++keys_ % EVERY == 0 || firstOfKind) {
            take(moment);
        }
    }

    // The run stopped: a stretch cut short by the end is checked as it is.
    void finish() {
        if (snapshot_) {
            replayStretch();
        }
    }

    [[nodiscard]] int restored() const { return restored_; }
    [[nodiscard]] const std::array<int, static_cast<int>(Moment::Count)>& byMoment() const {
        return byMoment_;
    }

private:
    void take(Moment moment) {
        seenInGame_[static_cast<int>(moment)] = true;
        ++byMoment_[static_cast<int>(moment)];
        snapshot_ = std::make_unique<Snapshot>(game_.game());
        if constexpr (requires { checkInvariants(*snapshot_); }) {
            EXPECT_EQ(checkInvariants(*snapshot_), checkInvariants(game_.dungeon()))
                << MOMENT_NAMES[static_cast<int>(moment)];
        }
        frameAtSnapshot_ = hashText(frameHash());
        messagesAtSnapshot_ = game_.messages().size();
        stretch_ = Stretch{};
    }

    void replayStretch() {
        const std::vector<std::string>& heard = game_.messages();
        stretch_.messages.assign(heard.begin() + static_cast<long>(messagesAtSnapshot_),
                                 heard.end());
        const size_t before = heard.size();
        snapshot_->restore(game_.game());
        ++restored_;
        EXPECT_EQ(hashText(frameHash()), frameAtSnapshot_) << "the frame restored";
        EXPECT_EQ(checkInvariants(game_.dungeon()), std::vector<std::string>{});
        for (size_t index = 0; index < stretch_.keys.size(); ++index) {
            game_.press(stretch_.keys[index]);
            ASSERT_EQ(hashText(frameHash()), stretch_.frames[index])
                << "key " << index + 1 << " after the snapshot";
        }
        const std::vector<std::string> again(heard.begin() + static_cast<long>(before),
                                             heard.end());
        EXPECT_EQ(again, stretch_.messages);
        snapshot_.reset();
    }

    HeadlessGame& game_;
    std::unique_ptr<Snapshot> snapshot_;
    Stretch stretch_;
    std::string frameAtSnapshot_;
    size_t messagesAtSnapshot_ = 0;
    long keys_ = 0;
    int restored_ = 0;
    std::array<bool, static_cast<int>(Moment::Count)> seenInGame_{};
    std::array<int, static_cast<int>(Moment::Count)> byMoment_{};
};

struct CorpusGame {
    std::uint32_t seed;
    long fuzzKeys; // 0: the automatic player
};

// Games of the corpus: random keys open every list and prompt and zap the
// wands; the automatic player goes deep and fights.
inline constexpr CorpusGame GAMES[] = {
    // seed  random keys
    {.seed = 1, .fuzzKeys = 5000}, {.seed = 2, .fuzzKeys = 5000}, {.seed = 5, .fuzzKeys = 5000},
    {.seed = 1, .fuzzKeys = 0},    {.seed = 2, .fuzzKeys = 0},
};

// Restored, and given the same keys, the game shows the same frames and says
// the same things as the first time, at every kind of moment of the corpus
// games.
template <class Snapshot> void checkRestoredAtEveryKindOfMoment() {
    int restored = 0;
    std::array<int, static_cast<int>(Moment::Count)> byMoment{};
    for (const CorpusGame& corpus : GAMES) {
        RunnerOptions options;
        options.seed = corpus.seed;
        options.fuzzCount = corpus.fuzzKeys;
        options.bot = corpus.fuzzKeys == 0;
        HeadlessGame game(options.seed);
        SnapshotChecker<Snapshot> checker(game);
        playRun(game, options, {}, [&checker] {
            checker.afterKey();
            return !::testing::Test::HasFatalFailure();
        });
        checker.finish();
        ASSERT_FALSE(::testing::Test::HasFatalFailure())
            << (corpus.fuzzKeys > 0 ? "fuzz " : "bot ") << corpus.seed;
        restored += checker.restored();
        for (size_t moment = 0; moment < byMoment.size(); ++moment) {
            byMoment[moment] += checker.byMoment()[moment];
        }
    }
    std::cout << restored << " snapshots restored:";
    for (size_t moment = 0; moment < byMoment.size(); ++moment) {
        std::cout << ' ' << MOMENT_NAMES[moment] << ' ' << byMoment[moment] << ',';
        EXPECT_GT(byMoment[moment], 0) << "no snapshot at a " << MOMENT_NAMES[moment];
    }
    std::cout << '\n';
    resetProcessRecords();
}

} // namespace snapshot_moments
