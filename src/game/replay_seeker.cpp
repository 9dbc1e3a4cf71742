#include "game/replay_seeker.h"

#include <algorithm>
#include <utility>

#include "core/catching_up.h"
#include "core/console.h"
#include "core/random.h"
#include "game/game.h"
#include "game/game_end.h"
#include "game/packed_snapshot.h"
#include "game/process_records.h"

ReplaySeeker::ReplaySeeker(std::uint32_t seed, std::vector<KeyEvent> keys)
    : seed_(seed), keys_(std::move(keys)) {}

ReplaySeeker::~ReplaySeeker() {
    game_.reset();
    // What is left on the task stack points into the game just gone.
    resetProcessRecords();
}

void ReplaySeeker::open() {
    game_.reset();
    kept_.clear();
    (void)restoreAtOrBefore(0);
    keep();
    timeline_ = {};
    timeline_.reserve(keys_.size());
    timeline_.note(game_->turnsStarted(), levelReached(*game_));
    {
        const SkippedFrames skipped;
        for (std::size_t index = 0; index + 1 < keys_.size(); ++index) {
            press(index);
            keep();
            timeline_.note(game_->turnsStarted(), levelReached(*game_));
        }
    }
    if (keys_.empty()) {
        game_->update(false, &key_);
        return;
    }
    press(keys_.size() - 1);
    timeline_.note(game_->turnsStarted(), levelReached(*game_));
}

void ReplaySeeker::seek(std::size_t keys) {
    const std::size_t target = std::min(keys, keys_.size());
    if (target == position_) {
        return;
    }
    if (target == position_ + 1) {
        press(position_);
        return;
    }
    if (target == 0) {
        (void)restoreAtOrBefore(0);
        game_->update(false, &key_);
        return;
    }
    // At least the last key is played with its frame, which is composed as
    // the game composed it (a banner included), on a blank console as a
    // game resumed composes it.
    const std::size_t from = restoreAtOrBefore(target - 1);
    {
        const SkippedFrames skipped;
        for (std::size_t index = from; index + 1 < target; ++index) {
            press(index);
        }
    }
    clearConsole();
    press(target - 1);
}

std::size_t ReplaySeeker::restoreAtOrBefore(std::size_t keys) {
    const auto after =
        std::upper_bound(kept_.begin(), kept_.end(), keys,
                         [](std::size_t wanted, const Kept& kept) { return wanted < kept.keys; });
    const bool kept = game_ && after != kept_.begin();
    // Going on from where the game stands is quicker when it stands past
    // the nearest snapshot.
    if (game_ && position_ <= keys && (!kept || std::prev(after)->keys <= position_)) {
        return position_;
    }
    if (kept) {
        const Kept& nearest = *std::prev(after);
        nearest.snapshot->restore(*game_);
        position_ = nearest.keys;
        return position_;
    }
    // Nothing kept yet: a new game from the seed.
    game_.reset();
    // The records start afresh; the console keeps its size (the window's).
    const int columns = consoleColumns();
    const int rows = consoleRows();
    resetProcessRecords();
    allocateConsole(columns, rows);
    seedRandom(seed_);
    key_ = {};
    position_ = 0;
    game_ = std::make_unique<Game>();
    const SkippedFrames skipped;
    game_->update(false, &key_);
    return 0;
}

void ReplaySeeker::keep() {
    if (position_ % KEYS_BETWEEN_SNAPSHOTS == 0 &&
        (kept_.empty() || kept_.back().keys < position_)) {
        kept_.push_back({position_, std::make_unique<PackedSnapshot>(*game_)});
    }
}

void ReplaySeeker::press(std::size_t index) {
    key_ = keys_[index];
    game_->update(true, &key_);
    position_ = index + 1;
}
