#pragma once
// The directed and magical effects shared by the player's items and the
// monsters' special attacks. What needs showing is queued on the task stack.

#include "platform/console.h"
#include "world/dungeon.h"
#include "world/overlay.h"

class Creature;

void teleportRandomly(Creature& creature);
void teleportTo(Creature& creature, Dungeon* map, int x, int y);
void disintegrationBeam(Creature& creature, int dx, int dy);
void displace(Creature& creature, int dx, int dy);
void fireBolt(Creature& creature, int dx, int dy);
void tailSpines(Creature& creature, int dx, int dy);
void summonSpiders(Dungeon& dungeon, Creature& summoner, int count);

[[nodiscard]] char lineGlyph(int dx, int dy);
[[nodiscard]] ColourPair fireColour(int step);
