/*
 * Declares the tasks that carry a turn, a level change and the end screen, each a TaskOf of itself
 * with a run that takes a KeyEvent pointer. Every task holds one raw pointer to what it acts on:
 * the creature registry, a single creature or the dungeon. relocate passes that pointer to the
 * Relocation's move, so the task stays tied to that object. TheEndTask also draws and has its
 * constructor defined out of line.
 */
#pragma once
// The tasks that sequence the game: the steps of a turn, the level change
// and the end screen.

#include <memory>
#include <vector>

#include "core/relocation.h"
#include "core/task.h"
#include "state/dungeon.h"

class Creature;

// Every task here forwards its one pointer field in relocate; a pointer field added to any of them
// needs the same forwarding.
class MonsterTurnsTask : public TaskOf<MonsterTurnsTask> {
public:
    explicit MonsterTurnsTask(CreatureRegistry* creatures) : creatures(creatures) {}
    void run(const KeyEvent* key) override;
    void relocate(const Relocation& moved) override { moved.move(creatures); }

    CreatureRegistry* creatures;
};

class SweepDeadTask : public TaskOf<SweepDeadTask> {
public:
    explicit SweepDeadTask(CreatureRegistry* creatures) : creatures(creatures) {}
    void run(const KeyEvent* key) override;
    void relocate(const Relocation& moved) override { moved.move(creatures); }

    CreatureRegistry* creatures;
};

class CreatureUpkeepTask : public TaskOf<CreatureUpkeepTask> {
public:
    explicit CreatureUpkeepTask(Creature* creature) : creature(creature) {}
    void run(const KeyEvent* key) override;
    void relocate(const Relocation& moved) override { moved.move(creature); }

    Creature* creature;
};

// Builds the level of the dungeon's depth with theme (a LevelTheme row).
class NewLevelTask : public TaskOf<NewLevelTask> {
public:
    // Only the dungeon pointer is relocated; theme is a plain index and needs no forwarding.
    NewLevelTask(Dungeon* dungeon, int theme) : dungeon(dungeon), theme(theme) {}
    void run(const KeyEvent* key) override;
    void relocate(const Relocation& moved) override { moved.move(dungeon); }

    Dungeon* dungeon;
    int theme;
};

class ArrivalMessageTask : public TaskOf<ArrivalMessageTask> {
public:
    explicit ArrivalMessageTask(Dungeon* dungeon) : dungeon(dungeon) {}
    void run(const KeyEvent* key) override;
    void relocate(const Relocation& moved) override { moved.move(dungeon); }

    Dungeon* dungeon;
};

class TheEndTask : public TaskOf<TheEndTask> {
public:
    explicit TheEndTask(Dungeon* dungeon);
    void run(const KeyEvent* key) override;
    void draw() const override;
    void relocate(const Relocation& moved) override { moved.move(dungeon); }

    Dungeon* dungeon;
};
