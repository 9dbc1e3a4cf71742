/*
 * Carries out the item commands that the chooser pushes. Each command reaches its item through raw
 * pointers, checks when it runs that the action is still possible, and queues its message. Only
 * activation may wait for a direction key; it re-pushes itself until one arrives, or escape
 * restores the saved task.
 */
#include "rules/item_commands.h"

#include <algorithm>
#include <string>

#include "core/console.h"
#include "core/key_codes.h"
#include "core/message_log.h"
#include "core/wrap_text.h"
#include "rules/usable_items.h"
#include "state/creature.h"
#include "state/dungeon.h"
#include "state/item.h"
#include "state/phrasing.h"

void putItemBar(const std::string& text) {
    // Resize pads short text with blanks and cuts longer text at the screen's width.
    std::string bar = text;
    bar.resize(static_cast<size_t>(CONSOLE_COLUMNS), ' ');
    putText(0, 0, bar, MESSAGE_COLOURS);
}

void PickUpTask::run(const KeyEvent*) {
    Cell* cell = carrier->currentCell();
    if (cell == nullptr) {
        return;
    }
    // The item is found by its address, because it may have left the cell since the task was
    // queued; in that case nothing happens.
    auto found =
        std::find_if(cell->items.begin(), cell->items.end(),
                     [this](const std::unique_ptr<Item>& entry) { return entry.get() == item; });
    if (found == cell->items.end()) {
        return;
    }
    // The owning pointer moves to the inventory before its emptied entry is erased; item still
    // points at the same object.
    carrier->inventory.push_back(std::move(*found));
    cell->items.erase(found);

    if (carrier->isVisibleOrPlayer()) {
        // Pushed in reverse: the pick-up sentence reads first.
        if (carrier->isPlayer()) {
            const std::string here = carrier->itemsHereText(*cell);
            if (!here.empty()) {
                postMessage(here);
            }
        }
        postMessage(pickUpText(*carrier, *item));
    }
}

void DropTask::run(const KeyEvent*) {
    Cell* cell = carrier->currentCell();
    if (cell == nullptr) {
        return;
    }
    std::unique_ptr<Item> dropped = carrier->takeItem(item);
    // An item the carrier no longer holds is not dropped, and no message is posted.
    if (!dropped) {
        return;
    }
    cell->items.push_back(std::move(dropped));
    item->onDropped();
    if (carrier->isVisibleOrPlayer()) {
        postMessage(dropText(*carrier, *item));
    }
}

void EquipTask::run(const KeyEvent*) {
    Item*& occupant = carrier->equipped[static_cast<size_t>(slot)];
    // Choosing the item already in the slot empties the slot; any other item replaces the
    // occupant.
    const bool removing = occupant == item;
    // Whatever was in the slot before simply stays in the inventory.
    occupant = removing ? nullptr : item;
    if (carrier->isVisibleOrPlayer()) {
        postMessage(equipText(*carrier, *item, slot, removing));
    }
}

// -- activating, with the direction prompt when the item needs one

ActivateTask::ActivateTask(Creature* carrier, Item* item, const Task& returnTo)
    : carrier(carrier), item(item), returnTask(returnTo.clone()) {
    // Only items that need a direction wait for input, and run never reads key for the others.
    waitsForInput = item->needsDirection();
}

ActivateTask::ActivateTask(const ActivateTask& other)
    : Task(other), carrier(other.carrier), item(other.item), returnTask(other.returnTask->clone()) {
}

std::unique_ptr<Task> ActivateTask::clone() const {
    return std::make_unique<ActivateTask>(*this);
}

void ActivateTask::run(const KeyEvent* key) {
    if (!item->needsDirection()) {
        activateItem(*item, *carrier, 0, 0);
        return;
    }
    int dx = 0;
    int dy = 0;
    if (directionForKey(*key, dx, dy)) {
        activateItem(*item, *carrier, dx, dy);
    } else if (key->keyCode == KEY_ESCAPE) {
        pushTask(*returnTask);
    } else {
        // Any other key leaves the prompt up: the task goes back on the stack and waits again.
        pushTask(*this);
    }
}

void ActivateTask::draw() const {
    if (!item->needsDirection()) {
        return;
    }
    const std::string prompt = item->directionPrompt();
    putItemBar(prompt);
    const int column = static_cast<int>(prompt.size()) + 1;
    putText(column, 0, "ARROW", PROMPT_COLOURS);
    // ESC sits six columns on, five for ARROW and one blank.
    putText(column + 6, 0, "ESC", PROMPT_COLOURS);
}
