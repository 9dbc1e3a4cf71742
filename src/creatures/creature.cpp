/*
 * Builds a creature, registers it with its dungeon and then places it on a map. Most other queries
 * give fixed answers: not visible, no cell enterable, no items, nothing taken.
 */
#include "creatures/creature.h"

#include "items/item.h"

// The unnamed bool is ignored. Registration happens before moveTo, so the dungeon lists the
// creature even if map is null.
Creature::Creature(Dungeon* dungeon, Dungeon* map, int x, int y, int kind, bool)
    : controller(dungeon), dungeon(dungeon), kind(kind) {
    dungeon->addCreature(this);
    moveTo(map, x, y);
}
Creature::~Creature() = default;
bool Creature::isPlayer() const { return dungeon->player == this; }
// Null when the creature stands on no map.
Cell* Creature::currentCell() const { return map ? map->cellAt(x, y) : nullptr; }
bool Creature::isVisible() const { return false; }
// Sides split only into the player and everyone else, so any two non-player creatures share a
// side.
bool Creature::sameSide(const Creature& other) const { return isPlayer() == other.isPlayer(); }
bool Creature::canEnter(const Cell*) const { return false; }
void Creature::moveTo(Dungeon* newMap, int newX, int newY) {
    map = newMap;
    x = newX;
    y = newY;
}
std::string Creature::itemsHereText(const Cell&) const { return {}; }
void Creature::removeFromWorld() {}
std::unique_ptr<Item> Creature::takeItem(const Item*) { return nullptr; }
void Creature::drawCreature() const {}
void Creature::noticeSighting() {}
