/*
 * Tests how the outcome, whether the game is over, and the level reached are read from the game's
 * state and its task stack. A death with a task still waiting on top is Dead but not over, since
 * the player has yet to read it. A win shows as the end task on top.
 */
#include "game/game_end.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/task.h"
#include "game/game.h"
#include "game/turn_tasks.h"
#include "state/creature.h"
#include "support/scenario.h"

namespace {

// Stands for whatever still waits to be read: a message, a prompt.
class Waiting : public TaskOf<Waiting> {
public:
    // A task that does nothing but wait for input, which is enough to keep the game from counting
    // as over.
    Waiting() { waitsForInput = true; }
    void run(const KeyEvent*) override {}
};

enum class OnTop { Nothing, Waiting, TheEnd };

struct EndCase {
    const char* name;
    int depth;
    int hitPoints;
    OnTop onTop;
    Outcome outcome;
    bool over;
    int level;
};

class GameEndTest : public GameTest {};

TEST_F(GameEndTest, OutcomeOverAndLevelAsTheScreenShowsThem) {
    const EndCase cases[] = {
        {"playing", 2, 10, OnTop::Nothing, Outcome::Playing, false, 3},
        {"playing, a message to read", 0, 10, OnTop::Waiting, Outcome::Playing, false, 1},
        {"struck down, his death still to read", 3, 0, OnTop::Waiting, Outcome::Dead, false, 4},
        {"struck down, nothing left to read", 3, -4, OnTop::Nothing, Outcome::Dead, true, 4},
        {"rescued: the last descent counts one past the last level", LEVEL_COUNT, 10, OnTop::TheEnd,
         Outcome::Won, true, LEVEL_COUNT},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset at the start of each case, since every case builds its own game and may push a
        // task.
        resetGlobalsForTest();
        Scenario scenario({"#@.#"});
        scenario.dungeon->depth = c.depth;
        scenario.player->hitPoints = c.hitPoints;
        Game game(std::move(scenario.dungeon), ThemeOrder{0, 1, 2, 3, 4});
        if (c.onTop == OnTop::Waiting) {
            pushTask(Waiting());
        } else if (c.onTop == OnTop::TheEnd) {
            pushTask(TheEndTask(&game.world()));
        }

        EXPECT_EQ(gameOutcome(game), c.outcome);
        EXPECT_EQ(gameOver(game), c.over);
        EXPECT_EQ(levelReached(game), c.level);
    }
}

TEST_F(GameEndTest, ThePlayerSweptAwayIsDeadAndTheGameOver) {
    Scenario scenario({"#@.#"});
    scenario.player->hitPoints = 0;
    Game game(std::move(scenario.dungeon), ThemeOrder{0, 1, 2, 3, 4});
    pushTask(SweepDeadTask(&game.world().creatures));
    KeyEvent key{};

    // One update runs the sweep task, which removes the player who has no hit points. Even with no
    // player left, the outcome reads Dead, the game is over and the level is 1.
    game.update(false, &key);

    ASSERT_EQ(game.world().player, nullptr);
    EXPECT_EQ(gameOutcome(game), Outcome::Dead);
    EXPECT_TRUE(gameOver(game));
    EXPECT_EQ(levelReached(game), 1);
}

} // namespace
