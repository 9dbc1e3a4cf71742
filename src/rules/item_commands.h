#pragma once
// The item commands a choice in the item list leads to: pick up, drop, wield
// or put on (and their reverse), and activate, with the direction prompt for
// items that need one. Each runs once; none owns its item.

#include <memory>
#include <string>

#include "core/relocation.h"
#include "core/task.h"

class Creature;
class Item;

// The bar over row 0 that the item list's title and the direction prompt
// share: text padded with blanks to the width of the screen.
void putItemBar(const std::string& text);

class PickUpTask : public TaskOf<PickUpTask> {
public:
    PickUpTask(Creature* carrier, Item* item) : carrier(carrier), item(item) {}
    void run(const KeyEvent* key) override;
    void relocate(const Relocation& moved) override {
        moved.move(carrier);
        moved.move(item);
    }

    Creature* carrier;
    Item* item;
};

class DropTask : public TaskOf<DropTask> {
public:
    DropTask(Creature* carrier, Item* item) : carrier(carrier), item(item) {}
    void run(const KeyEvent* key) override;
    void relocate(const Relocation& moved) override {
        moved.move(carrier);
        moved.move(item);
    }

    Creature* carrier;
    Item* item;
};

class EquipTask : public TaskOf<EquipTask> {
public:
    EquipTask(Creature* carrier, Item* item, int slot) : carrier(carrier), item(item), slot(slot) {}
    void run(const KeyEvent* key) override;
    void relocate(const Relocation& moved) override {
        moved.move(carrier);
        moved.move(item);
    }

    Creature* carrier;
    Item* item;
    int slot;
};

class ActivateTask : public Task {
public:
    ActivateTask(Creature* carrier, Item* item, const Task& returnTo);
    ActivateTask(const ActivateTask& other);
    [[nodiscard]] std::unique_ptr<Task> clone() const override;
    void run(const KeyEvent* key) override;
    void draw() const override;
    void relocate(const Relocation& moved) override {
        moved.move(carrier);
        moved.move(item);
        returnTask->relocate(moved);
    }

    Creature* carrier;
    Item* item;
    std::unique_ptr<Task> returnTask;
};
