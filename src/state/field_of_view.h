#pragma once
// What the player sees now, what he remembers, and the hooks fired when a
// cell comes into view (first sightings, the stairs hint).

#include "core/task.h"

class Creature;
class Dungeon;

class FieldOfViewTask : public TaskOf<FieldOfViewTask> {
public:
    FieldOfViewTask(Dungeon* dungeon, Creature* viewer) : dungeon(dungeon), viewer(viewer) {}
    void run(const KeyEvent* key) override;

    Dungeon* dungeon;
    Creature* viewer;
};

// Recomputes the viewer's view on the map he stands on; nothing without one.
void updateFieldOfView(Dungeon& dungeon, Creature* viewer);
void markVisible(Dungeon& dungeon, Dungeon& map, int x, int y);
[[nodiscard]] bool canSee(const Dungeon& map, int x0, int y0, int x1, int y1);
[[nodiscard]] bool clearSightLine(const Dungeon& map, int a, int b, int c, int d);
using PointTest = bool (*)(const Dungeon& map, int x, int y);
// Bresenham from (x0, y0) to (x1, y1), both ends tested; false at the first
// point the test rejects.
[[nodiscard]] bool traceLine(const Dungeon& map, int x0, int y0, int x1, int y1, PointTest test);
[[nodiscard]] bool isClearAndInView(const Dungeon& map, int x, int y);
