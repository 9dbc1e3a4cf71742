#pragma once
// The composed console as text, JSON or a hash: what the headless runner
// prints and the web page reads.

#include <cstdint>
#include <string>

// Every console row as a line of text ending in a newline; bytes outside
// 32 to 126 are written as '?'.
[[nodiscard]] std::string frameText();

// One JSON object: "rows", the lines of frameText, and "cells", one array per
// row of [glyph byte, fgR, fgG, fgB, bgR, bgG, bgB] per column.
[[nodiscard]] std::string frameJson();

// A 64-bit FNV-1a hash of every cell's glyph and colours: equal frames give
// equal hashes on every machine.
[[nodiscard]] std::uint64_t frameHash();

// The hash as 16 lower-case hexadecimal digits.
[[nodiscard]] std::string hashText(std::uint64_t hash);
