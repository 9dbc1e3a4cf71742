#pragma once
// The monsters' shortest paths over the eight directions.

#include <deque>
#include <vector>

#include "state/square.h"

class Creature;
class Dungeon;

// Best-first search from the goals back to (startX, startY); appends the
// directions to walk to path. Goals off the map are skipped.
bool findPath(const Creature& searcher, const Dungeon& map, int startX, int startY,
              const std::vector<Square>& goals, std::deque<int>& path);
