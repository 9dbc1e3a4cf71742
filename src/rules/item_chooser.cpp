/*
 * Shows the carrier's inventory as a lettered full-screen list, 26 items a page, or the items on
 * its cell for pick up, and turns a key into the matching item command. Each run pushes one of
 * three things: a command task, the saved return task on escape or refusal, or the chooser itself
 * so it redraws and waits. itemList points at the live list, and pageStart is the index of the
 * first item on the page.
 */
#include "rules/item_chooser.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "core/console.h"
#include "core/key_codes.h"
#include "core/message_log.h"
#include "core/wrap_text.h"
#include "rules/item_commands.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/item.h"
#include "state/phrasing.h"

namespace {

constexpr int ITEMS_PER_PAGE = 26;
constexpr int FIRST_ITEM_ROW = 2;

// Each mode has its own title; a value outside the enum trips the assert and yields an empty
// title.
[[nodiscard]] const char* titleOf(ChooserMode mode) {
    switch (mode) {
    case ChooserMode::PutOnOrActivate:
        return "Choose an item to put on / activate:";
    case ChooserMode::Wield:
        return "Choose an item to wield:";
    case ChooserMode::PickUp:
        return "Choose an item to pick up:";
    case ChooserMode::Drop:
        return "Choose an item to drop:";
    }
    assert(false && "no such chooser mode");
    return "";
}

constexpr ColourPair NOTE_COLOURS{128, 128, 255, 0, 0, 0};
constexpr ColourPair INELIGIBLE_COLOURS{128, 128, 128, 0, 0, 0};

// Pick up lists the cell under the carrier, and every other mode lists the inventory. The chooser
// keeps a pointer to the list, not a copy.
ItemList* listFor(Creature* carrier, ChooserMode mode) {
    if (mode != ChooserMode::PickUp) {
        return &carrier->inventory;
    }
    // Only opened for pick up while the carrier stands on a pile.
    Cell* cell = carrier->currentCell();
    assert(cell != nullptr);
    return &cell->items;
}

// Puts text at (column, row) and answers the column after it and one blank.
int putNote(int column, int row, const std::string& text, const ColourPair& colours) {
    putText(column, row, text, colours);
    return column + static_cast<int>(text.size()) + 1;
}

} // namespace

ItemChooser::ItemChooser(Creature* carrier, ChooserMode mode, const Task& commandTask)
    : carrier(carrier), mode(mode), itemList(listFor(carrier, mode)),
      returnTask(commandTask.clone()) {
    // run reads key without a null check, so the chooser is flagged to wait for input.
    waitsForInput = true;
}

// Clones the return task, so each copy owns its own and destroying one leaves the others intact.
ItemChooser::ItemChooser(const ItemChooser& other)
    : Task(other), carrier(other.carrier), mode(other.mode), itemList(other.itemList),
      pageStart(other.pageStart), returnTask(other.returnTask->clone()) {}

std::unique_ptr<Task> ItemChooser::clone() const {
    return std::make_unique<ItemChooser>(*this);
}

bool ItemChooser::isEligible(const Item& item) const {
    switch (mode) {
    case ChooserMode::PutOnOrActivate: {
        bool exhausted = false;
        return item.canOccupy(LEFT_HAND_SLOT) || item.canActivate(exhausted);
    }
    case ChooserMode::Wield:
        return item.canOccupy(HELD_SLOT);
    case ChooserMode::PickUp:
    case ChooserMode::Drop:
        return true;
    }
    assert(false && "no such chooser mode");
    return false;
}

void ItemChooser::draw() const {
    clearConsole();
    int row = FIRST_ITEM_ROW;
    int shown = 0;
    bool pageUp = false;
    bool pageDown = false;

    // Only the item just before the page, the page's items and the first item after it print
    // anything. Example: with 30 items and pageStart 26, index 25 prints the page-up note on row 2
    // and skips a row, and indexes 26 to 29 go on rows 4 to 7 as a to d.
    const int count = static_cast<int>(itemList->size());
    for (int j = 0; j < count; ++j) {
        if (j == pageStart - 1) {
            putText(0, row, "... (page up)", NOTE_COLOURS);
            row += 2;
            pageUp = true;
        } else if (j == pageStart + ITEMS_PER_PAGE) {
            ++row;
            putText(0, row, "... (page down)", NOTE_COLOURS);
            ++row;
            pageDown = true;
            break;
        } else if (j >= pageStart) {
            const Item& item = *(*itemList)[static_cast<size_t>(j)];
            std::string line = "(";
            line += static_cast<char>('a' + (j - pageStart));
            line += ") " + item.displayName;
            if (item.weight > 1) {
                line += '*';
            }
            int column =
                putNote(0, row, line, isEligible(item) ? DEFAULT_COLOURS : INELIGIBLE_COLOURS);
            // Each slot that holds this very item adds its own note, such as the hand a ring is
            // worn on.
            for (int slot = 0; slot < SLOT_COUNT; ++slot) {
                if (carrier->equipped[static_cast<size_t>(slot)] == &item) {
                    const std::string slotName = EQUIPMENT_SLOTS[static_cast<size_t>(slot)].name;
                    column = putNote(column, row, "(" + slotName + ")", NOTE_COLOURS);
                }
            }
            if (!item.tag.empty()) {
                putNote(column, row, item.tag, NOTE_COLOURS);
            }
            ++row;
            ++shown;
        }
    }
    if (shown == 0) {
        putText(0, row, "nothing", DEFAULT_COLOURS);
        ++row;
    }
    ++row;
    putText(0, row, "[] = combat damage", NOTE_COLOURS);
    putText(0, row + 1, " * = double weight items", NOTE_COLOURS);

    const std::string title = titleOf(mode);
    putItemBar(title);
    int column = static_cast<int>(title.size()) + 1;
    if (shown > 1) {
        column = putNote(column, 0, std::string("A-") + static_cast<char>('A' + shown - 1),
                         PROMPT_COLOURS);
    } else if (shown == 1) {
        column = putNote(column, 0, "A", PROMPT_COLOURS);
    }
    if (pageUp) {
        column = putNote(column, 0, "PGUP", PROMPT_COLOURS);
    }
    if (pageDown) {
        column = putNote(column, 0, "PGDN", PROMPT_COLOURS);
    }
    putText(column, 0, "ESC", PROMPT_COLOURS);
}

