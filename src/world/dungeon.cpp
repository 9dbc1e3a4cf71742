/*
 * Dungeon keeps a grid of cells and a list of creatures. cellAt turns an out-of-range coordinate
 * into null instead of indexing out of the grid.
 */
#include "world/dungeon.h"

#include "creatures/creature.h"
#include "items/item.h"

Cell::Cell() = default;
Cell::~Cell() = default;

Dungeon::Dungeon(EmptyMapTag) {}
Dungeon::~Dungeon() = default;

// Cells are indexed [x][y]. A negative coordinate, or one at MAP_WIDTH or MAP_HEIGHT or beyond,
// gives null, so callers must check before dereferencing.
Cell* Dungeon::cellAt(int x, int y) {
    return (x < 0 || x >= MAP_WIDTH || y < 0 || y >= MAP_HEIGHT) ? nullptr : &cells[x][y];
}
const Cell* Dungeon::cellAt(int x, int y) const {
    return (x < 0 || x >= MAP_WIDTH || y < 0 || y >= MAP_HEIGHT) ? nullptr : &cells[x][y];
}
void Dungeon::addCreature(Creature* creature) { creatures.push_back(creature); }
void Dungeon::removeCreature(Creature*) {}
void Dungeon::clearCells() {}
void Dungeon::drawMap() const {}
void Dungeon::drawOverlay() const {}
