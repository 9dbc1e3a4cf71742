#pragma once

#include <string>

// Decimal text of n, as a string stream writes an int: "-5", "0", "42".
[[nodiscard]] std::string intToText(int n);
