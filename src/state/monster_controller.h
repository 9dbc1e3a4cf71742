#pragma once
// The behaviour state embedded in every creature; the moves that run it are
// the rules' (rules/monster_behaviour.h). The player's is never run.

#include <deque>

#include "state/creature_kind.h"
#include "state/square.h"

class Creature;

enum class ControllerMode { Unset, Waiting, Warning, Travelling, Hunting, Provoked };

class MonsterController {
public:
    // At the end of building the creature: home is its square now.
    void initialise(Creature* creature, Behaviour kindBehaviour, GuardianWarning kindWarning);

    // A creature damaged, poisoned or missed by attacker reacts; only the
    // player's blows provoke.
    void provoke(Creature* attacker);

    Creature* owner = nullptr;
    Behaviour behaviour = Behaviour::Wanderer;
    int homeX = 0;
    int homeY = 0;
    GuardianWarning warning = GuardianWarning::None;
    bool warned = false;
    ControllerMode mode = ControllerMode::Unset;
    std::deque<int> path;
    int waitTimer = 0;
    int targetX = 0;
    int targetY = 0;
    bool hasTarget = false;
};
