/*
 * Binds a controller to its creature with the kind's behaviour and warning. provoke does nothing.
 */
#include "creatures/monster_controller.h"

#include "creatures/creature.h"

void MonsterController::initialise(Creature* creature, int kindBehaviour, int kindWarning) {
    owner = creature;
    behaviour = kindBehaviour;
    warning = kindWarning;
    // Home is copied from the creature's current position, so call this after it is placed.
    homeX = creature->x;
    homeY = creature->y;
    hasTarget = false;
    warned = false;
}
void MonsterController::provoke(Creature*) {}
