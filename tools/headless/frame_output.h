#pragma once
// The composed console as the runner prints it.

#include <string>

// Every console row as a line of text ending in a newline; bytes outside
// 32 to 126 are written as '?'.
[[nodiscard]] std::string frameText();

// One JSON object: "rows", the lines of frameText, and "cells", one array per
// row of [glyph byte, fgR, fgG, fgB, bgR, bgG, bgB] per column.
[[nodiscard]] std::string frameJson();
