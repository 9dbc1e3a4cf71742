#pragma once
// What the player sees now and what he remembers. It only marks cells; what
// a sighting means (first descriptions, the stairs hint) is the game's.

#include <vector>

#include "state/square.h"

class Creature;
class Dungeon;

// Recomputes the viewer's view on the map he stands on; nothing without one.
// Returns the cells put in view along a line of sight that hold a creature or
// the staircase, in the order they were reached.
std::vector<Square> updateFieldOfView(const Creature* viewer);
void markVisible(Dungeon& map, int x, int y, std::vector<Square>& seen);
[[nodiscard]] bool canSee(const Dungeon& map, int x0, int y0, int x1, int y1);
[[nodiscard]] bool clearSightLine(const Dungeon& map, int a, int b, int c, int d);
using PointTest = bool (*)(const Dungeon& map, int x, int y);
// Bresenham from (x0, y0) to (x1, y1), both ends tested; false at the first
// point the test rejects.
[[nodiscard]] bool traceLine(const Dungeon& map, int x0, int y0, int x1, int y1, PointTest test);
[[nodiscard]] bool isClearAndInView(const Dungeon& map, int x, int y);
