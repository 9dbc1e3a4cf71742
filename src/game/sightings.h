#pragma once
// The field of view as a step of the turn, and what its newly seen cells set
// off: a kind's description the first time it is seen, the stairs hint once a
// game.

#include <vector>

#include "core/relocation.h"
#include "core/task.h"
#include "state/square.h"

class Creature;
class Dungeon;

// Posted the first time in a game the down staircase is seen.
inline constexpr char STAIRS_HINT_TEXT[] =
    "You see some stairs, going down.  Presumably your grandchildren are deeper in the dungeon.";

class FieldOfViewTask : public TaskOf<FieldOfViewTask> {
public:
    FieldOfViewTask(Dungeon* dungeon, Creature* viewer) : dungeon(dungeon), viewer(viewer) {}
    void run(const KeyEvent* key) override;
    void relocate(const Relocation& moved) override {
        moved.move(dungeon);
        moved.move(viewer);
    }

    Dungeon* dungeon;
    Creature* viewer;
};

// For each square of the map in order: the sighting of a visible creature
// standing there, the stairs hint for the staircase.
void announceSightings(Dungeon& dungeon, const std::vector<Square>& seen);
