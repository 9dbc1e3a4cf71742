#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "peer_set.h"

namespace {

[[nodiscard]] std::string hexText(std::uint64_t value) {
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

// Writes today's hashes over those in bench/peer_set.h (tools/renew-goldens).
void renewHashes(const PeerHashes& hashes) {
    const char* source = std::getenv("MARROWDEEP_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "run through ctest, which names the source folder";
    const std::string path = std::string(source) + "/bench/peer_set.h";
    std::ifstream in(path, std::ios::binary);
    std::string header((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(header.empty()) << "no " << path;
    for (const auto& [name, value] :
         {std::pair{"PEER_VIEWS_HASH", hashes.views}, std::pair{"PEER_PATHS_HASH", hashes.paths}}) {
        const std::regex line(std::string(name) + " = 0x[0-9a-f]+;");
        ASSERT_TRUE(std::regex_search(header, line)) << name << " not found in " << path;
        header = std::regex_replace(header, line, std::string(name) + " = " + hexText(value) + ";");
    }
    in.close();
    std::ofstream(path, std::ios::binary) << header;
}

// The field of view and the path finder are made faster without changing a
// single answer: every view (each cell's state and the messages its hooks
// queue) and every path over the benchmark's whole set of levels.
TEST(PeerSet, GameAnswersAsItAlwaysHasOnTheWholeSet) {
    const PeerHashes hashes = hashWholePeerSet();
    if (std::getenv("MARROWDEEP_UPDATE_GOLDEN") != nullptr) {
        renewHashes(hashes);
        GTEST_SKIP() << "rewrote the hashes in bench/peer_set.h";
    }
    EXPECT_EQ(hashes.views, PEER_VIEWS_HASH) << std::hex << hashes.views;
    EXPECT_EQ(hashes.paths, PEER_PATHS_HASH) << std::hex << hashes.paths;
}

} // namespace
