#pragma once
// How a monster spends its turn: waiting, warning, travelling, hunting, its
// special abilities. The state it keeps is its MonsterController.

class Creature;

// One turn of a monster: an extra move first for kinds that have one, then a
// full move, then the first sighting if it can now be seen.
void monsterTurn(Creature& monster);

// Waiting, or Travelling to a destination drawn by the behaviour.
void replan(Creature& monster);

// One move; a full turn may use waiting, warning, travelling and the special
// abilities, an extra move only hunts.
void act(Creature& monster, bool fullTurn);
