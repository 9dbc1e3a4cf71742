/*
 * FieldOfViewTask runs as a task that ignores its key and recomputes, through updateFieldOfView,
 * what its viewer sees in its dungeon.
 */
#include "world/field_of_view.h"

#include "world/dungeon.h"

void FieldOfViewTask::run(const KeyEvent*) { updateFieldOfView(*dungeon, viewer); }
void updateFieldOfView(Dungeon&, Creature*) {}
void markVisible(Dungeon&, Dungeon&, int, int) {}
bool canSee(const Dungeon&, int, int, int, int) { return false; }
bool clearSightLine(const Dungeon&, int, int, int, int) { return false; }
bool traceLine(const Dungeon&, int, int, int, int, PointTest) { return false; }
bool isClearAndInView(const Dungeon&, int, int) { return false; }
