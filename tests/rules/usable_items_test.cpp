/*
 * Exercises the player's usable items through the same tasks the keys drive. use() pushes an
 * ItemChooser in put-on-or-activate mode and presses the item's letter, aim() answers a direction
 * prompt, and upkeep() runs recompute() on the player, each followed by acknowledge(). KitTest
 * supplies the player with the starting kit, restart() to rebuild the map, carried<T>() to fetch
 * an item by letter, and the messages list the tests read and clear. The checks cover charges and
 * exhaustion, each wand's effect, the candle's burning and going out, the potion and both scrolls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/key_codes.h"
#include "core/message_log.h"
#include "core/task.h"
#include "rules/item_chooser.h"
#include "rules/item_commands.h"
#include "rules/upkeep.h"
#include "state/creature.h"
#include "state/item.h"
#include "support/kit_fixture.h"
#include "support/scenario.h"
#include "support/task_driver.h"

namespace {

[[nodiscard]] bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Letters follow the starting kit's order: g the staff, h displacement, i fire, j the candle, k
// the first potion, m teleportation, n magic mapping.
class UsableItemsTest : public KitTest {
protected:
    // Chooses an item to put on / activate, as the keys A and a letter do.
    void use(char letter) {
        pushTask(ItemChooser(player, ChooserMode::PutOnOrActivate, CommandPrompt()));
        pressKey(characterKey(letter));
        acknowledge();
    }
    // Answers the direction prompt and watches the zap to its end.
    void aim(int keyCode) {
        pressKey(codeKey(keyCode));
        acknowledge();
    }
    // The player's upkeep, with whatever it has to say.
    void upkeep() {
        recompute(*player);
        acknowledge();
    }
    // Counts items whose name matches exactly; the two potions are separate items, so one left
    // after drinking counts 1.
    [[nodiscard]] int carriedNamed(const std::string& name) const {
        return static_cast<int>(
            std::count_if(player->inventory.begin(), player->inventory.end(),
                          [&](const std::unique_ptr<Item>& item) { return item->name == name; }));
    }

    // Lights the candle and burns it for one upkeep, forgetting what was said.
    Candle& lightCandleForAnUpkeep() {
        // After one upkeep the lit candle has 99 turns left, which the tests using it rely on.
        auto& candle = carried<Candle>('j');
        use('j');
        upkeep();
        messages.clear();
        return candle;
    }
};

// -- wands and the staff

TEST_F(UsableItemsTest, StaffZapsThreeTimesThenIsExhausted) {
    restart({"##############", "#@...........#", "##############"});
    const auto& staff = carried<Wand>('g');
    for (int zap = 1; zap <= 3; ++zap) {
        use('g');
        aim(KEY_RIGHT);
        EXPECT_EQ(taskCount(), 0) << "zap " << zap << " uses the turn";
        EXPECT_EQ(staff.charges, 3 - zap);
    }
    EXPECT_EQ(staff.displayName, "+4 staff of disintegration [5-10]{0 charges}");

    // With no charges left, using the staff is refused with a message, the chooser returns to the
    // prompt, and the charges stay at 0.
    messages.clear();
    use('g');
    EXPECT_TRUE(backAtPrompt());
    EXPECT_EQ(messages, std::vector<std::string>{"The +4 staff of disintegration is exhausted!"});
    EXPECT_EQ(staff.charges, 0);
}

TEST_F(UsableItemsTest, EachWandZapsItsEffectAndSpendsACharge) {
    struct Case {
        const char* what;
        char letter;
        int keyCode;
        const char* nameAfter;
        std::function<void(const Scenario&, const std::vector<std::string>&)> check;
    };
    // Each case starts a new five-square room with the player at x 1: the staff aimed left clears
    // the wall at (0, 1), displacement to the right carries him to x 5, the last floor square, and
    // displacement to the left, into the wall beside him, leaves him in place. Fire aimed up into
    // the wall costs him 25 to 30 of his 50 hit points. Every case spends one charge, as the names
    // show.
    const Case cases[] = {
        {"the staff through the wall", 'g', KEY_LEFT,
         "+4 staff of disintegration [5-10]{2 charges}",
         [](const Scenario& s, const std::vector<std::string>&) {
             EXPECT_FALSE(s.dungeon->cellAtUnchecked(0, 1).solid);
         }},
        {"displacement along the room", 'h', KEY_RIGHT, "wand of displacement {6 charges}",
         [](const Scenario& s, const std::vector<std::string>&) { EXPECT_EQ(s.player->x, 5); }},
        {"displacement into the wall next to him", 'h', KEY_LEFT,
         "wand of displacement {6 charges}",
         [](const Scenario& s, const std::vector<std::string>& said) {
             EXPECT_EQ(s.player->x, 1);
             EXPECT_TRUE(contains(said, "Nothing happens."));
         }},
        {"fire into the wall next to him", 'i', KEY_UP, "wand of fire {5 charges}",
         [](const Scenario& s, const std::vector<std::string>&) {
             EXPECT_GE(s.player->hitPoints, 50 - 30);
             EXPECT_LE(s.player->hitPoints, 50 - 25);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart({"#######", "#@....#", "#######"});
        scenario->revealAll();
        use(c.letter);
        aim(c.keyCode);
        EXPECT_EQ(taskCount(), 0);
        EXPECT_EQ(carried<Wand>(c.letter).displayName, c.nameAfter);
        c.check(*scenario, messages);
    }
}

// -- the candle of invisibility

TEST_F(UsableItemsTest, CandleBurnsAHundredUpkeepsThenRunsOut) {
    const auto& candle = carried<Candle>('j');
    use('j');
    EXPECT_EQ(taskCount(), 0) << "lighting uses the turn";
    EXPECT_EQ(messages, std::vector<std::string>{"You light a candle of invisibility."});
    EXPECT_EQ(candle.tag, "[lit]");

    // A full candle keeps him invisible through 100 upkeeps and reaches 0 turns while still lit;
    // it goes out, with its message, only on the upkeep after that.
    for (int turn = 1; turn <= 100; ++turn) {
        upkeep();
        ASSERT_TRUE(player->invisible) << "upkeep " << turn;
    }
    EXPECT_EQ(candle.displayName, "candle of invisibility {0 turns}");
    EXPECT_EQ(candle.tag, "[lit]");
    EXPECT_FALSE(contains(messages, "Your candle of invisibility runs out."));

    messages.clear();
    upkeep();
    EXPECT_EQ(messages, std::vector<std::string>{"Your candle of invisibility runs out."});
    EXPECT_FALSE(player->invisible);
    EXPECT_FALSE(candle.lit);
    EXPECT_EQ(candle.tag, "");

    messages.clear();
    // A burnt-out candle is refused like an empty wand.
    use('j');
    EXPECT_TRUE(backAtPrompt());
    EXPECT_EQ(messages, std::vector<std::string>{"The candle of invisibility is exhausted!"});
}

TEST_F(UsableItemsTest, CandlePutOutKeepsItsTurns) {
    const Candle& candle = lightCandleForAnUpkeep();

    // Using a lit candle puts it out; unlit, it neither burns nor keeps him invisible at the next
    // upkeep, so its 99 turns stay.
    use('j');
    EXPECT_EQ(messages, std::vector<std::string>{"You put out a candle of invisibility."});
    EXPECT_EQ(candle.tag, "");
    upkeep();
    EXPECT_FALSE(player->invisible);
    EXPECT_EQ(candle.displayName, "candle of invisibility {99 turns}");
}

TEST_F(UsableItemsTest, DroppedCandleGoesOutSilentlyAndLightsAgain) {
    Candle& candle = lightCandleForAnUpkeep();

    // Dropping a lit candle puts it out without the put-out message and keeps its turns; picked up
    // again, it goes to the end of the pack.
    pushTask(DropTask(player, &candle));
    acknowledge();
    EXPECT_EQ(messages, std::vector<std::string>{"You drop a candle of invisibility."});
    EXPECT_FALSE(candle.lit);
    EXPECT_EQ(candle.tag, "");
    EXPECT_EQ(candle.turnsLeft, 99);

    pushTask(PickUpTask(player, &candle));
    acknowledge();
    messages.clear();
    use('n'); // the candle is last in the pack now
    EXPECT_EQ(messages, std::vector<std::string>{"You light a candle of invisibility."});
    EXPECT_TRUE(candle.lit);
    EXPECT_EQ(candle.turnsLeft, 99);
}

// -- the potion and the scrolls

TEST_F(UsableItemsTest, PotionHealsCuresAndEasesDecline) {
    struct Case {
        int decline;
        int hitPoints;
        int poisonTurns;
        int hitPointsAfter;
        int declineAfterDrinking;
        int declineAfterUpkeep;
        // At decline 100 he may carry 14; the potion gives one back.
        int weightLimitAfterUpkeep;
        std::vector<std::string> said;
    };
    // Drinking heals 5 to 45 and leaves 50 at 50, ends any poison with the recovery message after
    // the healing one, and lowers decline, from 30 to -1 and from 100 to 59; the next upkeep then
    // adds its usual one.
    const Case cases[] = {
        {30, 50, 0, 50, -1, 0, 16, {"You feel much better."}},
        {100, 50, 0, 50, 59, 60, 15, {"You feel much better."}},
        {100, 5, 4, 45, 59, 60, 15, {"You feel much better.", "You recover from the poison."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decline);
        SCOPED_TRACE(c.poisonTurns);
        restart(KIT_ROOM);
        player->decline = c.decline;
        player->hitPoints = c.hitPoints;
        player->poisonTurns = c.poisonTurns;

        use('k');
        EXPECT_EQ(taskCount(), 0);
        EXPECT_EQ(messages, c.said);
        EXPECT_EQ(player->hitPoints, c.hitPointsAfter);
        EXPECT_EQ(player->poisonTurns, 0);
        EXPECT_EQ(player->decline, c.declineAfterDrinking);
        // One of the two potions is used up, so the 14 items become 13.
        EXPECT_EQ(player->inventory.size(), 13u);
        EXPECT_EQ(carriedNamed("potion of extra healing"), 1);

        upkeep();
        EXPECT_EQ(player->decline, c.declineAfterUpkeep);
        EXPECT_EQ(player->weightLimit(), c.weightLimitAfterUpkeep);
    }
}

TEST_F(UsableItemsTest, MagicMappingShowsWallsAndStairsButNoUnseenFloor) {
    restart({"##########", "#@...#...#", "#....#.>.#", "##########"});
    // Three preset cells, floor in view, floor remembered and a wall in view, which the scroll
    // must leave as they are.
    scenario->dungeon->cellAtUnchecked(2, 2).visibility = Visibility::InView;
    scenario->dungeon->cellAtUnchecked(3, 1).visibility = Visibility::Remembered;
    scenario->dungeon->cellAtUnchecked(5, 1).visibility = Visibility::InView;

    use('n');
    EXPECT_EQ(messages, std::vector<std::string>{"The scroll has a map of this level on it."});
    EXPECT_EQ(carriedNamed("scroll of magic mapping"), 0);

    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            const Cell& cell = scenario->dungeon->cellAtUnchecked(x, y);
            if (x == 2 && y == 2) {
                EXPECT_EQ(cell.visibility, Visibility::InView);
            } else if (x == 3 && y == 1) {
                EXPECT_EQ(cell.visibility, Visibility::Remembered);
            } else if (x == 5 && y == 1) {
                EXPECT_EQ(cell.visibility, Visibility::InView) << "a wall in view stays in view";
            } else {
                // Every other cell becomes Remembered if it is solid or stairs and stays Unseen
                // otherwise; ASSERT stops at the first wrong cell of the whole MAP_WIDTH by
                // MAP_HEIGHT sweep.
                const Visibility expected =
                    cell.solid || cell.isStairs ? Visibility::Remembered : Visibility::Unseen;
                ASSERT_EQ(cell.visibility, expected) << "at " << x << ", " << y;
            }
        }
    }
}

TEST_F(UsableItemsTest, TeleportationWithNowhereToGoPopsInPlace) {
    // A one-square room leaves no other floor to land on; the scroll is still used up, the turn is
    // spent, and he stays at (1, 1).
    restart({"###", "#@#", "###"});
    use('m');
    EXPECT_EQ(taskCount(), 0);
    EXPECT_EQ(player->x, 1);
    EXPECT_EQ(player->y, 1);
    EXPECT_EQ(messages, std::vector<std::string>{"Pop!"});
    EXPECT_EQ(carriedNamed("scroll of teleportation"), 0);
    EXPECT_EQ(player->inventory.size(), 13u);
}

} // namespace
