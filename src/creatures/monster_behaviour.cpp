/*
 * Monster turns, path following and special-attack checks, all with empty bodies. Each query
 * answers false, so no monster steps, plans or uses a special.
 */
#include "creatures/creature.h"
#include "creatures/monster_controller.h"

void Creature::monsterTurn() {}
void MonsterController::act(bool) {}
void MonsterController::onTargetSighted() {}
void MonsterController::replan() {}
bool MonsterController::followPath() { return false; }
bool MonsterController::stepBy(int, int, bool&) { return false; }
bool MonsterController::specialReady() const { return false; }
bool MonsterController::clearLine(int, int, int, int, int&, int&) const { return false; }
bool MonsterController::trySpecial(int, int) { return false; }
void MonsterController::planPath(bool) {}
