/*
 * Turn tasks with empty run bodies. Only the player command task and the end task set
 * waitsForInput in their constructors, so those two are where the game waits for a key.
 */
#include "engine/turn_tasks.h"

PlayerCommandTask::PlayerCommandTask(Dungeon* dungeon, Creature* player)
    : dungeon(dungeon), player(player) {
    waitsForInput = true;
}
void PlayerCommandTask::run(const KeyEvent*) {}
void MonsterTurnsTask::run(const KeyEvent*) {}
void SweepDeadTask::run(const KeyEvent*) {}
void CreatureUpkeepTask::run(const KeyEvent*) {}
void NewLevelTask::run(const KeyEvent*) {}
void ArrivalMessageTask::run(const KeyEvent*) {}
TheEndTask::TheEndTask(Dungeon* dungeon) : dungeon(dungeon) { waitsForInput = true; }
void TheEndTask::run(const KeyEvent*) {}
void TheEndTask::draw() const {}
void OverlayFrameTask::run(const KeyEvent*) {}
void OverlayClearTask::run(const KeyEvent*) {}
void SpawnCreatureTask::run(const KeyEvent*) {}
