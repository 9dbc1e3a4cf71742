#include "game/turn_tasks.h"

#include <algorithm>

#include "core/message_log.h"
#include "game/end_banner.h"
#include "level/level_generator.h"
#include "rules/monster_behaviour.h"
#include "rules/upkeep.h"
#include "state/creature.h"
#include "state/dungeon.h"

void MonsterTurnsTask::run(const KeyEvent*) {
    const auto next =
        std::find_if(creatures->begin(), creatures->end(),
                     [](const OwnedCreature& creature) { return !creature->hasActed; });
    if (next == creatures->end()) {
        return;
    }
    Creature* const actor = next->get();
    // Under the actor's own consequences: its upkeep, the sweep, the next one.
    pushTask(MonsterTurnsTask(creatures));
    pushTask(SweepDeadTask(creatures));
    pushTask(CreatureUpkeepTask(actor));
    monsterTurn(*actor);
}

void SweepDeadTask::run(const KeyEvent*) {
    // Destroying one takes it out of the registry, so pick them first.
    std::vector<Creature*> dead;
    for (const OwnedCreature& creature : *creatures) {
        if (creature->hitPoints <= 0) {
            dead.push_back(creature.get());
        }
    }
    for (Creature* creature : dead) {
        // Out of memory, the creature stays whole for the fatal error path.
        creature->makeRoomToDrop();
        creature->world->destroyCreature(creature);
    }
}

void CreatureUpkeepTask::run(const KeyEvent*) {
    recompute(*creature);
    creature->hasActed = true;
}

void NewLevelTask::run(const KeyEvent*) {
    generateLevel(*dungeon, theme, dungeon->player);
    pushTask(ArrivalMessageTask(dungeon));
}

void ArrivalMessageTask::run(const KeyEvent*) {
    postMessage(arrivalMessageText(*dungeon));
}

TheEndTask::TheEndTask(Dungeon* dungeon) : dungeon(dungeon) {
    waitsForInput = true;
}

void TheEndTask::run(const KeyEvent*) {
    // The game is over: every key leaves the last frame as it is.
    pushTask(*this);
}

void TheEndTask::draw() const {
    drawEndBanner("THE END", THE_END_COLOURS);
}
