#pragma once
// The directed and magical effects shared by the player's items and the
// monsters' special attacks. What needs showing is queued on the task stack:
// what an effect pushes last happens first, right after it returns.

#include <array>

#include "core/console.h"
#include "state/dungeon.h"
#include "state/overlay.h"

class Creature;

// Draws squares until the creature may stand there; its own square always does.
void teleportRandomly(Creature& creature);
// Moves the creature; "Pop!" when the player sees it before or after.
void teleportTo(Creature& creature, Dungeon* map, int x, int y);
// Ten cells straight through walls, items and creatures.
void disintegrationBeam(Creature& creature, int dx, int dy);
// Jumps to the farthest free cell before the first wall or the map edge.
void displace(Creature& creature, int dx, int dy);
// Flies to the first creature; into an adjacent wall it burns the caster.
void fireBolt(Creature& creature, int dx, int dy);
// The fire bolt's flight with ordinary damage and a dashed trail.
void tailSpines(Creature& creature, int dx, int dy);
// Up to count giant spiders on free cells within four squares of the summoner.
void summonSpiders(Dungeon& dungeon, Creature& summoner, int count);

// The line character of a direction, indexed 3 * (dx + 1) + (dy + 1).
inline constexpr std::array<char, 9> lineGlyphs{'\\', '-', '/', '|', '*', '|', '/', '-', '\\'};

// dx and dy each in -1..1.
[[nodiscard]] char lineGlyph(int dx, int dy);
// Pale yellow next to the caster, through orange to red with distance.
[[nodiscard]] ColourPair fireColour(int step);
