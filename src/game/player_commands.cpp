// The player's command prompt: one key, one command. A command that takes no
// time puts the prompt back, so the turn does not advance.

#include "game/player_commands.h"

#include <algorithm>
#include <optional>

#include "core/commands.h"
#include "core/key_codes.h"
#include "core/message_log.h"
#include "game/turn_tasks.h"
#include "rules/combat.h"
#include "rules/item_chooser.h"
#include "rules/item_commands.h"
#include "state/creature.h"
#include "state/dungeon.h"
#include "ui/history_page.h"
#include "ui/text_pages.h"

namespace {

constexpr char TOO_HEAVY_TEXT[] = "You are carrying too much to move. (D to drop)";
constexpr char NOTHING_HERE_TEXT[] = "There is nothing here to pick up.";
constexpr char NO_STAIRS_TEXT[] = "The are no stairs here.";
constexpr char CHAMBER_TEXT[] =
    "You descend into a small chamber.  There you find your grandchildren, Corwyn and Maela, "
    "shaken but little worse for wear.  You struggle to untie them, and then you collapse.";
constexpr char LAST_WORDS_TEXT[] =
    "'My body is broken and I can't go on.  Take these things and return home without me.  "
    "Remember everything I taught you!'";

// IGNORED_KEYS is searched linearly; a match leaves the prompt exactly as it was, without even
// clearing the message.
[[nodiscard]] bool isIgnored(int keyCode) {
    return std::find(IGNORED_KEYS.begin(), IGNORED_KEYS.end(), keyCode) != IGNORED_KEYS.end();
}

} // namespace

PlayerCommandTask::PlayerCommandTask(Dungeon* dungeon, Creature* player,
                                     const ThemeOrder* themeOrder)
    : dungeon(dungeon), player(player), themeOrder(themeOrder) {
    // The stack hands this task the key it waits for, which run reads through key.
    waitsForInput = true;
}

void PlayerCommandTask::run(const KeyEvent* key) {
    if (isIgnored(key->keyCode)) {
        // Pushing the prompt back keeps it on the stack, so no time passes; returning without
        // pushing it lets the turn go on.
        pushTask(*this);
        return;
    }
    clearMessage();
    if (player == nullptr) {
        pushTask(*this);
        return;
    }

    int dx = 0;
    int dy = 0;
    // A movement key is acted on only while the player is on the map; off it, the key falls
    // through to the command lookup.
    if (directionForKey(*key, dx, dy) && player->onMap()) {
        const int toX = player->x + dx;
        const int toY = player->y + dy;
        Cell* const target = player->world->cellAt(toX, toY);
        // Bumping into any creature is an attack and uses the turn.
        if (target != nullptr && target->creature != nullptr) {
            attack(*player, *target->creature);
            return;
        }
        if (target != nullptr && player->canEnter(target)) {
            if (player->overloaded()) {
                // The prompt is pushed back before the message is posted, so the player stays on
                // this turn and sees why.
                pushTask(*this);
                postMessage(TOO_HEAVY_TEXT);
            } else {
                player->moveTo(toX, toY);
            }
            return;
        }
        // A wall or the edge of the map: no command matches, so no time passes.
    }

    const std::optional<Command> command = commandForKey(*key);
    if (!command) {
        pushTask(*this);
        return;
    }
    // Null when the player is off the map; pickUp and descend both handle that case.
    Cell* const here = player->currentCell();
    switch (*command) {
    case Command::Rest:
        // The only command that returns without pushing anything, so the turn simply passes.
        return;
    case Command::UseOrActivate:
        pushTask(ItemChooser(player, ChooserMode::PutOnOrActivate, *this));
        return;
    case Command::Wield:
        pushTask(ItemChooser(player, ChooserMode::Wield, *this));
        return;
    case Command::Drop:
        pushTask(ItemChooser(player, ChooserMode::Drop, *this));
        return;
    case Command::PickUp:
        pickUp(here);
        return;
    case Command::Descend:
        descend(here);
        return;
    case Command::History:
        pushTask(*this);
        // Pushed above the prompt so the page runs first, and the prompt comes back when it is
        // done; Help works the same way.
        pushTask(HistoryTask());
        return;
    case Command::Help:
        pushTask(*this);
        pushTask(HelpTask());
        return;
    }
}

void PlayerCommandTask::pickUp(Cell* here) const {
    if (here == nullptr || here->items.empty()) {
        pushTask(*this);
        postMessage(NOTHING_HERE_TEXT);
    } else if (here->items.size() == 1) {
        // A single item is taken directly with no chooser; when there are several, the chooser is
        // given this prompt.
        pushTask(PickUpTask(player, here->items.front().get()));
    } else {
        pushTask(ItemChooser(player, ChooserMode::PickUp, *this));
    }
}

void PlayerCommandTask::descend(Cell* here) const {
    if (here == nullptr || !here->isStairs) {
        pushTask(*this);
        postMessage(NO_STAIRS_TEXT);
    } else if (player->overloaded()) {
        pushTask(*this);
        postMessage(TOO_HEAVY_TEXT);
    } else if (++dungeon->depth < LEVEL_COUNT) {
        pushTask(NewLevelTask(dungeon, (*themeOrder)[dungeon->depth]));
    } else {
        // The rescue: the chamber, his last words, SPACE, then THE END for good.
        pushTask(TheEndTask(dungeon));
        // Pushed after TheEndTask, so it runs first and the messages are shown before the banner.
        pushTask(MessageFlushTask(true));
        postMessage(LAST_WORDS_TEXT);
        postMessage(CHAMBER_TEXT);
    }
}
