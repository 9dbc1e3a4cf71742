#pragma once
// Rows of the console as tests expect them.

#include <string>

// text as consoleRowText gives back a row that starts with it: padded with
// spaces to the console's full width.
[[nodiscard]] std::string paddedRow(const std::string& text);
