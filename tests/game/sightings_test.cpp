/*
 * Tests what the player's field-of-view step queues when it first sees things. It queues one
 * description per new creature kind and a single stairs hint per game. An invisible kind is
 * described only when the player detects monsters, and nothing is queued while the player is off
 * the map. Each test builds a Scenario map, runs look and reads the queued MessageTask texts
 * without running them. resetTaskStack between looks separates one look's messages from the next,
 * while the dungeon keeps its kindSeen and stairsHintShown flags.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/message_log.h"
#include "core/task.h"
#include "game/sightings.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/dungeon.h"
#include "support/scenario.h"

namespace {

class Sightings : public GameTest {};

// The texts of the messages waiting on the task stack, without running them.
std::vector<std::string> queuedMessages() {
    std::vector<std::string> texts;
    for (int i = 0; i < taskCount(); ++i) {
        // Only MessageTask entries count, and other tasks on the stack are skipped. The stack is
        // read by index, so nothing is popped or run.
        if (const auto* message = dynamic_cast<const MessageTask*>(taskAt(i))) {
            texts.push_back(message->text());
        }
    }
    return texts;
}

Visibility visibilityAt(const Scenario& s, int x, int y) {
    return s.dungeon->cellAtUnchecked(x, y).visibility;
}

// The player's view as a step of the turn.
void look(const Scenario& s) {
    FieldOfViewTask(s.dungeon.get(), s.player).run(nullptr);
}

TEST_F(Sightings, FirstSightingIsDescribedOncePerKind) {
    Scenario s({
        "#######",
        "#@.g.g#",
        "#..s..#",
        "#######",
        "#g....#",
        "#######",
    });
    s.addMonster(GOBLIN_KIND, 'g');
    // A second goblin, at (5, 1), shows that two creatures of one kind still give a single
    // description.
    s.addMonsterAt(GOBLIN_KIND, 5, 1);
    s.addMonster(SNAKE_KIND, 's');
    look(s);

    const std::vector<std::string> first = queuedMessages();
    EXPECT_EQ(std::count(first.begin(), first.end(), CREATURE_KINDS[GOBLIN_KIND].description), 1);
    EXPECT_EQ(std::count(first.begin(), first.end(), CREATURE_KINDS[SNAKE_KIND].description), 1);
    EXPECT_EQ(first.size(), 2u) << "the player's own kind says nothing";
    EXPECT_TRUE(s.dungeon->kindSeen[GOBLIN_KIND]);

    // Clears the queued messages so the second look is judged alone; kindSeen stays set in the
    // dungeon, which is what keeps the goblin and snake quiet this time.
    resetTaskStack();
    look(s);
    EXPECT_TRUE(queuedMessages().empty());
}

TEST_F(Sightings, InvisibleCreatureIsNoticedOnlyWithMonsterDetection) {
    Scenario s({
        "######",
        "#@..W#",
        "######",
    });
    s.addMonster(WRAITH_KIND, 'W');
    look(s);
    EXPECT_TRUE(queuedMessages().empty());
    EXPECT_FALSE(s.dungeon->kindSeen[WRAITH_KIND]);

    // The same look with monster detection on now notices the wraith and describes its kind.
    s.player->detectsMonsters = true;
    look(s);
    EXPECT_EQ(queuedMessages(), std::vector<std::string>{CREATURE_KINDS[WRAITH_KIND].description});
}

TEST_F(Sightings, StairsHintComesOncePerGame) {
    Scenario s({
        "######",
        "#@..>#",
        "######",
    });
    look(s);
    EXPECT_EQ(queuedMessages(), std::vector<std::string>{STAIRS_HINT_TEXT});
    EXPECT_TRUE(s.dungeon->stairsHintShown);

    resetTaskStack();
    look(s);
    EXPECT_TRUE(queuedMessages().empty());

    // A new level starts unseen, but the hint is not given again.
    for (auto& column : s.dungeon->cells) {
        for (Cell& cell : column) {
            cell.visibility = Visibility::Unseen;
        }
    }
    look(s);
    EXPECT_TRUE(queuedMessages().empty());
    // The stairs are in view again, so the missing hint comes from stairsHintShown and not from
    // the stairs being out of sight.
    EXPECT_EQ(visibilityAt(s, 4, 1), Visibility::InView);
}

TEST_F(Sightings, NothingWithoutAViewerOnTheMap) {
    Scenario s({
        "######",
        "#@.g>#",
        "######",
    });
    s.addMonster(GOBLIN_KIND, 'g');
    // With the player taken off the map the step marks nothing. The goblin's cell stays Unseen and
    // no description or hint is queued.
    s.player->leaveMap();
    look(s);
    EXPECT_TRUE(queuedMessages().empty());
    EXPECT_EQ(visibilityAt(s, 3, 1), Visibility::Unseen);
}

} // namespace
