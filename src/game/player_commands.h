#pragma once
// The player's command prompt: one key, one command.

#include "core/relocation.h"
#include "core/task.h"
#include "game/theme_order.h"

struct Cell;
class Creature;
class Dungeon;

class PlayerCommandTask : public TaskOf<PlayerCommandTask> {
public:
    // themeOrder gives the theme of each level the player descends to.
    PlayerCommandTask(Dungeon* dungeon, Creature* player, const ThemeOrder* themeOrder);
    void run(const KeyEvent* key) override;
    void relocate(const Relocation& moved) override {
        moved.move(dungeon);
        moved.move(player);
        moved.move(themeOrder);
    }

    Dungeon* dungeon;
    Creature* player;
    const ThemeOrder* themeOrder;

private:
    // P or G with here the player's cell (none off the map).
    void pickUp(Cell* here) const;
    // The descent, or why not.
    void descend(Cell* here) const;
};
