/*
 * Creature::attack and the damage and poison task runs, all with empty bodies.
 */
#include "creatures/combat.h"

#include "creatures/creature.h"

void Creature::attack(Creature&) {}
void DamageTask::run(const KeyEvent*) {}
void PoisonTask::run(const KeyEvent*) {}
