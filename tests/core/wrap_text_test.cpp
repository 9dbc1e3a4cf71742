/*
 * Tests the word wrapper, which lays text onto the console from a given row at a given width and
 * returns the number of rows it needs. Each case clears a 56-by-40 console and wraps from row 3.
 * Every row drawn is compared with the expected text padded to the width, and the row just below
 * must stay blank in the default colours. The final argument chooses between drawing and only
 * measuring, and the prompt flag adds a trailing SPACE word.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console.h"
#include "core/run_record.h"
#include "core/wrap_text.h"
#include "support/console_rows.h"

namespace {

class WrapText : public ::testing::Test {
protected:
    void SetUp() override {
        // The run record is reset both before and after each test, so no test starts with, or
        // leaves behind, another test's record.
        runRecord() = RunRecord{};
        allocateConsole(56, 40);
    }
    void TearDown() override { runRecord() = RunRecord{}; }
};

struct WrapCase {
    const char* name;
    std::string text;
    bool withPrompt;
    std::vector<std::string> rows;
};

TEST_F(WrapText, LaysOutLinesOfFiftySixCells) {
    // The 47 x's and " end." fill 52 cells. Adding the two spaces and "Next" would reach 58, past
    // 56, so the break falls in the double space and both spaces are dropped.
    const std::string sentence = std::string(47, 'x') + " end.";
    const std::vector<WrapCase> cases = {
        {"exactly a row", std::string(56, 'a'), false, {std::string(56, 'a')}},
        {"a full row and the prompt", std::string(56, 'a'), true, {std::string(56, 'a'), "SPACE"}},
        {"break at the only space",
         std::string(40, 'a') + " " + std::string(16, 'b'),
         false,
         {std::string(40, 'a'), std::string(16, 'b')}},
        {"overlong word is cut", std::string(60, 'w'), false, {std::string(56, 'w'), "wwww"}},
        {"newline drops the spaces before it", "Hello   \nworld", false, {"Hello", "world"}},
        {"two newlines leave a blank row", "one\n\ntwo", false, {"one", "", "two"}},
        {"double space at the break is dropped",
         sentence + "  Next one.",
         false,
         {sentence, "Next one."}},
        {"prompt fits on the last row",
         std::string(50, 'a'),
         true,
         {std::string(50, 'a') + " SPACE"}},
        {"empty text", "", false, {""}},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearConsole();
        // The arguments after the width are the prompt flag, the first row (3) and true to draw.
        const int rows = wrapText(c.text, MESSAGE_COLOURS, 56, c.withPrompt, 3, true);
        ASSERT_EQ(rows, static_cast<int>(c.rows.size()));
        for (int i = 0; i < rows; ++i) {
            EXPECT_EQ(consoleRowText(3 + i), paddedRow(c.rows[i])) << "row " << i;
        }
        // This checks that nothing spills past the counted rows, either in text or in colour.
        EXPECT_EQ(consoleRowText(3 + rows), std::string(56, ' '));
        EXPECT_EQ(consoleCell(0, 3 + rows).colours, DEFAULT_COLOURS);
    }
}

TEST_F(WrapText, PromptWordAloneTakesThePromptColours) {
    wrapText(std::string(56, 'a'), MESSAGE_COLOURS, 56, true, 0, true);
    for (int column = 0; column < 56; ++column) {
        // A full 56-cell row leaves no room for " SPACE", so the prompt goes alone onto row 1, and
        // only its five cells take the prompt colours.
        const ColourPair expected = column < 5 ? PROMPT_COLOURS : MESSAGE_COLOURS;
        EXPECT_EQ(consoleCell(column, 1).colours, expected) << "column " << column;
    }
    EXPECT_EQ(consoleCell(55, 0).colours, MESSAGE_COLOURS);
}

TEST_F(WrapText, EmptyTextIsOneRowOfBlanksInTheMessageColours) {
    ASSERT_EQ(wrapText("", MESSAGE_COLOURS, 56, false, 0, true), 1);
    for (int column = 0; column < 56; ++column) {
        EXPECT_EQ(consoleCell(column, 0).glyph, ' ');
        EXPECT_EQ(consoleCell(column, 0).colours, MESSAGE_COLOURS) << "column " << column;
    }
}

TEST_F(WrapText, MeasuringDrawsNothing) {
    // Worked: 120 cells wrap as 56, 56 and 8. The prompt then fits on the third row (8 + 6 = 14
    // cells), so the count is 3 even though drawing is off.
    EXPECT_EQ(wrapText(std::string(120, 'z'), MESSAGE_COLOURS, 56, true, 0, false), 3);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(consoleRowText(row), std::string(56, ' '));
        EXPECT_EQ(consoleCell(0, row).colours, DEFAULT_COLOURS);
    }
}

} // namespace
