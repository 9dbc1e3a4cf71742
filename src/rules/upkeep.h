#pragma once
// A creature's upkeep at the start of each of its turns: what its items make
// of it, regeneration, poison, decline and the special ability's cooldown.

#include <string>

class Creature;

// Burns its lit candles a turn. Posts, for the player, a candle burnt out,
// the recovery from poison and any fall of his weight limit.
void recompute(Creature& creature);

// The decline message for the creature's current weight limit.
[[nodiscard]] std::string declineText(const Creature& creature);
