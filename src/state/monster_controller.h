#pragma once
// The behaviour state embedded in every creature; the moves that run it are
// the rules' (rules/monster_behaviour.h). The player's is never run.

#include <deque>

#include "state/square.h"

class Creature;
class Dungeon;

enum ControllerMode : int {
    Unset = 0,
    Waiting = 1,
    Warning = 2,
    Travelling = 3,
    Hunting = 4,
    Provoked = 5,
};

class MonsterController {
public:
    explicit MonsterController(Dungeon* dungeon) : dungeon(dungeon) {}
    // At the end of building the creature: home is its square now.
    void initialise(Creature* creature, int kindBehaviour, int kindWarning);

    // A creature damaged, poisoned or missed by attacker reacts; only the
    // player's blows provoke.
    void provoke(Creature* attacker);

    Dungeon* dungeon;
    Creature* owner = nullptr;
    int behaviour = 0;
    int homeX = 0;
    int homeY = 0;
    int warning = 0;
    bool warned = false;
    int mode = Unset;
    std::deque<int> path;
    int waitTimer = 0;
    int targetX = 0;
    int targetY = 0;
    bool hasTarget = false;
};
