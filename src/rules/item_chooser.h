#pragma once
// The full-screen item list; a choice leads to one of the item commands
// (rules/item_commands.h).

#include <memory>
#include <string>

#include "core/relocation.h"
#include "core/task.h"
#include "state/dungeon.h"

class Creature;
class Item;

enum class ChooserMode { PutOnOrActivate, Wield, PickUp, Drop };

// Items on one page of the list, lettered a to z.
inline constexpr int ITEMS_PER_PAGE = 26;

class ItemChooser : public Task {
public:
    // Keeps a clone of commandTask, pushed back when the player cancels or
    // a choice is refused, so no time passes.
    ItemChooser(Creature* carrier, ChooserMode mode, const Task& commandTask);
    ItemChooser(const ItemChooser& other);
    [[nodiscard]] std::unique_ptr<Task> clone() const override;
    void run(const KeyEvent* key) override;
    void draw() const override;
    void relocate(const Relocation& moved) override {
        moved.move(carrier);
        moved.move(itemList);
        returnTask->relocate(moved);
    }
    // Bright in the list: the mode can do something with it.
    [[nodiscard]] bool isEligible(const Item& item) const;

    Creature* carrier;
    ChooserMode mode;
    // The live list shown (the cell's items for pick up, else the inventory).
    ItemList* itemList;
    int pageStart = 0;
    std::unique_ptr<Task> returnTask;

private:
    // Pushes the command for item, or refuses it.
    void choose(Item& item);
    // The hand a ring goes into (or comes out of); -1 when both are taken.
    [[nodiscard]] int handFor(const Item& ring) const;
    // Back to the command prompt under message: no time passes.
    void refuse(const std::string& message) const;
};
