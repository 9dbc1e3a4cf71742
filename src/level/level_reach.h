#pragma once
// Floor the player cannot reach is walled up.
// One step of a level-building attempt (level_generator.cpp runs them in
// order). Its random draws come in a fixed order; the seed catalogue test
// notices any change.

class Dungeon;

// Walls up all floor that cannot be reached from the arrival point (diagonal
// steps allowed); returns the number of reachable cells.
int keepReachable(Dungeon& dungeon);
