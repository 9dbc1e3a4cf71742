#pragma once
// The player's command prompt: one key, one command.

#include "core/task.h"

class Creature;
class Dungeon;

class PlayerCommandTask : public TaskOf<PlayerCommandTask> {
public:
    PlayerCommandTask(Dungeon* dungeon, Creature* player);
    void run(const KeyEvent* key) override;

    Dungeon* dungeon;
    Creature* player;
};
