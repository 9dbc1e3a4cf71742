#pragma once
// A whole-world consistency check, run between updates by the headless runner
// and the reliability tests. Every violation comes back as a readable line.
//
// What must hold whenever update has returned:
// - a creature on the map is held by the cell at its position and by no
//   other; the registry holds every live creature once, the player too, in
//   order of creation, and nothing else;
// - the Dungeon's player is the one man of the registry, and stands on the
//   map once a level is built;
// - a creature with no hit points left has a sweep still to come;
// - every item is in exactly one list (an inventory or a cell), and an
//   equipped item is in its owner's inventory;
// - hit points at most the maximum; decline 0 to 9999, or -1 right after a
//   potion while that creature's upkeep is still to come; regenCounter 0 to
//   124; poison and cooldown not below 0; no wand charges or candle turns
//   below 0; visibility one of its three values;
// - nothing stands or lies in rock;
// - on a built level: the outer ring is rock, but for ':' cells the staff of
//   disintegration opened (the map edge still stops everything there); one
//   staircase, not rock;
// - no overlay is on unless an effect is running (its clearing task queued).

#include <string>
#include <vector>

class Dungeon;
class GameSnapshot;

// dungeon with the live task stack.
[[nodiscard]] std::vector<std::string> checkInvariants(const Dungeon& dungeon);
// The snapshot's world with the snapshot's tasks.
[[nodiscard]] std::vector<std::string> checkInvariants(const GameSnapshot& snapshot);
