#pragma once
// The one word-wrapper of the game: messages, the history page and anything
// else that lays sentences out over the console go through wrapText.

#include <string>

#include "core/console.h"

// Messages and the title bars of the text pages.
inline constexpr ColourPair MESSAGE_COLOURS{255, 255, 192, 64, 64, 128};
// The word "SPACE" of the prompt and key names on the text pages.
inline constexpr ColourPair PROMPT_COLOURS{255, 255, 192, 128, 128, 255};

// The unit wrapText lays out: one character and the colours it is drawn in.
struct StyledChar {
    char character = ' ';
    ColourPair colours = DEFAULT_COLOURS;
};

// Lays text out in lines of exactly width cells (blank-padded in colour),
// breaking at runs of spaces and cutting words longer than a line; a newline
// ends a line. withPrompt appends " SPACE", the word in PROMPT_COLOURS. When
// draw is set the lines are written from column 0 of startRow downwards.
// Answers the number of rows the layout takes, at least 1.
int wrapText(const std::string& text, const ColourPair& colour, int width, bool withPrompt,
             int startRow, bool draw);
// Rows text takes laid out over the console's whole width, without a prompt.
[[nodiscard]] int rowsOf(const std::string& text);
