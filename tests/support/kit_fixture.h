#pragma once
// The player alone with his starting kit in a drawn room, for tests of what he
// does with his items; every message he reads is kept, in order.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/task.h"
#include "state/creature.h"
#include "state/item.h"
#include "support/scenario.h"

// A room with a floor square either side of the player.
extern const std::vector<std::string> KIT_ROOM;

// Stands in for the player's command prompt that opened a chooser.
class CommandPrompt : public TaskOf<CommandPrompt> {
public:
    CommandPrompt() { waitsForInput = true; }
    void run(const KeyEvent*) override {}
};

// The command prompt is back on its own: the choice took no time.
[[nodiscard]] bool backAtPrompt();

// Starts in KIT_ROOM; restart() draws another.
class KitTest : public ::testing::Test {
protected:
    void SetUp() override { restart(KIT_ROOM); }
    void TearDown() override;

    // A fresh scenario with the player and his starting kit.
    void restart(const std::vector<std::string>& rows);
    // SPACE through every prompt, so each message reaches the log.
    void acknowledge();

    // The item the chooser lists under letter.
    template <class Kind = Item> [[nodiscard]] Kind& carried(char letter) const {
        return dynamic_cast<Kind&>(*player->inventory.at(static_cast<std::size_t>(letter - 'a')));
    }
    [[nodiscard]] Cell& here() const { return *player->currentCell(); }

    std::unique_ptr<Scenario> scenario;
    Creature* player = nullptr;
    std::vector<std::string> messages;
};
