/*
 * recompute does nothing, weightLimit is a fixed 16, and declineText is empty.
 */
#include "creatures/creature.h"

void Creature::recompute() {}
int Creature::weightLimit() const { return 16; }
std::string declineText(const Creature&) { return {}; }
