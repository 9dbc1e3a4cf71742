#pragma once
// The items a creature is built with, by its kind's kit.

class Creature;

// Appends the kit of the creature's kind to its inventory and fills its
// equipment slots, drawing in the kit's own order. An item that fails to build
// is destroyed; the ones already given stay in the inventory.
void giveStartingKit(Creature& creature);
