/*
 * Tests how a Game drives the shared task stack. A new game queues its first level under the
 * title, update hands one key to the first task that waits for input, and a turn queues its tasks
 * in a fixed order and runs them up to the player's command. Render layers one frame, and the game
 * ends by death or by descending past the last level. Small tasks pushed straight onto the stack
 * show how keys are handed out and how frames are drawn. screenRows and queued read back the
 * console and the stack, and looping tests reset the stack and reseed before each case so that one
 * game's tasks never count in the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/key_codes.h"
#include "core/message_log.h"
#include "core/random.h"
#include "core/task.h"
#include "game/game.h"
#include "game/player_commands.h"
#include "game/sightings.h"
#include "game/turn_tasks.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "support/scenario.h"
#include "support/task_driver.h"
#include "ui/text_pages.h"

namespace {

// Every column of row 0 must carry these colours once the player has died; the values are compared
// as given and not interpreted.
constexpr ColourPair GAME_OVER_COLOURS{255, 255, 192, 128, 0, 0};
// The colours row 0 carries once THE END is shown; the check looks at column 55, the last column
// of the 56-character row.
constexpr ColourPair THE_END_COLOURS{255, 255, 192, 0, 128, 0};
// The first message after descending from the last level; the player must press SPACE before
// LAST_WORDS follows.
constexpr char CHAMBER[] =
    "You descend into a small chamber.  There you find your grandchildren, Corwyn and Maela, "
    "shaken but little worse for wear.  You struggle to untie them, and then you collapse.";
// The second and last message of the ending; the next SPACE brings up TheEndTask, so in the
// history it follows CHAMBER.
constexpr char LAST_WORDS[] =
    "'My body is broken and I can't go on.  Take these things and return home without me.  "
    "Remember everything I taught you!'";

// The > character, typed on the full stop key.
constexpr KeyEvent DESCEND{'>', '.'};

// Waits for a key and notes which one it got.
class KeyRecorder : public TaskOf<KeyRecorder> {
public:
    // waitsForInput makes update stop here and hand this task the pending key, whose code run
    // appends to the shared vector the test reads.
    explicit KeyRecorder(std::vector<int>* seen) : seen(seen) { waitsForInput = true; }
    void run(const KeyEvent* key) override { seen->push_back(key->keyCode); }
    std::vector<int>* seen;
};

// Does nothing, without waiting.
class Passing : public TaskOf<Passing> {
public:
    // Never waits, so update runs and pops it without using up the key; the key then goes to the
    // waiting task beneath it.
    void run(const KeyEvent*) override {}
};

// A screen that marks the top-left corner.
class CornerMark : public TaskOf<CornerMark> {
public:
    // Waits, so it stays on top and is drawn last; draw puts an X at (0, 0), over the first letter
    // of any message there.
    CornerMark() { waitsForInput = true; }
    void run(const KeyEvent*) override {}
    void draw() const override { putGlyph(0, 0, 'X', DEFAULT_COLOURS); }
};

// Reads every console row as text so that whole frames can be compared before and after a key.
[[nodiscard]] std::vector<std::string> screenRows() {
    std::vector<std::string> rows;
    for (int row = 0; row < CONSOLE_ROWS; ++row) {
        rows.push_back(consoleRowText(row));
    }
    return rows;
}

// The scenario's world handed over to a game under way in it.
[[nodiscard]] std::unique_ptr<Game> gameIn(Scenario& scenario) {
    // Moves the dungeon out of the scenario, so tests must reach the world through game->world()
    // afterwards; scenario.player still points at the same creature. The order 0 to 4 keeps every
    // theme at its own depth.
    return std::make_unique<Game>(std::move(scenario.dungeon), ThemeOrder{0, 1, 2, 3, 4});
}

// Index 0 is the bottom of the stack; the result is null when the task there has another type, so
// asserting non-null checks the type.
template <class T> [[nodiscard]] const T* queued(int index) {
    return dynamic_cast<const T*>(taskAt(index));
}

class GameFlowTest : public GameTest {
protected:
    // The zero-valued key passed to update together with false, where no key is pressed.
    KeyEvent key{};
};

// The first and last themes are fixed at 0 and 4; each seed gives a different order of 1, 2 and 3
// in between, and all six orders are covered.
TEST_F(GameFlowTest, ThemeOrderIsTheRunsFirstSixDraws) {
    struct SeedCase {
        unsigned seed;
        std::array<int, LEVEL_COUNT> order;
    };
    // One seed for each of the six orders of the middle levels.
    const SeedCase cases[] = {
        {1, {0, 3, 1, 2, 4}}, {2, {0, 1, 3, 2, 4}}, {3, {0, 2, 3, 1, 4}},
        {4, {0, 2, 1, 3, 4}}, {6, {0, 3, 2, 1, 4}}, {12, {0, 1, 2, 3, 4}},
    };
    for (const SeedCase& seedCase : cases) {
        SCOPED_TRACE("seed " + std::to_string(seedCase.seed));
        // Building a Game pushes tasks, so the stack is cleared to keep one case's tasks from
        // adding to the next.
        resetTaskStack();
        seedRandom(seedCase.seed);
        const Game game;
        EXPECT_EQ(game.themeOrder(), seedCase.order);
    }
}

TEST_F(GameFlowTest, ANewGameWaitsOnTheTitleWithThePlayerOffTheMap) {
    seedRandom(9);
    Game game;
    const Dungeon& dungeon = game.world();
    ASSERT_NE(dungeon.player, nullptr);
    EXPECT_EQ(dungeon.player->kind, PLAYER_KIND);
    EXPECT_EQ(dungeon.player->map, nullptr);
    EXPECT_FALSE(dungeon.player->inventory.empty()) << "he starts with his kit";
    EXPECT_EQ(dungeon.depth, 0);
    EXPECT_EQ(dungeon.kindSeen, (std::array<bool, KIND_COUNT>{}));
    EXPECT_FALSE(dungeon.stairsHintShown);
    // The level task sits under the title, so the title runs first and the level is built only
    // once the title is left.
    ASSERT_EQ(taskCount(), 2);
    const auto* firstLevel = queued<NewLevelTask>(0);
    ASSERT_NE(firstLevel, nullptr);
    EXPECT_EQ(firstLevel->theme, game.themeOrder()[0]);
    EXPECT_NE(queued<TitleTask>(1), nullptr);

    game.update(false, &key);
    EXPECT_NE(dynamic_cast<const TitleTask*>(topTask()), nullptr);
    EXPECT_EQ(taskCount(), 2) << "the level is built after the title";
    const std::vector<std::string> rows = screenRows();
    EXPECT_NE(rows, std::vector<std::string>(CONSOLE_ROWS, std::string(CONSOLE_COLUMNS, ' ')))
        << "the title page is drawn";
    // This number is compared with the first draw of a same-seed game that was never updated; if
    // they match, the first update drew nothing from the random stream.
    const int nextDraw = randomBelow(1U << 31);

    // The same game without the first update: the next draw is the same.
    resetTaskStack();
    seedRandom(9);
    const Game again;
    EXPECT_EQ(randomBelow(1U << 31), nextDraw) << "update drew a random number";
    // The status line of the first game has been drawn, while that of a fresh game has not, so
    // what the status line last showed belongs to each game rather than being shared.
    EXPECT_TRUE(game.statusLine().lastShown().valid);
    EXPECT_FALSE(again.statusLine().lastShown().valid) << "nothing shown of an earlier game";
}

TEST_F(GameFlowTest, AKeyIsKeptForTheNextWaitingTaskAndUsedOnce) {
    Scenario scenario({"#.#"}, false);
    const std::unique_ptr<Game> game = gameIn(scenario);
    std::vector<int> seen;
    pushTask(KeyRecorder(&seen));
    pushTask(KeyRecorder(&seen));
    pushTask(Passing());
    // Passing is popped without using RETURN, the upper recorder takes RETURN and is popped, and
    // the lower recorder is left waiting for a key of its own.
    game->update(true, &RETURN_KEY);
    EXPECT_EQ(seen, std::vector<int>{KEY_RETURN});
    ASSERT_EQ(taskCount(), 1) << "the second waiting task waits for a key of its own";

    // With no key pressed, the waiting recorder gets nothing and stays queued.
    game->update(false, &key);
    EXPECT_EQ(seen, std::vector<int>{KEY_RETURN});
    EXPECT_EQ(taskCount(), 1);
}

TEST_F(GameFlowTest, ATurnIsQueuedInItsOrderAndRunsUpToTheCommand) {
    Scenario scenario({"#@.g#"});
    Creature* goblin = scenario.addMonster(GOBLIN_KIND, 'g');
    const std::unique_ptr<Game> game = gameIn(scenario);
    Dungeon* dungeon = &game->world();
    Creature* player = scenario.player;
    // Both are marked as having acted, so that the cleared flags after the update prove a new turn
    // began.
    goblin->hasActed = true;
    player->hasActed = true;

    game->update(false, &key);
    EXPECT_EQ(game->turnsStarted(), 1);

    EXPECT_FALSE(goblin->hasActed);
    EXPECT_FALSE(player->hasActed);
    // Tasks run from the top down, so once the command is answered the field of view, the player's
    // upkeep, the sweep of the dead and the monsters' turns follow in that order.
    ASSERT_EQ(taskCount(), 5) << "the first view and the flush have run";
    const auto* monsters = queued<MonsterTurnsTask>(0);
    ASSERT_NE(monsters, nullptr);
    EXPECT_EQ(monsters->creatures, &dungeon->creatures);
    const auto* sweep = queued<SweepDeadTask>(1);
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->creatures, &dungeon->creatures);
    const auto* upkeep = queued<CreatureUpkeepTask>(2);
    ASSERT_NE(upkeep, nullptr);
    EXPECT_EQ(upkeep->creature, player);
    const auto* view = queued<FieldOfViewTask>(3);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->dungeon, dungeon);
    EXPECT_EQ(view->viewer, player);
    const auto* command = queued<PlayerCommandTask>(4);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->dungeon, dungeon);
    EXPECT_EQ(command->player, player);
    EXPECT_EQ(command->themeOrder, &game->themeOrder());
    // Cell (3, 0) holds the goblin; its being in view shows that a field of view was worked out
    // before the command was reached.
    EXPECT_EQ(dungeon->cellAtUnchecked(3, 0).visibility, Visibility::InView)
        << "the view ran first";
}

TEST_F(GameFlowTest, FrameLayersMapCreaturesOverlaysStatusMessageThenTopTask) {
    Scenario scenario({
        "#####", //
        "#@.g#", //
        "#.s.#", //
        "#####", //
    });
    scenario.addMonster(GOBLIN_KIND, 'g');
    scenario.addMonster(SNAKE_KIND, 's');
    scenario.revealAll();
    const std::unique_ptr<Game> game = gameIn(scenario);
    Cell& snakeCell = game->world().cellAtUnchecked(2, 2);
    snakeCell.overlayOn = true;
    snakeCell.overlayGlyph = '~';
    pushTask(CornerMark());
    postMessage("Hello.");
    // Runs everything that does not wait, so the frame is drawn from a settled stack with
    // CornerMark on top.
    while (!topWaitsForInput()) {
        runTopTask(&key);
    }

    game->render();
    EXPECT_EQ(consoleCell(3, 1).glyph, CREATURE_KINDS[GOBLIN_KIND].glyph);
    EXPECT_EQ(consoleCell(2, 2).glyph, '~') << "the overlay covers the snake";
    EXPECT_EQ(consoleCell(2, 1).glyph, '.');
    // The message "Hello." is drawn first and CornerMark then overwrites its H, proving the top
    // task is drawn over the message line.
    EXPECT_EQ(consoleRowText(0).substr(0, 6), "Xello.") << "the screen over the message";
    EXPECT_EQ(consoleRowText(39).substr(0, 3), "hp:");
}

TEST_F(GameFlowTest, DeathShowsGameOverOnEveryLaterFrame) {
    Scenario scenario({"#@.#"});
    const std::unique_ptr<Game> game = gameIn(scenario);
    game->render();
    // The status row is taken while the player is still alive, to show it keeps his last values
    // after he is swept away.
    const std::string statusBefore = consoleRowText(39);
    postMessage("You die...");
    scenario.player->hitPoints = 0;
    pushTask(SweepDeadTask(&game->world().creatures));

    // The sweep finds the player at 0 hit points and removes him; the stack is then empty and the
    // game-over row is drawn.
    game->update(false, &key);
    EXPECT_EQ(game->world().player, nullptr);
    EXPECT_EQ(taskCount(), 0);
    // Nine letters plus 47 spaces fill the 56-character row.
    EXPECT_EQ(consoleRowText(0), "GAME OVER" + std::string(47, ' '));
    for (int column = 0; column < CONSOLE_COLUMNS; ++column) {
        ASSERT_EQ(consoleCell(column, 0).colours, GAME_OVER_COLOURS) << "column " << column;
    }
    EXPECT_EQ(consoleRowText(39), statusBefore) << "the status line keeps his last values";

    const std::vector<std::string> frame = screenRows();
    const KeyEvent keys[] = {SPACE_KEY, codeKey(KEY_UP), DESCEND};
    // No key, not even SPACE or a descent, changes the frame or queues a task once the player is
    // dead.
    for (const KeyEvent& pressed : keys) {
        game->update(true, &pressed);
        EXPECT_EQ(screenRows(), frame);
        EXPECT_EQ(taskCount(), 0);
    }
}

TEST_F(GameFlowTest, DescendingFromTheFifthLevelEndsTheGame) {
    Scenario scenario({"#>@#"});
    scenario.player->moveTo(scenario.dungeon.get(), 1, 0);
    // One level above LEVEL_COUNT, so that a descent here goes past the last level into the
    // ending.
    scenario.dungeon->depth = LEVEL_COUNT - 1;
    scenario.dungeon->stairsHintShown = true;
    const std::unique_ptr<Game> game = gameIn(scenario);
    // With no key, the first update starts a turn and runs it up to the command prompt, so that
    // the next update's DESCEND reaches PlayerCommandTask.
    game->update(false, &key);

    game->update(true, &DESCEND);
    EXPECT_EQ(messageLog().current, CHAMBER);
    EXPECT_TRUE(topWaitsForInput());
    game->update(true, &SPACE_KEY);
    EXPECT_EQ(messageLog().current, LAST_WORDS);
    EXPECT_NE(consoleRowText(0), "THE END" + std::string(49, ' ')) << "not before SPACE";
    game->update(true, &SPACE_KEY);

    EXPECT_NE(dynamic_cast<const TheEndTask*>(topTask()), nullptr);
    EXPECT_EQ(consoleRowText(0), "THE END" + std::string(49, ' '));
    EXPECT_EQ(consoleCell(55, 0).colours, THE_END_COLOURS);
    const std::vector<std::string> frame = screenRows();
    // Once the end is shown, keys that would otherwise move or open the history change nothing on
    // screen.
    const KeyEvent keys[] = {SPACE_KEY, codeKey(KEY_LEFT), {'m', 'm'}};
    for (const KeyEvent& pressed : keys) {
        game->update(true, &pressed);
        EXPECT_EQ(screenRows(), frame);
    }
    const std::deque<std::string>& history = messageLog().history;
    ASSERT_GE(history.size(), 2U);
    EXPECT_EQ(history[history.size() - 2], CHAMBER);
    EXPECT_EQ(history.back(), LAST_WORDS);
}

TEST_F(GameFlowTest, FiveDescentsBuildEveryLevelInTheThemeOrderThenEndTheGame) {
    seedRandom(5);
    Game game;
    Dungeon& dungeon = game.world();
    game.update(false, &key);
    // Presses SPACE, at most 20 times, through the title and any level messages until the player
    // is asked for a command or the end is shown; if neither comes, the test fails.
    const auto answerUntilTheCommand = [&] {
        for (int presses = 0; presses < 20; ++presses) {
            if (dynamic_cast<const PlayerCommandTask*>(topTask()) != nullptr ||
                dynamic_cast<const TheEndTask*>(topTask()) != nullptr) {
                return;
            }
            game.update(true, &SPACE_KEY);
        }
        FAIL() << "the game never asked for a command";
    };
    for (int depth = 0; depth < LEVEL_COUNT; ++depth) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        answerUntilTheCommand();
        ASSERT_EQ(dungeon.depth, depth);
        EXPECT_EQ(dungeon.themeIndex, game.themeOrder()[depth]);
        Creature* player = dungeon.player;
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(player->map, &dungeon);
        // Straight to the stairs, past any guard, light enough to go down.
        for (int x = 0; x < MAP_WIDTH; ++x) {
            for (int y = 0; y < MAP_HEIGHT; ++y) {
                const Cell& cell = dungeon.cellAtUnchecked(x, y);
                if (cell.isStairs) {
                    // Its destructor clears cell.creature, so hold the pointer.
                    Creature* const guard = cell.creature;
                    delete guard;
                    player->moveTo(&dungeon, x, y);
                }
            }
        }
        // Zero weight keeps the overloaded refusal from stopping the descent.
        player->carriedWeight = 0;
        answerUntilTheCommand();
        game.update(true, &DESCEND);
    }
    answerUntilTheCommand();
    EXPECT_NE(dynamic_cast<const TheEndTask*>(topTask()), nullptr);
    EXPECT_EQ(consoleRowText(0), "THE END" + std::string(49, ' '));
    // After the fifth descent the depth is 5, which the status line shows one-based as dlvl:6.
    EXPECT_NE(consoleRowText(39).find("dlvl:6"), std::string::npos) << consoleRowText(39);
}

} // namespace
