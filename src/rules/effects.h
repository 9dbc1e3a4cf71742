#pragma once
// The directed and magical effects shared by the player's items and the
// monsters' special attacks. What needs showing is queued on the task stack:
// what an effect pushes last happens first, right after it returns.

#include <array>

#include "core/console.h"
#include "state/damage_kind.h"
#include "state/dungeon.h"
#include "state/overlay.h"

class Creature;

// Draws squares until the creature may stand there; its own square always does.
void teleportRandomly(Creature& creature);
// Moves the creature; "Pop!" when the player sees it before or after.
void teleportTo(Creature& creature, int x, int y);
// Ten cells straight through walls, items and creatures.
void disintegrationBeam(Creature& creature, int dx, int dy);
// Jumps to the farthest free cell before the first wall or the map edge.
void displace(Creature& creature, int dx, int dy);
// Flies to the first creature; into an adjacent wall it burns the caster.
void fireBolt(Creature& creature, int dx, int dy, const DamageRoll& damage);
// The fire bolt's flight with a dashed trail.
void tailSpines(Creature& creature, int dx, int dy, const DamageRoll& damage);
// Up to count giant spiders on free cells within four squares of the summoner.
void summonSpiders(Creature& summoner, int count);

// The user's kind's special attack, aimed at (dx, dy) when it is aimed. The
// caller has checked that it is ready and, for an aimed one, the line.
void useSpecialAttack(Creature& user, int dx, int dy);

// The staff's beam reaches this many cells, through rock.
inline constexpr int BEAM_LENGTH = 10;

// The line character of a direction, indexed 3 * (dx + 1) + (dy + 1).
inline constexpr std::array<char, 9> lineGlyphs{'\\', '-', '/', '|', '*', '|', '/', '-', '\\'};

// dx and dy each in -1..1.
[[nodiscard]] char lineGlyph(int dx, int dy);
// Pale yellow next to the caster, through orange to red with distance.
[[nodiscard]] ColourPair fireColour(int step);
