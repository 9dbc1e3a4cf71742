/*
 * Tests the pick-up and drop command tasks apart from the chooser: a lone floor item is picked up
 * without a list, and a command whose item is no longer where the command expects does nothing.
 */
#include "rules/item_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/task.h"
#include "state/creature.h"
#include "state/item.h"
#include "support/kit_fixture.h"

namespace {

using ItemCommandsTest = KitTest;

TEST_F(ItemCommandsTest, TheOnlyItemHereIsPickedUpWithoutAList) {
    here().items.push_back(std::make_unique<Weapon>(Axe, 0));
    const Item* axe = here().items.front().get();

    // What P does when one item lies here.
    pushTask(PickUpTask(player, here().items.front().get()));
    acknowledge();

    EXPECT_EQ(taskCount(), 0);
    EXPECT_TRUE(here().items.empty());
    EXPECT_EQ(player->inventory.back().get(), axe);
    EXPECT_EQ(messages, std::vector<std::string>{"You pick up a +0 axe."});
}

TEST_F(ItemCommandsTest, CommandsIgnoreAnItemThatHasMovedOn) {
    here().items.push_back(std::make_unique<Weapon>(Axe, 0));
    Item* onFloor = here().items.front().get();

    // Item b is carried, not on the floor, and the axe lies on the floor, not in the pack; so
    // neither task finds its item, nothing moves and nothing is said.
    pushTask(PickUpTask(player, &carried('b')));
    pushTask(DropTask(player, onFloor));
    acknowledge();

    EXPECT_EQ(player->inventory.size(), 14u);
    EXPECT_EQ(here().items.size(), 1u);
    EXPECT_TRUE(messages.empty());
}

} // namespace
