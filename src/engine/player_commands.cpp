/*
 * Both key tables are value-initialised to zeros, and directionForKey always answers false without
 * touching dx or dy.
 */
#include "engine/player_commands.h"

const std::array<MovementKey, 29> MOVEMENT_KEYS{};
const std::array<int, 18> IGNORED_KEYS{};

bool directionForKey(const KeyEvent&, int&, int&) { return false; }
