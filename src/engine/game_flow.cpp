/*
 * The dungeon's constructor, update and render, all with empty bodies.
 */
#include "world/dungeon.h"

Dungeon::Dungeon() {}
void Dungeon::update(bool, const KeyEvent*) {}
void Dungeon::render() const {}
