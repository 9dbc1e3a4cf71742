#include <gtest/gtest.h>

#include "peer_set.h"

namespace {

// The field of view and the path finder are made faster without changing a
// single answer: every view (each cell's state and the messages its hooks
// queue) and every path over the benchmark's whole set of levels.
TEST(PeerSet, GameAnswersAsItAlwaysHasOnTheWholeSet) {
    const PeerHashes hashes = hashWholePeerSet();
    EXPECT_EQ(hashes.views, PEER_VIEWS_HASH) << std::hex << hashes.views;
    EXPECT_EQ(hashes.paths, PEER_PATHS_HASH) << std::hex << hashes.paths;
}

} // namespace
