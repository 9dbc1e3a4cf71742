/*
 * Builds a small sound level, breaks it in one way at a time, and checks that checkInvariants
 * names exactly that breakage. A state that a queued task will still set right counts as sound: a
 * dead creature with a sweep queued, a decline of -1 with an upkeep queued, or an overlay with its
 * clearing task queued. World owns the level and gives access to its cells and creature registry;
 * each Breakage pairs a way to break the level with the messages expected and a mend. The mend
 * runs after the check and before World is destroyed. Each case gets a fresh World on an empty
 * task stack, so no breakage or queued task carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/task.h"
#include "game/invariants.h"
#include "game/turn_tasks.h"
#include "rules/effect_tasks.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/item.h"
#include "support/scenario.h"

namespace {

// In row 1 the player stands at (1, 1), the ant at (4, 1), the beetle at (6, 1) and the stairs at
// (8, 1); the border of rock is the outer ring that the ring checks look at.
const std::vector<std::string> ROOM = {
    "##########", //
    "#@..a.b.>#", //
    "#........#", //
    "##########", //
};

// A finished level: the player on his arrival, two monsters (the ant with a
// dagger), a ring on the floor and one staircase.
struct World {
    World() : scenario(ROOM) {
        Dungeon& dungeon = *scenario.dungeon;
        // The arrival point is set to where the player stands, so the untouched level passes the
        // check.
        dungeon.arrivalX = scenario.player->x;
        dungeon.arrivalY = scenario.player->y;
        // The ant is added before the beetle, so it is older; the swap case relies on the player
        // at registry index 0, the ant at 1 and the beetle at 2.
        ant = scenario.addMonster(GIANT_ANT_KIND, 'a');
        beetle = scenario.addMonster(GIANT_BEETLE_KIND, 'b');
        ant->inventory.push_back(std::make_unique<Weapon>(Dagger, 0));
        // The ring lies on the floor at (3, 2); several cases reuse its pointer to make it seem
        // carried or worn as well.
        cell(3, 2).items.push_back(std::make_unique<Ring>(RingOfMight));
    }

    Cell& cell(int x, int y) { return scenario.dungeon->cellAtUnchecked(x, y); }
    [[nodiscard]] CreatureRegistry& registry() const { return scenario.dungeon->creatures; }
    // Out of the registry, still alive and on the map.
    void setAside(const Creature* creature) {
        // The creature must be registered: the entry is dereferenced without checking for end.
        const auto entry = std::find_if(
            registry().begin(), registry().end(),
            [creature](const OwnedCreature& owned) { return owned.get() == creature; });
        // The position is kept so that putBack can reinsert at the same place, keeping the
        // registry in creation order.
        asideAt = entry - registry().begin();
        aside = std::move(*entry);
        registry().erase(entry);
    }
    // Valid only after setAside; it returns the owned creature to the registry and leaves aside
    // empty.
    void putBack() { registry().insert(registry().begin() + asideAt, std::move(aside)); }

    Scenario scenario;
    Creature* ant = nullptr;
    Creature* beetle = nullptr;
    // Owns the set-aside creature, so that it stays alive and on its cell while out of the
    // registry.
    OwnedCreature aside;
    std::ptrdiff_t asideAt = 0;
};

struct Breakage {
    const char* what;
    std::function<void(World&)> breakIt;
    // What the check must say; nothing when the world is still sound.
    std::vector<std::string> expected;
    // Undoes what would make the world's own teardown go wrong.
    std::function<void(World&)> mend = [](World&) {};
};

class InvariantsTest : public GameTest {};

TEST_F(InvariantsTest, ASoundWorldPassesAndEachBreakageIsNamed) {
    const Breakage breakages[] = {
        {"nothing broken", [](World&) {}, {}},
        {"a second cell holds the ant",
         [](World& w) { w.cell(2, 2).creature = w.ant; },
         {"the cell (2, 2) holds the giant ant at (4, 1), which stands elsewhere"},
         [](World& w) { w.cell(2, 2).creature = nullptr; }},
        {"the ant's cell lost it",
         [](World& w) { w.cell(4, 1).creature = nullptr; },
         {"the giant ant at (4, 1) is not on its cell"},
         [](World& w) { w.cell(4, 1).creature = w.ant; }},
        {"the ant left the registry",
         [](World& w) { w.setAside(w.ant); },
         {"an unregistered creature stands at (4, 1)"},
         [](World& w) { w.putBack(); }},
        {"the beetle registered twice",
         [](World& w) { w.registry().push_back(OwnedCreature(w.beetle)); },
         {"the registry holds the giant beetle at (6, 1) twice"},
         [](World& w) {
             // The duplicate entry owns the same beetle as the original, so it is released before
             // it is popped and the beetle is destroyed only once.
             static_cast<void>(w.registry().back().release());
             w.registry().pop_back();
         }},
        {"the registry out of creation order",
         [](World& w) { std::swap(w.registry()[1], w.registry()[2]); },
         {"the registry lists the giant ant at (4, 1) after the giant beetle at (6, 1), which was "
          "made later"}},
        {"the player left the registry",
         [](World& w) { w.setAside(w.scenario.player); },
         {"the player is not in the registry", "an unregistered creature stands at (1, 1)"},
         [](World& w) { w.putBack(); }},
        {"the player pointer lost",
         [](World& w) { w.scenario.dungeon->player = nullptr; },
         {"a man other than the player is registered at (1, 1)"},
         [](World& w) { w.scenario.dungeon->player = w.scenario.player; }},
        {"the player lifted off a built level",
         [](World& w) { w.scenario.player->leaveMap(); },
         {"the player is off the map of a built level"}},
        {"a dead ant with no sweep to come",
         [](World& w) { w.ant->hitPoints = 0; },
         {"the giant ant at (4, 1) is dead with no sweep to come"}},
        {"a dead ant waiting for the sweep",
         [](World& w) {
             // Any count at or below zero is dead; with a sweep queued, the dead ant is not
             // reported.
             w.ant->hitPoints = -3;
             pushTask(SweepDeadTask(&w.registry()));
         },
         {}},
        {"the ring both on the floor and carried",
         [](World& w) {
             // A second unique_ptr wraps the floor ring's raw pointer, so the same ring is listed
             // in two places; the mend releases it before the world is destroyed.
             w.ant->inventory.push_back(std::unique_ptr<Item>(w.cell(3, 2).items.front().get()));
         },
         {"the ring of might is both in the cell (3, 2) and in the inventory of the giant ant at "
          "(4, 1)"},
         [](World& w) {
             static_cast<void>(w.ant->inventory.back().release());
             w.ant->inventory.pop_back();
         }},
        {"a ring worn from the floor",
         [](World& w) { w.beetle->equipped[LEFT_HAND_SLOT] = w.cell(3, 2).items.front().get(); },
         {"the giant beetle at (6, 1) has an item in slot 1 that it does not carry"}},
        {"more hit points than the maximum",
         [](World& w) { w.scenario.player->hitPoints = 51; },
         {"the man at (1, 1) has 51 of 50 hit points"}},
        {"decline past its ceiling",
         [](World& w) { w.scenario.player->decline = 10000; },
         {"the man at (1, 1) has decline 10000"}},
        {"a potion's -1 with no upkeep to come",
         [](World& w) { w.scenario.player->decline = -1; },
         {"the man at (1, 1) has decline -1"}},
        {"a potion's -1 before the upkeep of the turn",
         [](World& w) {
             w.scenario.player->decline = -1;
             pushTask(CreatureUpkeepTask(w.scenario.player));
         },
         {}},
        {"decline below what a potion leaves",
         [](World& w) {
             w.scenario.player->decline = -2;
             pushTask(CreatureUpkeepTask(w.scenario.player));
         },
         {"the man at (1, 1) has decline -2"}},
        {"a full regeneration counter",
         [](World& w) { w.beetle->regenCounter = 125; },
         {"the giant beetle at (6, 1) has regeneration counter 125"}},
        {"a negative regeneration counter",
         [](World& w) { w.beetle->regenCounter = -1; },
         {"the giant beetle at (6, 1) has regeneration counter -1"}},
        {"negative poison",
         [](World& w) { w.beetle->poisonTurns = -1; },
         {"the giant beetle at (6, 1) has poison -1 and cooldown 0"}},
        {"a creature in rock",
         [](World& w) { w.cell(6, 1).solid = true; },
         {"a creature stands in rock at (6, 1)"}},
        {"an item in rock",
         [](World& w) { w.cell(3, 2).solid = true; },
         {"items lie in rock at (3, 2)"}},
        {"a wand spent below nothing",
         [](World& w) { static_cast<Wand&>(*w.scenario.player->inventory[6]).charges = -1; },
         {"the +4 staff of disintegration in the inventory of the man at (1, 1) is spent below "
          "nothing"}},
        {"a visibility out of range",
         [](World& w) { w.cell(2, 2).visibility = static_cast<Visibility>(3); },
         {"cell (2, 2) has visibility 3"}},
        {"a hole in the outer ring",
         [](World& w) {
             w.cell(0, 2).solid = false;
             // An opening in the ring is told apart by its glyph: '.' is reported as a hole, while
             // ':' is accepted as the staff's work.
             w.cell(0, 2).glyph = '.';
         },
         {"the outer ring is open at (0, 2)"}},
        {"the outer ring opened by the staff",
         [](World& w) {
             w.cell(0, 2).solid = false;
             w.cell(0, 2).glyph = ':';
         },
         {}},
        {"a second staircase",
         [](World& w) { w.cell(7, 2).isStairs = true; },
         {"the level has 2 staircases"}},
        {"no staircase",
         [](World& w) { w.cell(8, 1).isStairs = false; },
         {"the level has 0 staircases"}},
        {"a staircase in rock",
         [](World& w) { w.cell(8, 1).solid = true; },
         {"the staircase at (8, 1) is rock"}},
        {"an overlay left behind",
         [](World& w) { w.cell(5, 2).overlayOn = true; },
         {"an overlay is left on at (5, 2)"}},
        {"an overlay while its effect runs",
         [](World& w) {
             w.cell(5, 2).overlayOn = true;
             pushTask(OverlayClearTask(w.scenario.dungeon.get()));
         },
         {}},
    };
    // The stack is cleared before each case so that a sweep, upkeep or overlay clear pushed by an
    // earlier case cannot excuse a later breakage.
    for (const Breakage& breakage : breakages) {
        SCOPED_TRACE(breakage.what);
        resetTaskStack();
        World world;
        breakage.breakIt(world);
        const std::vector<std::string> violations = checkInvariants(*world.scenario.dungeon);
        EXPECT_EQ(violations, breakage.expected);
        // The mend runs while World is still alive, before its teardown at the end of the
        // iteration.
        breakage.mend(world);
    }
}

// Before the first level is built there is no map to hold to the rules.
TEST_F(InvariantsTest, TheMapIsLeftAloneUntilALevelIsBuilt) {
    Scenario scenario({"..", ".."}, false);
    EXPECT_EQ(checkInvariants(*scenario.dungeon), std::vector<std::string>{});
}

} // namespace
