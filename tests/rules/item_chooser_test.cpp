/*
 * Tests the item chooser that the command prompt opens to put on or activate, wield, drop or pick
 * up an item. Each test starts from the player's starting kit set up by the KitTest fixture.
 * open() pushes a chooser, runs tasks until a key is wanted and draws it; the test then reads
 * console rows and cell colours or presses keys. Row 0 holds the title and the accepted keys,
 * items start at row 2 with one row per letter, and the key to the marks follows after a blank
 * row. Choosing an item hands over to the command tasks, whose messages and inventory changes are
 * checked once acknowledge() has been called.
 */
#include "core/key_codes.h"
#include "rules/item_chooser.h"
#include "rules/item_commands.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/console.h"
#include "core/message_log.h"
#include "core/task.h"
#include "core/wrap_text.h"
#include "rules/upkeep.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/item.h"
#include "support/console_rows.h"
#include "support/kit_fixture.h"
#include "support/scenario.h"
#include "support/task_driver.h"

namespace {

// Colours the tests expect on notes: the (held), hand and tag suffixes, the key lines under the
// list and the page pointer.
constexpr ColourPair NOTE_COLOURS{128, 128, 255, 0, 0, 0};
// Colours the tests expect at the start of a row whose item the current mode cannot use.
constexpr ColourPair GREY{128, 128, 128, 0, 0, 0};

// Column just past the text, so the keys after a title start at endOf(title) + 1, past the
// separating space.
[[nodiscard]] int endOf(const std::string& text) {
    return static_cast<int>(text.size());
}

// True only while the chooser is the single task on the stack, which tells a key that was ignored
// from one that closed the chooser or pushed a follow-up task.
[[nodiscard]] bool chooserOpen() {
    return taskCount() == 1 && dynamic_cast<const ItemChooser*>(topTask()) != nullptr;
}

class ItemChooserTest : public KitTest {
protected:
    // Opens the chooser as the command prompt does, and draws it.
    void open(ChooserMode mode) {
        // The chooser is built with a CommandPrompt; escape and refusals end back at the prompt,
        // as backAtPrompt() checks in the tests below.
        pushTask(ItemChooser(player, mode, CommandPrompt()));
        // Runs tasks first so that the frame drawn is the one waiting for a key.
        runUntilInput();
        redraw();
    }
    void redraw() {
        // Clearing first keeps rows of an earlier, longer frame from showing through a shorter
        // one, such as a one-item second page drawn after a full first page.
        clearConsole();
        drawTopTask();
    }
    void press(const KeyEvent& key) {
        // Redraws after every key so the rows read next show the state the key left; tests that
        // only check state call pressKey() directly.
        pressKey(key);
        redraw();
    }