void ItemChooser::run(const KeyEvent* key) {
    bool stay = true;

    char letter = key->character;
    if (letter >= 'a' && letter <= 'z') {
        letter = static_cast<char>(letter - 'a' + 'A');
    }
    if (letter >= 'A' && letter <= 'Z') {
        // The index counts from the page start, so on the page at 26 the letter B picks index 27.
        const size_t index = static_cast<size_t>(pageStart + (letter - 'A'));
        if (index < itemList->size()) {
            stay = false;
            choose(*(*itemList)[index]);
        }
    }
    if (key->keyCode == KEY_ESCAPE) {
        pushTask(*returnTask);
        stay = false;
    }
    // Paging moves by whole pages, and page up works only when this is not the first page.
    if ((key->keyCode == KEY_PAGE_UP || key->keyCode == KEY_KEYPAD_9) && pageStart > 0) {
        pageStart -= ITEMS_PER_PAGE;
    }
    const int count = static_cast<int>(itemList->size());
    // Page down works only when the page's last slot, pageStart + 25, is below the last index.
    // Example: with 27 items at pageStart 0, 25 < 26, so the next page starts at 26 and holds one
    // item.
    if ((key->keyCode == KEY_PAGE_DOWN || key->keyCode == KEY_KEYPAD_3) &&
        pageStart + ITEMS_PER_PAGE - 1 < count - 1) {
        pageStart += ITEMS_PER_PAGE;
    }
    // With no choice made and no escape, the chooser goes back on the stack to redraw at the new
    // page and wait again.
    if (stay) {
        pushTask(*this);
    }
}

void ItemChooser::choose(Item& item) {
    switch (mode) {
    case ChooserMode::PutOnOrActivate:
        // Anything that fits a hand is handled as a ring first, even when it could also be
        // activated.
        if (item.canOccupy(LEFT_HAND_SLOT)) {
            const int hand = handFor(item);
            if (hand < 0) {
                refuse("You must take off a ring before putting another one on!");
            } else {
                pushTask(EquipTask(carrier, &item, hand));
            }
            return;
        }
        if (bool exhausted = false; item.canActivate(exhausted)) {
            // The return task goes with the activation, so escaping its direction prompt lands
            // back at the command prompt.
            pushTask(ActivateTask(carrier, &item, *returnTask));
        } else if (exhausted) {
            refuse("The " + item.name + " is exhausted!");
        } else {
            refuse("You cannot put on / activate that!");
        }
        return;
    case ChooserMode::Wield:
        if (item.canOccupy(HELD_SLOT)) {
            pushTask(EquipTask(carrier, &item, HELD_SLOT));
        } else {
            refuse("You cannot wield that!");
        }
        return;
    case ChooserMode::PickUp:
        pushTask(PickUpTask(carrier, &item));
        return;
    case ChooserMode::Drop:
        pushTask(DropTask(carrier, &item));
        return;
    }
    assert(false && "no such chooser mode");
}

// The right hand is tried before the left. Example: the right holds another ring and the left is
// empty, so the new ring goes left; with both hands holding other rings the answer is -1.
int ItemChooser::handFor(const Item& ring) const {
    const auto& equipped = carrier->equipped;
    // A ring already worn keeps its hand, so choosing it takes it off.
    if (equipped[RIGHT_HAND_SLOT] == &ring) {
        return RIGHT_HAND_SLOT;
    }
    if (equipped[LEFT_HAND_SLOT] == &ring) {
        return LEFT_HAND_SLOT;
    }
    if (equipped[RIGHT_HAND_SLOT] == nullptr) {
        return RIGHT_HAND_SLOT;
    }
    if (equipped[LEFT_HAND_SLOT] == nullptr) {
        return LEFT_HAND_SLOT;
    }
    return -1;
}

void ItemChooser::refuse(const std::string& message) const {
    // The message goes above the command prompt, so it shows first.
    pushTask(*returnTask);
    postMessage(message);
}
