// Records packed into planes and runs come back exactly as they were, and
// what repeats packs small: the viewer's snapshots lean on both.

#include "core/packed_planes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Copies the characters' bytes unchanged, which keeps the run cases readable.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(PackedPlanes, RunsComeBackExactly) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> distinct;
    // Seven is odd, so value*7 mod 256 never repeats within 256 steps and adjacent bytes always
    // differ: the whole vector is literals with no runs.
    for (int value = 0; value < 300; ++value) {
        distinct.push_back(static_cast<std::uint8_t>(value * 7));
    }
    // The lengths sit on either side of the run and literal limits the case names give, so each
    // limit's edges are crossed.
    const Case cases[] = {
        {"nothing", {}},
        {"one byte", {42}},
        {"a pair, too short for a run", bytesOf("aab")},
        {"the shortest run", bytesOf("aaa")},
        {"the longest run", std::vector<std::uint8_t>(130, 0)},
        {"one past the longest run", std::vector<std::uint8_t>(131, 0)},
        {"a long run", std::vector<std::uint8_t>(1000, 255)},
        {"literals and runs", bytesOf("abcaaaadeffggghhhhhhhhhhhhij")},
        {"longer than the longest literal", distinct},
        {"a run after a long literal",
         [&distinct] {
             std::vector<std::uint8_t> bytes = distinct;
             bytes.insert(bytes.end(), 5, 9);
             return bytes;
         }()},
    };
    for (const Case& c : cases) {
        // Each case must come back byte for byte, the empty one included.
        EXPECT_EQ(unpackRuns(packRuns(c.bytes)), c.bytes) << c.name;
    }
}

TEST(PackedPlanes, RepeatsPackSmallAndNothingGrowsMuch) {
    // 10000 equal bytes pack to at most 160, and 1280 bytes with no runs grow by at most 10.
    EXPECT_LE(packRuns(std::vector<std::uint8_t>(10000, 0)).size(), 160U);
    std::vector<std::uint8_t> distinct;
    for (int value = 0; value < 1280; ++value) {
        distinct.push_back(static_cast<std::uint8_t>(value * 7));
    }
    EXPECT_LE(packRuns(distinct).size(), distinct.size() + 10);
}

TEST(PackedPlanes, CutShortIsRefused) {
    // The input mixes six literals with a run of six, so that cutting it short lands inside packed
    // data.
    const std::vector<std::uint8_t> packed = packRuns(bytesOf("abcdefaaaaaa"));
    // Cutting by one byte and cutting to three bytes must both throw invalid_argument rather than
    // return partial bytes.
    for (std::size_t length : {packed.size() - 1, std::size_t{3}}) {
        const std::vector<std::uint8_t> cut(packed.begin(),
                                            packed.begin() + static_cast<long>(length));
        EXPECT_THROW((void)unpackRuns(cut), std::invalid_argument) << length << " bytes";
    }
}

// A one-byte enum, so that the planes must carry a scoped enum of their own width.
enum class Shade : std::uint8_t { Dark, Dim, Bright };

struct Record {
    char glyph = ' ';
    int number = 0;
    bool flag = false;
    Shade shade = Shade::Dark;
    bool operator==(const Record&) const = default;
};

// Writer and reader share this one function, so both visit the four fields in the same order. Each
// plane is a lambda that returns a reference to one field of the record at an index, which the
// writer reads from and the reader assigns through.
template <class Records, class Coder> void recordPlanes(Records& records, Coder& coder) {
    coder.plane([&records](std::size_t index) -> auto& { return records[index].glyph; });
    coder.plane([&records](std::size_t index) -> auto& { return records[index].number; });
    coder.plane([&records](std::size_t index) -> auto& { return records[index].flag; });
    coder.plane([&records](std::size_t index) -> auto& { return records[index].shade; });
}

TEST(PackedPlanes, RecordsComeBackExactlyWithEveryValueOfTheirFields) {
    // The values sit at the edges of each field: char 0xff and 0, INT_MAX and INT_MIN, and 255
    // beside 256 across a byte boundary.
    const std::vector<Record> records = {
        {'#', 0, false, Shade::Dark},         {'\xff', -1, true, Shade::Bright},
        {'a', 2147483647, false, Shade::Dim}, {'\0', -2147483647 - 1, true, Shade::Dark},
        {'.', 255, true, Shade::Dim},         {'.', 256, true, Shade::Dim},
    };
    PlaneWriter writer(records.size());
    recordPlanes(records, writer);
    const std::vector<std::uint8_t> packed = writer.packed();

    std::vector<Record> read(records.size());
    PlaneReader reader(packed, read.size());
    recordPlanes(read, reader);
    // After exactly four planes the reader has used up the packed bytes.
    EXPECT_TRUE(reader.finished());
    EXPECT_EQ(read, records);
    // One plane too many reads past the end.
    EXPECT_THROW(reader.plane([&read](std::size_t index) -> auto& { return read[index].number; }),
                 std::invalid_argument);
}

} // namespace
