#pragma once
// A whole-world consistency check, run between updates by the headless runner
// and the reliability tests. Every violation comes back as a readable line.

#include <string>
#include <vector>

class Dungeon;

[[nodiscard]] std::vector<std::string> checkInvariants(const Dungeon& dungeon);
