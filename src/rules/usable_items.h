#pragma once
// What the wands, the staff, the candle, the potion and the scrolls do.

#include "core/relocation.h"
#include "core/task.h"

class Creature;
class Item;

// Zaps a wand or the staff (spending a charge, whatever the effect did),
// lights or puts out the candle, or uses up a potion or scroll (its effect,
// then a ConsumeTask that deletes it). Other items do nothing. (dx, dy) is
// the direction asked for items that need one.
void activateItem(Item& item, Creature& user, int dx, int dy);

// Takes a used-up potion or scroll out of the carrier's hands and deletes it,
// once its effect has run.
class ConsumeTask : public TaskOf<ConsumeTask> {
public:
    ConsumeTask(Creature* carrier, Item* item) : carrier(carrier), item(item) {}
    void run(const KeyEvent* key) override;
    void relocate(const Relocation& moved) override {
        moved.move(carrier);
        moved.move(item);
    }

    Creature* carrier;
    Item* item;
};
