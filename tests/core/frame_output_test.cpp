/*
 * Tests the two dumps of the console grid. frameText gives every row as plain text ending in a
 * newline. frameJson gives the escaped row strings, then one array per cell holding its raw byte
 * and six colour channels.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/console.h"
#include "core/frame_output.h"

namespace {

class FrameOutputTest : public ::testing::Test {
protected:
    void SetUp() override { allocateConsole(CONSOLE_COLUMNS, CONSOLE_ROWS); }
};

TEST_F(FrameOutputTest, TextIsEveryRowWithUnprintableBytesAsQuestionMarks) {
    putText(0, 0, "hp:", DEFAULT_COLOURS);
    putGlyph(3, 0, '\x01', DEFAULT_COLOURS);
    putGlyph(4, 0, static_cast<char>(200), DEFAULT_COLOURS);
    putGlyph(55, 39, '~', DEFAULT_COLOURS);

    const std::string text = frameText();
    const std::string blank(CONSOLE_COLUMNS, ' ');
    std::string expected = "hp:??" + std::string(CONSOLE_COLUMNS - 5, ' ') + "\n";
    for (int row = 1; row < CONSOLE_ROWS - 1; ++row) {
        expected += blank + "\n";
    }
    expected += std::string(CONSOLE_COLUMNS - 1, ' ') + "~\n";
    EXPECT_EQ(text, expected);
}

TEST_F(FrameOutputTest, JsonEscapesRowsAndListsCellsWithRawBytesAndColours) {
    // Background green and blue are stored the other way round; the output
    // keeps the channels in their natural order.
    putGlyph(0, 0, '"', ColourPair(1, 2, 3, 4, 5, 6));
    putGlyph(1, 0, '\\', DEFAULT_COLOURS);
    putGlyph(2, 0, static_cast<char>(200), DEFAULT_COLOURS);

    const std::string json = frameJson();
    // In the row string the quote and backslash are JSON-escaped and byte 200 shows as '?'. The
    // cells list keeps 34, 92 and 200 as raw numbers, with the channels 1 to 6 in constructor
    // order.
    EXPECT_EQ(json.rfind("{\"rows\":[\n\"\\\"\\\\?   ", 0), 0U) << json.substr(0, 40);
    EXPECT_NE(json.find("\"cells\":[\n[[34,1,2,3,4,5,6],[92,255,255,255,0,0,0],"
                        "[200,255,255,255,0,0,0],[32,"),
              std::string::npos);
    EXPECT_EQ(json.substr(json.size() - 3), "]}\n");
}

} // namespace
