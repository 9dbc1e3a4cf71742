/*
 * Keeps the turn count and level after each number of keys in two parallel vectors that note fills
 * together; position 0 is before any key, so n keys make n+1 notes. Lookups by position clamp it
 * to keyCount() and find moves by comparing neighbouring notes.
 */
#include "core/replay_timeline.h"

#include <algorithm>

void ReplayTimeline::note(long turns, int level) {
    turns_.push_back(turns);
    levels_.push_back(level);
}

void ReplayTimeline::reserve(std::size_t keys) {
    turns_.reserve(keys + 1);
    levels_.reserve(keys + 1);
}

std::size_t ReplayTimeline::keyCount() const {
    // One note or none both mean zero keys.
    return turns_.empty() ? 0 : turns_.size() - 1;
}

long ReplayTimeline::turnAt(std::size_t position) const {
    return turns_.empty() ? 0 : turns_[std::min(position, keyCount())];
}

int ReplayTimeline::levelAt(std::size_t position) const {
    return levels_.empty() ? 0 : levels_[std::min(position, keyCount())];
}

bool ReplayTimeline::turnMovesAt(std::size_t position) const {
    // Unchecked index; every caller keeps position at most keyCount().
    return position > 0 && turns_[position] != turns_[position - 1];
}

bool ReplayTimeline::levelMovesAt(std::size_t position) const {
    return position > 0 && levels_[position] != levels_[position - 1];
}

std::size_t ReplayTimeline::nextTurnStart(std::size_t position) const {
    // With turns 0,0,1,1,2 (keyCount 4), from 0 the search starts at 1, passes it since the count
    // is unchanged, and stops at 2; from 3 it stops at the end, 4.
    std::size_t next = std::min(position, keyCount()) + 1;
    while (next < keyCount() && !turnMovesAt(next)) {
        ++next;
    }
    return std::min(next, keyCount());
}

std::size_t ReplayTimeline::previousTurnStart(std::size_t position) const {
    std::size_t previous = std::min(position, keyCount());
    // With the same turns, from 4 it tries 3 and stops at 2; from 2 it passes 1 and stops at 0.
    while (previous > 0 && !turnMovesAt(--previous)) {
    }
    return previous;
}

std::size_t ReplayTimeline::nextLevelArrival(std::size_t position) const {
    std::size_t next = std::min(position, keyCount()) + 1;
    while (next < keyCount() && !levelMovesAt(next)) {
        ++next;
    }
    return std::min(next, keyCount());
}

std::size_t ReplayTimeline::previousLevelArrival(std::size_t position) const {
    std::size_t previous = std::min(position, keyCount());
    while (previous > 0 && !levelMovesAt(--previous)) {
    }
    return previous;
}

std::size_t ReplayTimeline::startOfTurn(long turn) const {
    // A linear scan from position 0: in that example turn 1 starts at 2, and turn 3 gives the end,
    // 4.
    const auto reached =
        std::find_if(turns_.begin(), turns_.end(), [turn](long turns) { return turns >= turn; });
    return reached == turns_.end() ? keyCount()
                                   : static_cast<std::size_t>(reached - turns_.begin());
}

std::vector<std::size_t> ReplayTimeline::levelArrivals() const {
    std::vector<std::size_t> arrivals;
    for (std::size_t position = 1; position <= keyCount(); ++position) {
        if (levelMovesAt(position)) {
            arrivals.push_back(position);
        }
    }
    return arrivals;
}
