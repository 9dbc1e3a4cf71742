#pragma once
// What the wands, the staff, the candle, the potion and the scrolls do.

class Creature;
class Item;

// Zaps a wand or the staff (spending a charge, whatever the effect did),
// lights or puts out the candle, or uses up a potion or scroll (its effect,
// then a ConsumeTask that deletes it). Other items do nothing. (dx, dy) is
// the direction asked for items that need one.
void activateItem(Item& item, Creature& user, int dx, int dy);
