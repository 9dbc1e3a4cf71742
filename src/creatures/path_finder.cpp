/*
 * findPath always answers false and leaves the output deque untouched.
 */
#include "creatures/monster_controller.h"

bool findPath(const Creature&, const Dungeon&, int, int, const std::vector<Square>&,
              std::deque<int>&) {
    return false;
}
