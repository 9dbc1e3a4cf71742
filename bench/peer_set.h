#pragma once
// The levels the game's field of view and path finder are measured on beside
// another library's: every theme, fifty seeds each, with the viewpoints and
// searches of each level. Hashes of everything the game answers on the whole
// set are kept here, so that a faster version is known to answer the same.

#include <cstdint>
#include <memory>
#include <vector>

#include "state/dungeon.h"
#include "state/square.h"

inline constexpr int PEER_SEEDS = 50;
inline constexpr int PEER_VIEWPOINTS = 100;
inline constexpr int PEER_REACHABLE_PAIRS = 20;
inline constexpr int PEER_POCKETS = 5;

// What today's field of view and path finder answer on the whole set; a
// change of either is a change of what the game shows or how monsters walk.
inline constexpr std::uint64_t PEER_VIEWS_HASH = 0x8b7d5966fec59c94;
inline constexpr std::uint64_t PEER_PATHS_HASH = 0x2257deffedae2f59;

struct PeerSearch {
    Square start;
    Square goal;
};

struct PeerLevel {
    int theme = 0;
    unsigned seed = 0;
    std::unique_ptr<Dungeon> dungeon;
    Creature* player = nullptr;
    // Free floor spread over the level in reading order.
    std::vector<Square> viewpoints;
    // Between the two ends of the level's longest path.
    PeerSearch longest;
    std::vector<PeerSearch> reachable;
    // From a square of rock opened into a pocket of its own towards the
    // player's region, which the search floods before giving up.
    std::vector<PeerSearch> unreachable;
};

// Seeds the game's generator with seed and builds one level of the theme,
// pockets opened; the searches' own choices use a generator of their own.
[[nodiscard]] PeerLevel buildPeerLevel(int theme, unsigned seed);

// The view after each viewpoint in turn (every cell's state) and the
// messages its hooks queued, which are dropped afterwards. Moves the player.
[[nodiscard]] std::uint64_t hashPeerViews(PeerLevel& level);
// Every search's answer and path.
[[nodiscard]] std::uint64_t hashPeerPaths(const PeerLevel& level);

struct PeerHashes {
    std::uint64_t views = 0;
    std::uint64_t paths = 0;
};
// Over every level of the set, built one at a time.
[[nodiscard]] PeerHashes hashWholePeerSet();

// Folds the bytes of value into hash (FNV-1a).
void mixHash(std::uint64_t& hash, std::uint64_t value);
inline constexpr std::uint64_t HASH_START = 14695981039346656037ull;
