/*
 * Gives every effect declared in items/effects.h an empty body; lineGlyph always yields '*' and
 * fireColour DEFAULT_COLOURS.
 */
#include "items/effects.h"

void teleportRandomly(Creature&) {}
void teleportTo(Creature&, Dungeon*, int, int) {}
void disintegrationBeam(Creature&, int, int) {}
void displace(Creature&, int, int) {}
void fireBolt(Creature&, int, int) {}
void tailSpines(Creature&, int, int) {}
void summonSpiders(Dungeon&, Creature&, int) {}
char lineGlyph(int, int) { return '*'; }
ColourPair fireColour(int) { return DEFAULT_COLOURS; }
