#pragma once
// Rooms and tunnels cut out of solid rock.
// One step of a level-building attempt (level_generator.cpp runs them in
// order). Its random draws come in a fixed order; the seed catalogue test
// notices any change.

class Dungeon;

// A rectangle of floor in solid rock; false when it would leave the map or
// touch open ground. Theme 0 rounds corners, theme 3 may leave a pillar,
// theme 4 now and then lets rooms touch.
bool carveRoom(Dungeon& dungeon, int theme);
// A tunnel from open ground through rock to open ground; false, with the map
// untouched, when it would leave the map or run alongside open ground.
bool digTunnel(Dungeon& dungeon, int theme);
