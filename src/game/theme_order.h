#pragma once
// Which level theme each depth of a game uses: the first and the last are
// fixed, the middle three come in a random order drawn when the game starts.

#include <array>

#include "state/dungeon.h"

using ThemeOrder = std::array<int, LEVEL_COUNT>;

// Theme 0 first, the last theme last, the middle ones each kept as the k-th
// untaken theme with chance 1/k: randomBelow 1, 2, 3, then 1, 2, then 1.
[[nodiscard]] ThemeOrder drawThemeOrder();
