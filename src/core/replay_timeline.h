#pragma once
// Where a recording stands after each of its keys: the turns begun and the
// level reached, from the first frame (after no key) to the last. The
// viewer's moves by turn and by level, and the marks on the page's timeline,
// are read from it.

#include <cstddef>
#include <vector>

class ReplayTimeline {
public:
    // Where the game stands after the next key (the first call: after none).
    void note(long turns, int level);
    // Room for the notes of a recording of keys keys, so that a long one's
    // timeline holds no more than it needs.
    void reserve(std::size_t keys);

    // Keys of the recording: the positions run from 0 to keyCount().
    [[nodiscard]] std::size_t keyCount() const;
    [[nodiscard]] long turnAt(std::size_t position) const;
    [[nodiscard]] int levelAt(std::size_t position) const;

    // The start of the next or the previous turn from position: the first
    // key at which the turn count moves. Past either end, that end.
    [[nodiscard]] std::size_t nextTurnStart(std::size_t position) const;
    [[nodiscard]] std::size_t previousTurnStart(std::size_t position) const;
    // The arrival on the next or the previous level: the first key at which
    // the level changes. Past either end, that end.
    [[nodiscard]] std::size_t nextLevelArrival(std::size_t position) const;
    [[nodiscard]] std::size_t previousLevelArrival(std::size_t position) const;
    // Where turn begins: the first key at which the turns begun reach it;
    // the end when the recording never does.
    [[nodiscard]] std::size_t startOfTurn(long turn) const;
    // Every arrival on a new level, in order.
    [[nodiscard]] std::vector<std::size_t> levelArrivals() const;

private:
    [[nodiscard]] bool turnMovesAt(std::size_t position) const;
    [[nodiscard]] bool levelMovesAt(std::size_t position) const;

    std::vector<long> turns_;
    std::vector<int> levels_;
};
