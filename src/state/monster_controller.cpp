/*
 * Sets up a creature's behaviour state and lets it react to blows. initialise fixes home and
 * clears the target and warning flags; provoke picks a square to strike at and switches the mode.
 */
#include "state/monster_controller.h"

#include "core/directions.h"
#include "core/random.h"
#include "state/creature.h"
#include "state/dungeon.h"

void MonsterController::initialise(Creature* creature, Behaviour kindBehaviour,
                                   GuardianWarning kindWarning) {
    owner = creature;
    behaviour = kindBehaviour;
    warning = kindWarning;
    // Home is the creature's square at this call, so it must already be placed.
    homeX = creature->x;
    homeY = creature->y;
    hasTarget = false;
    warned = false;
}

// Struck by someone it may not see, it lashes out at a random open square
// around itself: one draw per candidate keeps every candidate equally likely.
void MonsterController::provoke(Creature* attacker) {
    if (!attacker->isPlayer()) {
        return;
    }
    // An existing target is kept, and a creature off the map picks none.
    if (!hasTarget && owner->onMap()) {
        int candidates = 0;
        for (int i = 0; i < 8; ++i) {
            const int nx = owner->x + DIRECTION_STEPS[i].dx;
            const int ny = owner->y + DIRECTION_STEPS[i].dy;
            const Cell* cell = owner->world->cellAt(nx, ny);
            if (cell == nullptr || cell->solid ||
                (cell->creature != nullptr && owner->sameSide(*cell->creature))) {
                continue;
            }
            ++candidates;
            // With three open squares, the first is taken, the second replaces it on a 1-in-2 draw
            // and the third on a 1-in-3 draw.
            if (randomBelow(candidates) == 0) {
                targetX = nx;
                targetY = ny;
                hasTarget = true;
            }
        }
    }
    // Even when no open square was found, the mode turns Provoked; Hunting is never replaced.
    if (mode != ControllerMode::Hunting) {
        mode = ControllerMode::Provoked;
    }
}
