#pragma once
// A plain-text record of what given seeds generate, for the committed
// catalogue that catches any unintended change to level building or to the
// order of its random draws.

#include <string>

class Dungeon;

// The built level: theme, arrival, stairs, a checksum of the colours, the map
// with every creature's glyph over its cell, then each monster's kind,
// position and hit points in registry order.
[[nodiscard]] std::string describeLevel(const Dungeon& dungeon);

// Every seed from firstSeed to lastSeed on every theme, each level generated
// on a fresh map with a player, the generator seeded just before it.
[[nodiscard]] std::string levelCatalogue(unsigned firstSeed, unsigned lastSeed);

inline constexpr unsigned CATALOGUE_FIRST_SEED = 1;
inline constexpr unsigned CATALOGUE_LAST_SEED = 20;
