/*
 * Implements the item chooser and the activation task. Each owns its own clone of the task it was
 * given as returnTask, and each copy constructor clones it again, so copies never share that task.
 * ItemChooser starts on the carrier's inventory and waits for input. The inventory commands built
 * on it have empty run bodies.
 */
#include "items/item_chooser.h"

#include "creatures/creature.h"
#include "items/item.h"

// carrier is dereferenced for its inventory in the initialiser list, so it must not be null.
ItemChooser::ItemChooser(Creature* carrier, int mode, const Task& commandTask)
    : carrier(carrier), mode(mode), itemList(&carrier->inventory),
      returnTask(commandTask.clone()) {
    // Set after Task's own construction, so every chooser is marked as waiting for a key.
    waitsForInput = true;
}
// itemList and carrier are shared with the original, but returnTask is cloned, so destroying
// either chooser leaves the other's return task intact.
ItemChooser::ItemChooser(const ItemChooser& other)
    : Task(other), carrier(other.carrier), mode(other.mode), itemList(other.itemList),
      pageStart(other.pageStart), returnTask(other.returnTask->clone()) {}
std::unique_ptr<Task> ItemChooser::clone() const { return std::make_unique<ItemChooser>(*this); }
void ItemChooser::run(const KeyEvent*) {}
void ItemChooser::draw() const {}
bool ItemChooser::isEligible(const Item&) const { return true; }

void PickUpTask::run(const KeyEvent*) {}
void DropTask::run(const KeyEvent*) {}
void EquipTask::run(const KeyEvent*) {}
void ConsumeTask::run(const KeyEvent*) {}

ActivateTask::ActivateTask(Creature* carrier, Item* item, const Task& returnTo)
    : carrier(carrier), item(item), returnTask(returnTo.clone()) {}
ActivateTask::ActivateTask(const ActivateTask& other)
    : Task(other), carrier(other.carrier), item(other.item),
      returnTask(other.returnTask->clone()) {}
std::unique_ptr<Task> ActivateTask::clone() const { return std::make_unique<ActivateTask>(*this); }
void ActivateTask::run(const KeyEvent*) {}
void ActivateTask::draw() const {}
