/*
 * Tests the automatic player's choice of keys on small drawn maps. build() makes a Scenario with
 * every cell revealed and pushes a command prompt. ask() queries the bot for a single key, and
 * playCommand() feeds up to five of its keys through the task driver, then answers any SPACE
 * prompts. Tests compare keys as (character,key code) text and check the state that results.
 * TearDown frees the scenario before resetting the records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot.h"
#include "core/key_codes.h"
#include "core/message_log.h"
#include "core/task.h"
#include "game/player_commands.h"
#include "game/process_records.h"
#include "game/turn_tasks.h"
#include "rules/item_chooser.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/field_of_view.h"
#include "state/item.h"
#include "support/play_out.h"
#include "support/scenario.h"
#include "support/task_driver.h"
#include "ui/history_page.h"
#include "ui/text_pages.h"

namespace {

constexpr KeyEvent SPACE{' ', KEY_SPACE};
constexpr KeyEvent ESCAPE{KEY_ESCAPE, KEY_ESCAPE};
// The starting kit, in order.
constexpr int POTION = 10;
// Index 5 of the starting kit; build() puts it on the left hand.
constexpr int POISON_RING = 5;
// Passed by address to every PlayerCommandTask; as a namespace-scope constant it outlives each
// task.
constexpr ThemeOrder THEMES{0, 1, 2, 3, 4};

// A missing key prints as "none", so it compares equal only to an expected std::nullopt.
[[nodiscard]] std::string describe(const std::optional<KeyEvent>& key) {
    if (!key) {
        return "none";
    }
    // Appended: GCC 12 takes "literal" + string for an overlapping copy in Release.
    std::string text = "(";
    text += std::to_string(static_cast<int>(key->character));
    text += ',';
    text += std::to_string(key->keyCode);
    text += ')';
    return text;
}

[[nodiscard]] std::string describe(const KeyEvent& key) {
    return describe(std::optional<KeyEvent>(key));
}

[[nodiscard]] KeyEvent letter(char character) {
    return KeyEvent{character, character};
}

class BotTest : public ::testing::Test {
protected:
    void TearDown() override {
        scenario.reset();
        resetProcessRecords();
    }

    // The player at his prompt with the ring of poison resistance on his
    // left hand, as the bot likes it, so it goes straight to its business.
    void build(const std::vector<std::string>& rows) {
        resetGlobalsForTest();
        scenario = std::make_unique<Scenario>(rows);
        player = scenario->player;
        // Equipping by index relies on the kit order above: index POISON_RING must hold the ring.
        player->equipped[LEFT_HAND_SLOT] = player->inventory[POISON_RING].get();
        scenario->revealAll();
        prompt();
    }

    void prompt() const { pushTask(PlayerCommandTask(scenario->dungeon.get(), player, &THEMES)); }

    [[nodiscard]] std::optional<KeyEvent> ask() {
        // turnsStarted goes to the bot with every query; only the exploring test advances it.
        return bot.nextKey(*scenario->dungeon, turnsStarted);
    }

    // The keys the bot presses for one command, up to what the command
    // shows; its messages are then read away with SPACE.
    [[nodiscard]] std::string playCommand() {
        std::string keys;
        // At most five keys, which bounds a bot that keeps asking; a zap needs three. The loop
        // also stops when the stack empties or a SPACE prompt appears, since prompts are answered
        // below.
        for (int i = 0; i < 5 && taskCount() > 0 && !spacePromptWaiting(); ++i) {
            const std::optional<KeyEvent> key = ask();
            if (!key) {
                break;
            }
            keys += describe(key);
            pressKey(*key);
        }
        // The command's messages are read away, so the next command starts at the prompt.
        while (spacePromptWaiting()) {
            pressKey(SPACE);
        }
        return keys;
    }

    std::unique_ptr<Scenario> scenario;
    Creature* player = nullptr;
    Bot bot{1};
    long turnsStarted = 0;
};

TEST_F(BotTest, AnswersPagesAndPromptsWithSpaceAndStopsWhenTheGameIsOver) {
    build({"@."});
    struct PageCase {
        const char* what;
        std::unique_ptr<Task> top;
        std::optional<KeyEvent> expected;
    };
    // Each case resets the stack and pushes one task; the last case pushes nothing, so the stack
    // is empty, and like THE END it expects no key at all.
    PageCase cases[] = {
        {"a SPACE prompt", std::make_unique<SpacePromptTask>(), SPACE},
        {"the title page", std::make_unique<TitleTask>(), SPACE},
        {"the help page", std::make_unique<HelpTask>(), SPACE},
        {"the history page", std::make_unique<HistoryTask>(), SPACE},
        {"a chooser it did not open",
         std::make_unique<ItemChooser>(player, ChooserMode::Drop,
                                       PlayerCommandTask(nullptr, player, &THEMES)),
         ESCAPE},
        {"THE END", std::make_unique<TheEndTask>(scenario->dungeon.get()), std::nullopt},
        {"GAME OVER", nullptr, std::nullopt},
    };
    for (const PageCase& page : cases) {
        SCOPED_TRACE(page.what);
        resetTaskStack();
        if (page.top) {
            pushTask(*page.top);
        }
        EXPECT_EQ(describe(ask()), describe(page.expected));
    }
}

TEST_F(BotTest, StrikesTheNeighbourThatHurtsMostForTheBlowsItTakes) {
    struct FightCase {
        const char* what;
        int bearHitPoints;
        int goblinHitPoints;
        int expectedKeyCode;
    };
    // Map "#g@B#" puts the goblin west (keypad 4) and the bear east (keypad 6). In each case the
    // bot is expected to strike the one at 1 hit point rather than the fresh one.
    const FightCase cases[] = {
        {"a bear nearly dead beside a fresh goblin", 1, 10, KEY_KEYPAD_6},
        {"a fresh bear beside a goblin nearly dead", 30, 1, KEY_KEYPAD_4},
    };
    for (const FightCase& fight : cases) {
        SCOPED_TRACE(fight.what);
        // Built anew for each case, so one case's monsters do not remain for the next.
        build({"#####", "#g@B#", "#####"});
        Creature* bear = scenario->addMonster(BEAR_KIND, 'B');
        Creature* goblin = scenario->addMonster(GOBLIN_KIND, 'g');
        bear->hitPoints = fight.bearHitPoints;
        goblin->hitPoints = fight.goblinHitPoints;
        EXPECT_EQ(describe(ask()), describe(KeyEvent{0, fight.expectedKeyCode}));
    }
}

TEST_F(BotTest, DrinksAPotionWhenBadlyHurt) {
    build({"@."});
    // At 12 hit points the bot drinks: 'i' opens the use list and 'a' + POTION, that is 'k', picks
    // index 10. The potion must bring him to 50.
    player->hitPoints = 12;
    EXPECT_EQ(playCommand(), describe(letter('i')) + describe(letter('a' + POTION)));
    EXPECT_EQ(player->hitPoints, 50);
    EXPECT_EQ(player->inventory.size(), 13U);
}

TEST_F(BotTest, DropsItsLeastUsefulItemWhenOverloaded) {
    build({"@."});
    // A decline of 50 pushes the carried weight over the limit, as the ASSERT confirms before the
    // command. The bot must answer 'd', then 'h', leaving the wand of displacement alone on the
    // floor.
    player->decline = 50;
    ASSERT_GT(player->carriedWeight, player->weightLimit());
    EXPECT_EQ(playCommand(), describe(letter('d')) + describe(letter('h')));
    const ItemList& floor = player->currentCell()->items;
    ASSERT_EQ(floor.size(), 1U);
    EXPECT_EQ(floor.front()->name, "wand of displacement");
}

TEST_F(BotTest, ZapsWhatSuitsTheDangerousMonsterInLine) {
    struct ZapCase {
        const char* what;
        int kind;
        char wandLetter;
    };
    const ZapCase cases[] = {
        {"the dragon shrugs off fire: the staff", DRAGON_KIND, 'g'},
        {"a troll takes the wand of fire", TROLL_KIND, 'i'},
    };
    for (const ZapCase& zap : cases) {
        SCOPED_TRACE(zap.what);
        build({"#######", "#@..M.#", "#######"});
        scenario->addMonster(zap.kind, 'M');
        // The wand's letter maps to its inventory index ('g' is 6, 'i' is 8). Charges are read
        // before the zap to check that exactly one is spent, aimed with keypad 6 at the monster
        // three squares east.
        const auto& wand = static_cast<const Wand&>(*player->inventory[zap.wandLetter - 'a']);
        const int charges = wand.charges;
        EXPECT_EQ(playCommand(), describe(letter('i')) + describe(letter(zap.wandLetter)) +
                                     describe(KeyEvent{0, KEY_KEYPAD_6}));
        EXPECT_EQ(wand.charges, charges - 1);
    }
}

TEST_F(BotTest, DescendsFromTheStairs) {
    build({"#####", "#@>.#", "#####"});
    // The drawing puts him at (1,1); moving to (2,1) stands him on the '>'.
    player->moveTo(2, 1);
    EXPECT_EQ(describe(ask()), describe(KeyEvent{'>', 46}));
}

// A maze with a dead end: from what he has seen, the bot finds the unseen
// staircase, one command at a time with the view recomputed in between.
TEST_F(BotTest, ExploresUntilItFindsTheStairs) {
    build({"###########", "#@.......##", "#.######.##", "#.######..#", "#.#######.#", "###>......#",
           "###########"});
    // build() revealed every cell; setting them all Unseen again leaves only what
    // updateFieldOfView shows inside the loop.
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            scenario->dungeon->cellAtUnchecked(x, y).visibility = Visibility::Unseen;
        }
    }
    // build() already pushed a prompt; the stack is cleared so each step starts with exactly one
    // prompt.
    resetTaskStack();
    // Forty steps bound the search. Each step recomputes the view, counts a started turn, plays
    // one command and discards whatever tasks it left.
    for (int step = 0; step < 40 && !player->currentCell()->isStairs; ++step) {
        updateFieldOfView(player);
        ++turnsStarted;
        prompt();
        static_cast<void>(playCommand());
        resetTaskStack();
    }
    EXPECT_TRUE(player->currentCell()->isStairs)
        << "the player is at " << player->x << ", " << player->y;
}

} // namespace
