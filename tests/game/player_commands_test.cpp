/*
 * Runs PlayerCommandTask for one key at a time on an otherwise empty stack, then reads the result
 * from the player's position, the dungeon depth and what is left on the stack. An empty stack
 * means the command used the turn. PlayerCommandTask back at index 0 means no time passed, and
 * whatever sits above it at index 1 (a message, a history or help page) is what the key brought
 * up. Most cases build a fresh Scenario; THEMES puts the middle levels out of order so that the
 * theme of a queued level shows which depth it was taken for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/key_codes.h"
#include "core/key_script.h"
#include "core/message_log.h"
#include "core/task.h"
#include "game/player_commands.h"
#include "game/turn_tasks.h"
#include "rules/item_chooser.h"
#include "rules/item_commands.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/item.h"
#include "support/scenario.h"
#include "support/task_driver.h"
#include "ui/history_page.h"
#include "ui/status_line.h"
#include "ui/text_pages.h"

namespace {

// Each must match, word for word, the message the command posts; tests find it at index 1 above
// the returned prompt.
constexpr char TOO_HEAVY[] = "You are carrying too much to move. (D to drop)";
constexpr char NOTHING_HERE[] = "There is nothing here to pick up.";
constexpr char NO_STAIRS[] = "The are no stairs here.";

// The > character, typed on the full stop key.
constexpr KeyEvent DESCEND{'>', '.'};

// The middle levels out of order, so that a theme shows the depth it was taken for.
constexpr ThemeOrder THEMES{0, 3, 1, 2, 4};

// The player starts at (3, 3) with floor on all eight sides, so every step from there succeeds.
const std::vector<std::string> OPEN_ROOM = {
    "#######", //
    "#.....#", //
    "#.....#", //
    "#..@..#", //
    "#.....#", //
    "#.....#", //
    "#######", //
};

class PlayerCommandsTest : public GameTest {
protected:
    // Runs one command on an empty stack, as the turn gives the player.
    static void command(Scenario& scenario, const KeyEvent& key) {
        // An empty stack at the start means that the task count afterwards reflects only what this
        // one command left behind.
        ASSERT_EQ(taskCount(), 0);
        pushTask(PlayerCommandTask(scenario.dungeon.get(), scenario.player, &THEMES));
        runTopTask(&key);
    }

    // No time passed: the prompt is back at the bottom, waiting again.
    [[nodiscard]] static bool putBack() {
        // Index 0 is the bottom of the stack, where the prompt is put back when a key costs no
        // time.
        return dynamic_cast<const PlayerCommandTask*>(taskAt(0)) != nullptr;
    }

    // The text of the message task at index, or "" when there is none.
    [[nodiscard]] static std::string messageAt(int index) {
        const auto* message = dynamic_cast<const MessageTask*>(taskAt(index));
        return message != nullptr ? message->text() : std::string();
    }

    // Runs the stack until it waits, so that the message is on screen before the command, as the
    // shown flag asserts.
    static void showMessage(const std::string& text) {
        postMessage(text);
        runUntilInput();
        ASSERT_TRUE(messageLog().shown);
    }
};

TEST_F(PlayerCommandsTest, EveryMovementKeyStepsItsWay) {
    struct Direction {
        int dx;
        int dy;
        std::vector<KeyEvent> keys;
    };
    // Arrows, keypad and digits, and the laptop letters 7 8 9 / U . O / J K L.
    // Shift on a letter and Num Lock on the keypad add a character; the key
    // code still decides.
    const Direction directions[] = {
        {0, -1, {codeKey(KEY_UP), codeKey(KEY_KEYPAD_8), {'8', '8'}, {'8', KEY_KEYPAD_8}}},
        {0, 1, {codeKey(KEY_DOWN), codeKey(KEY_KEYPAD_2), {'2', '2'}, {'k', 'k'}, {'K', 'k'}}},
        {-1, 0, {codeKey(KEY_LEFT), codeKey(KEY_KEYPAD_4), {'4', '4'}, {'u', 'u'}}},
        {1, 0, {codeKey(KEY_RIGHT), codeKey(KEY_KEYPAD_6), {'6', '6'}, {'o', 'o'}}},
        {-1, -1, {codeKey(KEY_HOME), codeKey(KEY_KEYPAD_7), {'7', '7'}}},
        {1, -1, {codeKey(KEY_PAGE_UP), codeKey(KEY_KEYPAD_9), {'9', '9'}}},
        {-1, 1, {codeKey(KEY_END), codeKey(KEY_KEYPAD_1), {'1', '1'}, {'j', 'j'}}},
        {1, 1, {codeKey(KEY_PAGE_DOWN), codeKey(KEY_KEYPAD_3), {'3', '3'}, {'l', 'l'}}},
    };
    // Each key gets its own scenario from (3, 3), so a step to (3 + dx, 3 + dy) and an empty stack
    // show both the direction and a used turn.
    for (const Direction& direction : directions) {
        for (const KeyEvent& key : direction.keys) {
            SCOPED_TRACE("key " + keyText(key));
            resetTaskStack();
            Scenario scenario(OPEN_ROOM);
            command(scenario, key);
            EXPECT_EQ(scenario.player->x, 3 + direction.dx);
            EXPECT_EQ(scenario.player->y, 3 + direction.dy);
            EXPECT_EQ(taskCount(), 0) << "a step uses the turn";
        }
    }
}

TEST_F(PlayerCommandsTest, DirectionForKeyLeavesOtherKeysAlone) {
    int dx = 7;
    int dy = 7;
    // The digit 5 gives no direction, and when the call returns false dx and dy keep their earlier
    // 7s.
    EXPECT_FALSE(directionForKey(KeyEvent{'5', '5'}, dx, dy));
    EXPECT_FALSE(directionForKey(KeyEvent{'K', 'K'}, dx, dy)) << "looked up by key code only";
    EXPECT_EQ(dx, 7);
    EXPECT_EQ(dy, 7);
    // Keypad 3 is the south-east step: (1, 1).
    EXPECT_TRUE(directionForKey(codeKey(KEY_KEYPAD_3), dx, dy));
    EXPECT_EQ(dx, 1);
    EXPECT_EQ(dy, 1);
}

TEST_F(PlayerCommandsTest, IgnoredKeysKeepTheMessageAndTheOthersClearIt) {
    Scenario scenario(OPEN_ROOM);
    // For each ignored key code, the message stays shown and the prompt is the only task left.
    for (const int ignored : IGNORED_KEYS) {
        SCOPED_TRACE("key code " + std::to_string(ignored));
        resetTaskStack();
        resetMessageLog();
        showMessage("The goblin hits you [3].");
        command(scenario, codeKey(ignored));
        EXPECT_TRUE(messageLog().shown);
        EXPECT_TRUE(putBack());
        EXPECT_EQ(taskCount(), 1);
    }
    resetTaskStack();
    // x is not a command, yet it is not ignored, so it still takes the message away.
    command(scenario, KeyEvent{'x', 'x'});
    EXPECT_FALSE(messageLog().shown) << "an accepted key takes the message away";
    EXPECT_TRUE(putBack()) << "x is no command";
}

TEST_F(PlayerCommandsTest, BumpingAWallOrTheEdgeCostsNoTimeAndSaysNothing) {
    // The player starts at (0, 0), the map's corner, so north, west and north-west all lead off
    // the map.
    Scenario scenario({
        "@.#", //
        "...", //
    });
    const KeyEvent bumps[] = {
        codeKey(KEY_UP),   // north: off the map
        codeKey(KEY_LEFT), // west: off the map
        codeKey(KEY_HOME), // north-west: off the map
    };
    for (const KeyEvent& bump : bumps) {
        resetTaskStack();
        command(scenario, bump);
        EXPECT_TRUE(putBack());
        EXPECT_EQ(taskCount(), 1) << "no message";
    }
    resetTaskStack();
    command(scenario, codeKey(KEY_RIGHT)); // east, onto the floor
    // From (1, 0), east is the rock at (2, 0): the player stays at x = 1, no time passes and no
    // message is queued.
    command(scenario, KeyEvent{'6', '6'}); // east again, into the rock
    EXPECT_EQ(scenario.player->x, 1);
    EXPECT_TRUE(putBack());
    EXPECT_EQ(taskCount(), 1);
}

TEST_F(PlayerCommandsTest, OverloadedPlayerMayAttackButNotMoveOrDescend) {
    Scenario scenario({
        "#####", //
        "#>@g#", //
        "#####", //
    });
    scenario.addMonster(GOBLIN_KIND, 'g');
    scenario.revealAll();
    // One unit over the limit is enough to count as overloaded.
    scenario.player->carriedWeight = scenario.player->weightLimit() + 1;

    // From (2, 1) the stairs are west at (1, 1); the move is refused, he stays put and TOO_HEAVY
    // is queued above the prompt.
    command(scenario, codeKey(KEY_LEFT)); // west, onto the stairs
    EXPECT_EQ(scenario.player->x, 2);
    EXPECT_TRUE(putBack());
    EXPECT_EQ(messageAt(1), TOO_HEAVY);

    resetTaskStack();
    command(scenario, codeKey(KEY_RIGHT)); // east, into the goblin
    EXPECT_FALSE(putBack()) << "the attack uses the turn";
    EXPECT_GT(taskCount(), 0) << "the attack is reported";
    runUntilInput();
    EXPECT_NE(messageLog().current.find("goblin"), std::string::npos) << messageLog().current;

    // Standing on the stairs, still too heavy to go down.
    resetTaskStack();
    scenario.player->moveTo(scenario.dungeon.get(), 1, 1);
    command(scenario, DESCEND);
    EXPECT_EQ(scenario.dungeon->depth, 0);
    EXPECT_TRUE(putBack());
    EXPECT_EQ(messageAt(1), TOO_HEAVY);
}

TEST_F(PlayerCommandsTest, RestUsesTheTurnWherever) {
    // All three leave the player at (3, 3) with an empty stack: the turn is used without moving.
    const KeyEvent rests[] = {{'.', '.'}, codeKey(KEY_KEYPAD_5), {'5', '5'}};
    for (const KeyEvent& rest : rests) {
        resetTaskStack();
        Scenario scenario(OPEN_ROOM);
        command(scenario, rest);
        EXPECT_EQ(taskCount(), 0);
        EXPECT_EQ(scenario.player->x, 3);
        EXPECT_EQ(scenario.player->y, 3);
    }
}

TEST_F(PlayerCommandsTest, DescendKeysOnTheStairsQueueTheNextLevel) {
    // Return is accepted both with its own code and with the keypad-enter code.
    const KeyEvent descents[] = {DESCEND, RETURN_KEY, {'\r', KEY_KEYPAD_ENTER}};
    for (const KeyEvent& descent : descents) {
        SCOPED_TRACE("key " + keyText(descent));
        resetTaskStack();
        Scenario scenario({"#>@#"});
        scenario.player->moveTo(scenario.dungeon.get(), 1, 0);
        scenario.dungeon->depth = 3;
        command(scenario, descent);
        // The depth is raised at once, and only the task that builds the new level is left.
        EXPECT_EQ(scenario.dungeon->depth, 4);
        ASSERT_EQ(taskCount(), 1);
        EXPECT_NE(dynamic_cast<const NewLevelTask*>(topTask()), nullptr);
    }

    resetTaskStack();
    Scenario scenario({"#>@#"});
    scenario.player->moveTo(scenario.dungeon.get(), 1, 0);
    scenario.dungeon->depth = 1;
    command(scenario, DESCEND);
    const auto* newLevel = dynamic_cast<const NewLevelTask*>(topTask());
    ASSERT_NE(newLevel, nullptr);
    // From depth 1 to 2 the theme is THEMES[2], which is 1; THEMES[1] would be 3, so a theme taken
    // for the old depth would show.
    EXPECT_EQ(newLevel->theme, THEMES[2]) << "the theme of the depth he goes down to";
}

TEST_F(PlayerCommandsTest, DescendingAwayFromTheStairsIsRefused) {
    Scenario scenario({"#>@#"});
    // The player stands at (2, 0), beside the stairs at (1, 0) but not on them.
    command(scenario, DESCEND);
    EXPECT_EQ(scenario.dungeon->depth, 0);
    EXPECT_TRUE(putBack());
    EXPECT_EQ(messageAt(1), NO_STAIRS);
}

TEST_F(PlayerCommandsTest, ItemKeysOpenTheChooserInTheirMode) {
    struct ChooserCase {
        KeyEvent key;
        ChooserMode mode;
    };
    const ChooserCase cases[] = {
        {{'i', 'i'}, ChooserMode::PutOnOrActivate},
        {{'I', 'i'}, ChooserMode::PutOnOrActivate},
        {{'a', 'a'}, ChooserMode::PutOnOrActivate},
        {{'w', 'w'}, ChooserMode::Wield},
        {{'d', 'd'}, ChooserMode::Drop},
    };
    for (const ChooserCase& chooserCase : cases) {
        SCOPED_TRACE(std::string(1, chooserCase.key.character));
        resetTaskStack();
        Scenario scenario(OPEN_ROOM);
        command(scenario, chooserCase.key);
        ASSERT_EQ(taskCount(), 1);
        const auto* chooser = dynamic_cast<const ItemChooser*>(topTask());
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->mode, chooserCase.mode);
        // The chooser keeps a PlayerCommandTask to push back if the player leaves without
        // choosing.
        EXPECT_NE(dynamic_cast<const PlayerCommandTask*>(chooser->returnTask.get()), nullptr)
            << "the chooser can give the prompt back";
    }
}

TEST_F(PlayerCommandsTest, PickUpDependsOnWhatLiesHere) {
    for (const int itemsHere : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(itemsHere) + " items");
        resetTaskStack();
        Scenario scenario(OPEN_ROOM);
        Cell* here = scenario.player->currentCell();
        for (int i = 0; i < itemsHere; ++i) {
            here->items.push_back(std::make_unique<Weapon>(Dagger, i));
        }
        // g is used with one item and P with none or two, so both keys are exercised.
        command(scenario, KeyEvent{itemsHere == 1 ? 'g' : 'P', itemsHere == 1 ? 'g' : 'p'});
        if (itemsHere == 0) {
            EXPECT_TRUE(putBack());
            EXPECT_EQ(messageAt(1), NOTHING_HERE);
        } else if (itemsHere == 1) {
            ASSERT_EQ(taskCount(), 1);
            const auto* pickUp = dynamic_cast<const PickUpTask*>(topTask());
            ASSERT_NE(pickUp, nullptr) << "one item is taken without a chooser";
            // The one item on the floor is taken straight away, as the PickUpTask's target.
            EXPECT_EQ(pickUp->item, here->items.front().get());
        } else {
            ASSERT_EQ(taskCount(), 1);
            const auto* chooser = dynamic_cast<const ItemChooser*>(topTask());
            ASSERT_NE(chooser, nullptr);
            EXPECT_EQ(chooser->mode, ChooserMode::PickUp);
        }
    }
}

TEST_F(PlayerCommandsTest, HistoryAndHelpOpenOverTheWaitingPrompt) {
    // The help key is ? typed on the slash key.
    const KeyEvent historyKeys[] = {{'m', 'm'}, {'M', 'm'}, codeKey(KEY_F2)};
    const KeyEvent helpKeys[] = {{'?', '/'}, codeKey(KEY_F1)};
    Scenario scenario(OPEN_ROOM);
    for (const KeyEvent& key : historyKeys) {
        resetTaskStack();
        command(scenario, key);
        EXPECT_TRUE(putBack());
        EXPECT_NE(dynamic_cast<const HistoryTask*>(taskAt(1)), nullptr);
    }
    for (const KeyEvent& key : helpKeys) {
        resetTaskStack();
        command(scenario, key);
        EXPECT_TRUE(putBack());
        EXPECT_NE(dynamic_cast<const HelpTask*>(taskAt(1)), nullptr);
    }
}

TEST_F(PlayerCommandsTest, WithoutAPlayerEveryKeyIsPutBack) {
    Scenario scenario(OPEN_ROOM, false);
    showMessage("Something happened.");
    // A command task without a player, on a level with none.
    pushTask(PlayerCommandTask(scenario.dungeon.get(), nullptr, &THEMES));
    const KeyEvent north = codeKey(KEY_UP);
    runTopTask(&north);
    EXPECT_TRUE(putBack());
    EXPECT_EQ(taskCount(), 1);
    // The key still counts as accepted: the message is cleared although nothing moved.
    EXPECT_FALSE(messageLog().shown);
}

} // namespace
