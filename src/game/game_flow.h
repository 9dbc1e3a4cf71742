#pragma once
// The Dungeon as a running game: starting a new one, update and render. Those
// operations are declared with the class (state/dungeon.h), whose data the
// lower layers share, but drive the turn tasks and the pages, so they are
// defined here in the game layer; include this to say that a file runs games.

#include "state/dungeon.h"