    // Lays count daggers with bonuses 0 to count - 1, so each lists as a "+N dagger" with damage
    // [N+1 to N+6] and its place in the list can be read from the bonus: "+25 dagger [26-31]" is
    // the 26th item, letter z.
    void layDaggers(int count) const {
        for (int bonus = 0; bonus < count; ++bonus) {
            here().items.push_back(std::make_unique<Weapon>(Dagger, bonus));
        }
    }
};

// -- the list as drawn

TEST_F(ItemChooserTest, StartingKitReadsWithWeightsSlotsAndTag) {
    // The kit's candle is letter j; it is lit with 37 turns left and given a tag so its row shows
    // both.
    auto& candle = carried<Candle>('j');
    candle.lit = true;
    candle.tag = "[lit]";
    candle.turnsLeft = 37;
    // Rebuilt so the names the list reads carry the new turns and tag.
    candle.rebuildNames();

    open(ChooserMode::PutOnOrActivate);

    const std::string title = "Choose an item to put on / activate:";
    // Fourteen items give the letter range A-N; the title is drawn in message colours and the keys
    // in prompt colours.
    EXPECT_EQ(consoleRowText(0), paddedRow(title + " A-N ESC"));
    EXPECT_EQ(consoleCell(0, 0).colours, MESSAGE_COLOURS);
    EXPECT_EQ(consoleCell(endOf(title), 0).colours, MESSAGE_COLOURS);
    // Columns endOf + 1 to endOf + 5 span "A-N" and the E of ESC; column 55 lies past the keys and
    // is back to message colours.
    EXPECT_EQ(consoleCell(endOf(title) + 1, 0).colours, PROMPT_COLOURS);
    EXPECT_EQ(consoleCell(endOf(title) + 5, 0).colours, PROMPT_COLOURS);
    EXPECT_EQ(consoleCell(55, 0).colours, MESSAGE_COLOURS);

    // A trailing * marks a double weight item and the brackets its combat damage, as the key on
    // rows 17 and 18 says; notes such as (held) follow after one space.
    const std::string sword = "(a) +5 sword [6-15]*";
    EXPECT_EQ(consoleRowText(2), paddedRow(sword + " (held)"));
    EXPECT_EQ(consoleRowText(3), paddedRow("(b) +5 dagger [6-11]"));
    const std::string might = "(c) ring of might [+1-6]";
    EXPECT_EQ(consoleRowText(4), paddedRow(might + " (right hand)"));
    EXPECT_EQ(consoleRowText(8), paddedRow("(g) +4 staff of disintegration [5-10]{3 charges}*"));
    EXPECT_EQ(consoleRowText(9), paddedRow("(h) wand of displacement {7 charges}"));
    const std::string lit = "(j) candle of invisibility {37 turns}";
    EXPECT_EQ(consoleRowText(11), paddedRow(lit + " [lit]"));
    // Letter n, the fourteenth item, is on row 15; row 16 is the blank row before the key.
    EXPECT_EQ(consoleRowText(15), paddedRow("(n) scroll of magic mapping"));
    EXPECT_EQ(consoleRowText(16), paddedRow(""));
    EXPECT_EQ(consoleRowText(17), paddedRow("[] = combat damage"));
    EXPECT_EQ(consoleRowText(18), paddedRow(" * = double weight items"));

    // Each note starts one column after its item's text and is drawn in note colours, as is the
    // first key line.
    EXPECT_EQ(consoleCell(endOf(sword) + 1, 2).colours, NOTE_COLOURS);
    EXPECT_EQ(consoleCell(endOf(might) + 1, 4).colours, NOTE_COLOURS);
    EXPECT_EQ(consoleCell(endOf(lit) + 1, 11).colours, NOTE_COLOURS);
    EXPECT_EQ(consoleCell(0, 17).colours, NOTE_COLOURS);
}

// Every item is listed in every mode; only its colour shows whether the mode can use it.
TEST_F(ItemChooserTest, EachModeBrightensWhatItCanUse) {
    struct Case {
        ChooserMode mode;
        const char* title;
        const char* bright; // one mark per item of the kit, 'x' bright, '.' grey
    };
    const Case cases[] = {
        {ChooserMode::PutOnOrActivate, "Choose an item to put on / activate:", "..xxxxxxxxxxxx"},
        {ChooserMode::Wield, "Choose an item to wield:", "xx....x......."},
        {ChooserMode::Drop, "Choose an item to drop:", "xxxxxxxxxxxxxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case starts from an empty task stack so the previous case's chooser is not left
        // under the new one.
        resetTaskStack();
        open(c.mode);
        EXPECT_EQ(consoleRowText(0), paddedRow(std::string(c.title) + " A-N ESC"));
        // 14 is the kit's item count; item i is drawn on row 2 + i.
        for (int i = 0; i < 14; ++i) {
            const bool bright = c.bright[i] == 'x';
            EXPECT_EQ(consoleCell(0, 2 + i).colours, bright ? DEFAULT_COLOURS : GREY)
                << "item " << static_cast<char>('a' + i);
        }
    }
}

// With nothing to list, the title drops its letter range, the list reads "nothing" in default
// colours and the key moves up to row 4.
TEST_F(ItemChooserTest, EmptyListSaysNothingAndIgnoresLetters) {
    player->equipped = {};
    player->inventory.clear();
    open(ChooserMode::Drop);

    EXPECT_EQ(consoleRowText(0), paddedRow("Choose an item to drop: ESC"));
    EXPECT_EQ(consoleRowText(2), paddedRow("nothing"));
    EXPECT_EQ(consoleCell(0, 2).colours, DEFAULT_COLOURS);
    EXPECT_EQ(consoleRowText(4), paddedRow("[] = combat damage"));

    // A letter with no item behind it leaves the chooser open and unchanged.
    press(characterKey('a'));
    EXPECT_TRUE(chooserOpen());
    EXPECT_EQ(consoleRowText(2), paddedRow("nothing"));
}

// -- pages of 26

// Twenty-six items fill a page; one more brings a pointer to the page below.
// The first page stays put for the keys that would leave it the other way.
TEST_F(ItemChooserTest, FirstPageHoldsTwentySixItems) {
    struct Case {
        int items;
        std::vector<std::pair<int, std::string>> rows;
        std::vector<int> keysThatStay;
    };
    // With 26 items, rows 2 to 27 hold a to z and no page key moves the list. A 27th item adds
    // PGDN to the title and a pointer on row 29, pushing the key down to row 31; only the keys
    // that go up stay put.
    const Case cases[] = {
        {26,
         {{0, "Choose an item to pick up: A-Z ESC"},
          {27, "(z) +25 dagger [26-31]"},
          {28, ""},
          {29, "[] = combat damage"}},
         {KEY_PAGE_DOWN, KEY_KEYPAD_3, KEY_PAGE_UP, KEY_KEYPAD_9}},
        {27,
         {{0, "Choose an item to pick up: A-Z PGDN ESC"},
          {27, "(z) +25 dagger [26-31]"},
          {28, ""},
          {29, "... (page down)"},
          {31, "[] = combat damage"}},
         {KEY_PAGE_UP, KEY_KEYPAD_9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        // Gives each case a fresh start, so the second case's 27 daggers are not added to the
        // first case's 26.
        restart(KIT_ROOM);
        layDaggers(c.items);
        open(ChooserMode::PickUp);
        for (const auto& [row, text] : c.rows) {
            EXPECT_EQ(consoleRowText(row), paddedRow(text)) << "row " << row;
        }
        // After each key the first page must still start with the +0 dagger.
        for (const int key : c.keysThatStay) {
            press(codeKey(key));
            EXPECT_TRUE(chooserOpen());
            EXPECT_EQ(consoleRowText(2), paddedRow("(a) +0 dagger [1-6]")) << "key " << key;
        }
    }
}

TEST_F(ItemChooserTest, TwentySeventhItemIsOnThePageBelow) {
    layDaggers(27);
    open(ChooserMode::PickUp);
    EXPECT_EQ(consoleCell(0, 29).colours, NOTE_COLOURS) << "the pointer to the page below";

    // The second page holds one item, lettered again from a, under a pointer back up; the title
    // offers only A and PGUP.
    const std::vector<std::string> secondPage{
        paddedRow("Choose an item to pick up: A PGUP ESC"),
        paddedRow(""),
        paddedRow("... (page up)"),
        paddedRow(""),
        paddedRow("(a) +26 dagger [27-32]"),
        paddedRow(""),
        paddedRow("[] = combat damage"),
    };
    const auto expectSecondPage = [&](const char* after) {
        for (size_t row = 0; row < secondPage.size(); ++row) {
            EXPECT_EQ(consoleRowText(static_cast<int>(row)), secondPage[row])
                << "row " << row << " after " << after;
        }
    };
    press(codeKey(KEY_PAGE_DOWN));
    expectSecondPage("page down");
    // Page down on the last page keeps it.
    press(codeKey(KEY_PAGE_DOWN));
    expectSecondPage("page down on the last page");
    // Keypad 9 goes up and keypad 3 goes down, like page up and page down.
    press(codeKey(KEY_KEYPAD_9));
    EXPECT_EQ(consoleRowText(2), paddedRow("(a) +0 dagger [1-6]"));
    press(codeKey(KEY_PAGE_UP));
    EXPECT_EQ(consoleRowText(2), paddedRow("(a) +0 dagger [1-6]"));
    press(codeKey(KEY_KEYPAD_3));
    expectSecondPage("keypad 3");

    // Letter a on page two is the 27th floor item, the last one, not the first item of the list.
    const Item* last = here().items.back().get();
    pressKey(characterKey('a'));
    acknowledge();
    EXPECT_EQ(player->inventory.back().get(), last);
    EXPECT_EQ(here().items.size(), 26u);
    // With 26 items left, the follow-up message says several items lie here instead of naming one.
    EXPECT_EQ(messages, (std::vector<std::string>{"You pick up a +26 dagger.",
                                                  "There are several items here."}));
}

// -- choosing

TEST_F(ItemChooserTest, LetterCaseDoesNotMatter) {
    for (const char letter : {'c', 'C'}) {
        SCOPED_TRACE(letter);
        restart(KIT_ROOM);
        // Letter c is the ring of might; after the drop it must be the only item on the floor.
        const Item* might = &carried('c');
        open(ChooserMode::Drop);
        pressKey(characterKey(letter));
        acknowledge();
        ASSERT_EQ(here().items.size(), 1u);
        EXPECT_EQ(here().items.front().get(), might);
    }
}

TEST_F(ItemChooserTest, RefusalsSayWhyAndTakeNoTime) {
    struct Case {
        const char* what;
        ChooserMode mode;
        char letter;
        std::function<void(Creature&)> setup;
        bool grey;
        const char* message;
    };
    const auto nothing = [](Creature&) {};
    // A third ring is not grey: a ring can be put on, and only the two full hands refuse it once
    // it is chosen. The staff and the candle turn grey once their charges or turns run out.
    const Case cases[] = {
        {"a ring wielded", ChooserMode::Wield, 'c', nothing, true, "You cannot wield that!"},
        {"the wand of fire wielded", ChooserMode::Wield, 'i', nothing, true,
         "You cannot wield that!"},
        {"a weapon put on", ChooserMode::PutOnOrActivate, 'b', nothing, true,
         "You cannot put on / activate that!"},
        {"a third ring", ChooserMode::PutOnOrActivate, 'd',
         [](Creature& p) { p.equipped[LEFT_HAND_SLOT] = p.inventory[4].get(); }, false,
         "You must take off a ring before putting another one on!"},
        {"an empty staff", ChooserMode::PutOnOrActivate, 'g',
         [](Creature& p) {
             // Index 6 is the staff, letter g; the candle below is index 9, letter j.
             auto& staff = dynamic_cast<Wand&>(*p.inventory[6]);
             staff.charges = 0;
             staff.rebuildNames();
         },
         true, "The +4 staff of disintegration is exhausted!"},
        {"a burnt-out candle", ChooserMode::PutOnOrActivate, 'j',
         [](Creature& p) {
             auto& candle = dynamic_cast<Candle&>(*p.inventory[9]);
             candle.turnsLeft = 0;
             candle.rebuildNames();
         },
         true, "The candle of invisibility is exhausted!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart(KIT_ROOM);
        c.setup(*player);
        // Copied before opening so the check below shows that no slot changed.
        const auto equippedBefore = player->equipped;
        open(c.mode);
        // Letter a is on row 2, so letter d, for example, is on row 5.
        const int row = 2 + (c.letter - 'a');
        EXPECT_EQ(consoleCell(0, row).colours, c.grey ? GREY : DEFAULT_COLOURS);

        pressKey(characterKey(c.letter));
        // A refusal goes straight back to the prompt with one message and leaves the equipment and
        // the inventory as they were.
        EXPECT_TRUE(backAtPrompt());
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(player->equipped, equippedBefore);
        EXPECT_EQ(player->inventory.size(), 14u);
    }
}

TEST_F(ItemChooserTest, EscapeReturnsToTheCommandPrompt) {
    for (const ChooserMode mode :
         {ChooserMode::PutOnOrActivate, ChooserMode::Wield, ChooserMode::Drop}) {
        resetTaskStack();
        open(mode);
        pressKey(codeKey(KEY_ESCAPE));
        EXPECT_TRUE(backAtPrompt()) << "mode " << static_cast<int>(mode);
    }
    // Escape in any mode says nothing and drops nothing.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(player->inventory.size(), 14u);
}

TEST_F(ItemChooserTest, RingsFindAHand) {
    struct Case {
        const char* what;
        std::function<void(Creature&)> setup;
        char letter;
        std::array<int, 2> hands; // the kit's index in the left and right hand, -1 for none
        const char* message;
    };
    const auto nothing = [](Creature&) {};
    // In the kit the ring of might, c at index 2, is worn on the right hand. Choosing it takes it
    // off; d goes to the free left hand; with the right hand emptied, e goes there rather than to
    // the left; c worn on the left comes off from there.
    const Case cases[] = {
        {"the worn ring comes off", nothing, 'c', {-1, -1}, "You take off a ring of might."},
        {"the free left hand", nothing, 'd', {3, 2}, "You put on a ring of monster detection."},
        {"the right hand first",
         [](Creature& p) { p.equipped[RIGHT_HAND_SLOT] = nullptr; },
         'e',
         {-1, 4},
         "You put on a ring of fire resistance."},
        {"off the left hand",
         [](Creature& p) {
             p.equipped[RIGHT_HAND_SLOT] = nullptr;
             p.equipped[LEFT_HAND_SLOT] = p.inventory[2].get();
         },
         'c',
         {-1, -1},
         "You take off a ring of might."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart(KIT_ROOM);
        c.setup(*player);
        open(ChooserMode::PutOnOrActivate);
        pressKey(characterKey(c.letter));
        acknowledge();
        EXPECT_EQ(taskCount(), 0) << "the turn is used";
        // Turns a kit index into the item at that index, and -1 into an empty slot.
        const auto kitItem = [&](int index) {
            return index < 0 ? nullptr : player->inventory[static_cast<size_t>(index)].get();
        };
        EXPECT_EQ(player->equipped[LEFT_HAND_SLOT], kitItem(c.hands[0]));
        EXPECT_EQ(player->equipped[RIGHT_HAND_SLOT], kitItem(c.hands[1]));
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
    }
}

TEST_F(ItemChooserTest, WieldingTakesTheWeaponHand) {
    struct Case {
        char letter;
        int held; // the kit's index in the weapon hand, -1 for none
        const char* message;
    };
    // Choosing the held sword puts it away and leaves the hand empty, while b and g take its
    // place; the inventory stays at 14 either way.
    const Case cases[] = {
        {'a', -1, "You put away a +5 sword."},
        {'b', 1, "You wield a +5 dagger."},
        {'g', 6, "You wield a +4 staff of disintegration."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        restart(KIT_ROOM);
        open(ChooserMode::Wield);
        pressKey(characterKey(c.letter));
        acknowledge();
        EXPECT_EQ(taskCount(), 0);
        EXPECT_EQ(player->equipped[HELD_SLOT],
                  c.held < 0 ? nullptr : player->inventory[static_cast<size_t>(c.held)].get());
        EXPECT_EQ(player->inventory.size(), 14u);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
    }
}

TEST_F(ItemChooserTest, PuttingAwayTheSwordFightsBareHandedFromTheNextUpkeep) {
    open(ChooserMode::Wield);
    pressKey(characterKey('a'));
    acknowledge();
    // Damage still shows the sword's values until recompute() runs.
    EXPECT_EQ(player->damageMin, 7);
    EXPECT_EQ(player->damageMax, 21);

    // recompute() applies the change: the player is unarmed, and the ring of might raises the bare
    // hand's 1-4 to 2-10.
    recompute(*player);
    EXPECT_TRUE(player->unarmed);
    // The natural 1-4, with the ring of might.
    EXPECT_EQ(player->damageMin, 2);
    EXPECT_EQ(player->damageMax, 10);
}

// -- picking up and dropping

TEST_F(ItemChooserTest, OneOfSeveralIsPickedUpAndTheRestNamed) {
    // The two floor items list as a and b; a capital B is used to choose the mace.
    here().items.push_back(std::make_unique<Weapon>(Axe, 0));
    here().items.push_back(std::make_unique<Weapon>(Mace, 1));
    const Item* mace = here().items.back().get();
    open(ChooserMode::PickUp);
    EXPECT_EQ(consoleRowText(0), paddedRow("Choose an item to pick up: A-B ESC"));
    EXPECT_EQ(consoleRowText(2), paddedRow("(a) +0 axe [1-10]*"));
    EXPECT_EQ(consoleRowText(3), paddedRow("(b) +1 mace [2-9]*"));

    pressKey(characterKey('B'));
    acknowledge();

    EXPECT_EQ(taskCount(), 0);
    EXPECT_EQ(player->inventory.back().get(), mace);
    ASSERT_EQ(here().items.size(), 1u);
    // With one item left, the message names it instead of saying several lie here.
    EXPECT_EQ(messages,
              (std::vector<std::string>{"You pick up a +1 mace.", "There is a +0 axe here."}));
}

TEST_F(ItemChooserTest, DroppingTheHeldSwordEmptiesTheWeaponHand) {
    const Item* sword = &carried('a');
    open(ChooserMode::Drop);
    pressKey(characterKey('a'));
    acknowledge();

    EXPECT_EQ(taskCount(), 0);
    // Dropping the held sword also empties the weapon slot, so no slot points at an item on the
    // floor.
    EXPECT_EQ(player->equipped[HELD_SLOT], nullptr);
    EXPECT_EQ(player->inventory.size(), 13u);
    ASSERT_EQ(here().items.size(), 1u);
    EXPECT_EQ(here().items.front().get(), sword);
    EXPECT_EQ(messages, std::vector<std::string>{"You drop a +5 sword."});
}

// -- the direction prompt

TEST_F(ItemChooserTest, DirectionPromptWaitsAndEscapeKeepsTheCharge) {
    struct Case {
        char letter;
        const char* prompt;
    };
    const Case cases[] = {
        {'g', "Zap disintegration in which direction?"},
        {'h', "Displace in which direction?"},
        {'i', "Zap fire in which direction?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        restart(KIT_ROOM);
        const auto& wand = carried<Wand>(c.letter);
        const int charges = wand.charges;
        open(ChooserMode::PutOnOrActivate);
        // A staff or wand pushes an ActivateTask asking for a direction; no charge is spent yet.
        press(characterKey(c.letter));
        ASSERT_NE(dynamic_cast<const ActivateTask*>(topTask()), nullptr);

        const std::string prompt = c.prompt;
        EXPECT_EQ(consoleRowText(0), paddedRow(prompt + " ARROW ESC"));
        EXPECT_EQ(consoleCell(0, 0).colours, MESSAGE_COLOURS);
        EXPECT_EQ(consoleCell(endOf(prompt), 0).colours, MESSAGE_COLOURS);
        EXPECT_EQ(consoleCell(endOf(prompt) + 1, 0).colours, PROMPT_COLOURS);
        // Columns endOf + 1 to endOf + 7 span "ARROW" and the E of ESC.
        EXPECT_EQ(consoleCell(endOf(prompt) + 7, 0).colours, PROMPT_COLOURS);

        // x is not a direction, so the prompt stays and is the only task on the stack.
        press(characterKey('x'));
        EXPECT_NE(dynamic_cast<const ActivateTask*>(topTask()), nullptr);
        EXPECT_EQ(taskCount(), 1);

        // Escape from the direction prompt cancels with no message and the charge count unchanged.
        pressKey(codeKey(KEY_ESCAPE));
        EXPECT_TRUE(backAtPrompt());
        EXPECT_EQ(wand.charges, charges);
        EXPECT_TRUE(messages.empty());
    }
}

} // namespace
