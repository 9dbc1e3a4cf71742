/*
 * Turns text, plus an optional " SPACE" prompt, into a list of coloured characters and lays that
 * list out in rows of exactly width cells. When asked, it then draws the cells row by row through
 * putGlyph. wrapText makes a single pass over the list and ends a line at a newline, before the
 * latest run of spaces, or in the middle of a word when the line holds no usable space. rowsOf
 * uses the same layout with drawing off, so it only counts rows at the console's full width.
 */
#include "core/wrap_text.h"

#include <vector>

namespace {

std::vector<StyledChar> styledText(const std::string& text, const ColourPair& colour,
                                   bool withPrompt) {
    std::vector<StyledChar> chars;
    // The six extra cells are exactly the length of " SPACE". The prompt's space keeps the text's
    // colour, and only the word itself takes PROMPT_COLOURS.
    chars.reserve(text.size() + 6);
    for (const char c : text) {
        chars.push_back({c, colour});
    }
    if (withPrompt) {
        chars.push_back({' ', colour});
        for (const char c : std::string("SPACE")) {
            chars.push_back({c, PROMPT_COLOURS});
        }
    }
    return chars;
}

} // namespace

int wrapText(const std::string& text, const ColourPair& colour, int width, bool withPrompt,
             int startRow, bool draw) {
    const std::vector<StyledChar> chars = styledText(text, colour, withPrompt);
    const int length = static_cast<int>(chars.size());
    std::vector<StyledChar> laidOut;
    int lines = 0;

    // Every line is exactly width cells, so spaces spilling past the edge vanish.
    const auto endLine = [&](int first, int last) {
        // Copies cells first..last and pads the rest with blanks in the text's colour. A span
        // whose last is below first gives an all-blank row.
        for (int k = 0; k < width; ++k) {
            laidOut.push_back(first + k <= last ? chars[first + k] : StyledChar{' ', colour});
        }
        ++lines;
    };

    int pos = 0;
    int start = 0;
    int runStart = -1; // first space of the latest run of spaces
    // Index of the most recent space. Comparing it with pos - 1 tells whether the run of spaces
    // has reached the current character.
    int lastSpace = -1;
    while (pos < length) {
        const char c = chars[pos].character;
        if (c == '\n') {
            // Spaces just before a newline are dropped by ending at runStart - 1. For "ab  \n",
            // runStart is 2, lastSpace is 3 and pos is 4, so the line holds "ab".
            endLine(start, lastSpace == pos - 1 ? runStart - 1 : pos - 1);
            ++pos;
            start = pos;
        } else if (c == ' ') {
            if (lastSpace != pos - 1) {
                runStart = pos;
            }
            lastSpace = pos;
            ++pos;
        } else if (pos + 1 - start <= width) {
            ++pos;
        } else if (runStart > start) {
            endLine(start, runStart - 1);
            start = pos = lastSpace + 1;
        } else {
            // No usable space, so the word is cut at the edge. With width 3, "abcdef" becomes
            // "abc" and "def".
            endLine(start, pos - 1);
            start = pos;
        }
    }
    // The last line is always emitted. Empty text therefore takes one blank row, and "ab\n" takes
    // two.
    endLine(start, pos - 1);

    if (draw) {
        int column = 0;
        int row = startRow;
        // laidOut holds lines * width cells. The row advances each time width cells have been
        // drawn.
        for (const StyledChar& cell : laidOut) {
            putGlyph(column, row, cell.character, cell.colours);
            if (++column == width) {
                column = 0;
                ++row;
            }
        }
    }
    return lines;
}

int rowsOf(const std::string& text) {
    // Drawing is off, so nothing reaches the console.
    return wrapText(text, DEFAULT_COLOURS, CONSOLE_COLUMNS, false, 0, false);
}
