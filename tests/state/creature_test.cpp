/*
 * Tests Creature and the dungeon calls that make and destroy creatures, under a global operator
 * new that the tests can make fail. The allocator state in the first anonymous namespace is shared
 * by every test: allocationsBeforeFailure counts down to the allocation that throws
 * std::bad_alloc, and memoryStaysExhausted decides whether later ones keep failing. Most tests
 * build a Scenario from a text map and check the starting kit, seeded kit draws, console drawing,
 * movement, first sightings and what becomes of items when a creature leaves. The last three arm
 * the allocator around makeCreature(), the dead sweep and clearCells().
 */
#include "state/creature.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/message_log.h"
#include "core/random.h"
#include "game/turn_tasks.h"
#include "state/creature_kind.h"
#include "state/item.h"
#include "support/play_out.h"
#include "support/scenario.h"
#include "support/seed_search.h"

// -- an allocator that can be told to fail, for the half-built creature test

namespace {

// Allocations left before the next one fails; negative: none fails.
int allocationsBeforeFailure = -1;
// Every allocation after the first failed one fails too, until reset.
bool memoryStaysExhausted = false;

} // namespace

// Not inlined, nor the deletes below: GCC 12 in Release, seeing malloc() and
// free() where it inlined them, warns of a mismatch with new and delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    // Reaching zero fails this allocation; unless memory is to stay exhausted, the counter returns
    // to -1 so only this one fails and the rest of the test, its own checks included, can
    // allocate.
    if (allocationsBeforeFailure == 0) {
        if (!memoryStaysExhausted) {
            allocationsBeforeFailure = -1;
        }
        throw std::bad_alloc();
    }
    // Counting down only while positive keeps the resting value -1 from ever reaching zero.
    if (allocationsBeforeFailure > 0) {
        --allocationsBeforeFailure;
    }
    // malloc(0) may return null, while new must return a usable pointer even for size 0, so at
    // least one byte is requested; a real malloc failure is reported as bad_alloc like a planned
    // one.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// Both deletes release with std::free() to match the std::malloc() in operator new above.
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

namespace {

// An item that reports its own destruction.
class TracedItem : public ItemOf<TracedItem> {
public:
    // The flag must outlive the item; the destructor sets it, so a test can tell an item was
    // destroyed rather than dropped.
    explicit TracedItem(bool* destroyed) : destroyed_(destroyed) { name = "traced thing"; }
    ~TracedItem() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

[[nodiscard]] std::vector<std::string> displayNames(const ItemList& items) {
    std::vector<std::string> names;
    for (const std::unique_ptr<Item>& item : items) {
        names.push_back(item->displayName);
    }
    return names;
}

class CreatureTest : public GameTest {};

// The 14 items appear in the order of the letters a to n. The sword is held and the ring of might
// worn on the right hand, so 6-15 plus 1-6 gives 7-21.
TEST_F(CreatureTest, PlayerStartsWithHisKit) {
    Scenario s({"#@#"});
    const Creature& player = *s.player;
    const std::vector<std::string> expected{
        "+5 sword [6-15]",
        "+5 dagger [6-11]",
        "ring of might [+1-6]",
        "ring of monster detection",
        "ring of fire resistance",
        "ring of poison resistance",
        "+4 staff of disintegration [5-10]{3 charges}",
        "wand of displacement {7 charges}",
        "wand of fire {6 charges}",
        "candle of invisibility {100 turns}",
        "potion of extra healing",
        "potion of extra healing",
        "scroll of teleportation",
        "scroll of magic mapping",
    };
    EXPECT_EQ(displayNames(player.inventory), expected);
    EXPECT_EQ(player.equipped[HELD_SLOT], player.inventory[0].get());
    EXPECT_EQ(player.equipped[LEFT_HAND_SLOT], nullptr);
    EXPECT_EQ(player.equipped[RIGHT_HAND_SLOT], player.inventory[2].get());
    EXPECT_EQ(player.carriedWeight, 16);
    EXPECT_EQ(player.damageMin, 7);
    EXPECT_EQ(player.damageMax, 21);
    EXPECT_EQ(player.hitPoints, 50);
    EXPECT_EQ(player.maxHitPoints, 50);
    EXPECT_EQ(player.decline, 0);
    EXPECT_TRUE(player.hasActed);
}

// The draws of a kit are part of the game: hit points first, then the kit's
// own draws in the order the kit names them.
TEST_F(CreatureTest, KitsAreDrawnInTheKitsOrder) {
    Scenario s({"#.#"}, false);
    struct Case {
        const char* what;
        int kind;
        std::vector<WantedDraw> draws;
        int hitPoints;
        std::vector<std::string> carried;
    };
    // The hit points follow the listed draws: a goblin's first draw adds to a base of 5 (3 gives
    // 8) and a hobgoblin's to 10 (5 gives 15). A goblin's second draw of 1 leaves it unarmed,
    // while a hobgoblin's 0 on its three-way draw gives +1 and 2 gives +0.
    const Case cases[] = {
        {"goblin: hit points 5 + 3, then a 1 leaves it unarmed",
         GOBLIN_KIND,
         {drawOf(6, 3), drawOf(2, 1)},
         8,
         {}},
        {"goblin: a 0 arms it, weapon 4",
         GOBLIN_KIND,
         {drawOf(6, 0), drawOf(2, 0), drawOf(6, 4)},
         5,
         {"+0 sword [1-10]"}},
        {"hobgoblin: bonus drawn first, a 0 blesses, weapon 5",
         HOBGOBLIN_KIND,
         {drawOf(6, 5), drawOf(3, 0), drawOf(6, 5)},
         15,
         {"+1 axe [2-11]"}},
        {"hobgoblin: a 2 gives no bonus, weapon 0",
         HOBGOBLIN_KIND,
         {drawOf(6, 1), drawOf(3, 2), drawOf(6, 0)},
         11,
         {"+0 dagger [1-6]"}},
    };
    for (const Case& c : cases) {
        // seedGiving() sets the generator so the following draws come out as listed, and
        // makeCreature() must consume exactly those, in that order.
        seedGiving(c.draws);
        Creature* const creature = &s.dungeon->makeCreature(c.kind, Square{1, 0}, true);
        EXPECT_EQ(creature->hitPoints, c.hitPoints) << c.what;
        EXPECT_EQ(displayNames(creature->inventory), c.carried) << c.what;
        EXPECT_EQ(creature->equipped[HELD_SLOT],
                  c.carried.empty() ? nullptr : creature->inventory[0].get())
            << c.what;
        // Destroying each creature frees (1, 0) for the next case.
        s.dungeon->destroyCreature(creature);
    }
}

TEST_F(CreatureTest, KitsWithoutDraws) {
    Scenario s({"#.#"}, false);
    struct Case {
        int kind;
        bool withKit;
        std::vector<std::string> carried;
    };
    const Case cases[] = {
        {WITCH_KIND, true, {"+4 dagger [5-10]"}},
        {TROLL_KIND, true, {}},
        {PLAYER_KIND, false, {}},
    };
    for (const Case& c : cases) {
        Creature* const creature = &s.dungeon->makeCreature(c.kind, Square{1, 0}, c.withKit);
        EXPECT_EQ(displayNames(creature->inventory), c.carried) << "kind " << c.kind;
        EXPECT_EQ(creature->equipped[HELD_SLOT],
                  c.carried.empty() ? nullptr : creature->inventory[0].get());
        s.dungeon->destroyCreature(creature);
    }
}

TEST_F(CreatureTest, VisibleCreaturesDrawInTheirKindColours) {
    Scenario s({"#@gW#"});
    Creature* goblin = s.addMonster(GOBLIN_KIND, 'g');
    Creature* wraith = s.addMonster(WRAITH_KIND, 'W');
    s.revealAll();
    clearConsole();
    for (const Creature* creature : registered(*s.dungeon)) {
        creature->drawCreature();
    }
    EXPECT_EQ(consoleCell(1, 0).glyph, '@');
    EXPECT_EQ(consoleCell(1, 0).colours, (ColourPair{255, 255, 128, 0, 0, 0}));
    EXPECT_EQ(consoleCell(2, 0).glyph, 'g');
    EXPECT_EQ(consoleCell(2, 0).colours, (ColourPair{128, 192, 0, 0, 0, 0}));
    // An invisible wraith in plain view is not seen without the ring.
    EXPECT_EQ(consoleCell(3, 0).glyph, ' ');
    EXPECT_FALSE(wraith->isVisible());
    EXPECT_TRUE(goblin->isVisible());

    // Wearing monster detection and recomputing makes the invisible wraith visible; it is then
    // drawn in the default colours rather than a kind colour.
    s.player->equipped[LEFT_HAND_SLOT] = s.player->inventory[3].get(); // monster detection
    s.player->recomputeStats();
    wraith->drawCreature();
    EXPECT_TRUE(wraith->isVisible());
    EXPECT_EQ(consoleCell(3, 0).glyph, 'W');
    EXPECT_EQ(consoleCell(3, 0).colours, DEFAULT_COLOURS);
}

TEST_F(CreatureTest, InvisiblePlayerIsDrawnDimmed) {
    Scenario s({"#@#"});
    s.revealAll();
    s.player->invisible = true;
    clearConsole();
    s.player->drawCreature();
    EXPECT_FALSE(s.player->isVisible());
    EXPECT_EQ(consoleCell(1, 0).glyph, '@');
    // An invisible player is still drawn as '@', in dimmer colours, though isVisible() is false.
    EXPECT_EQ(consoleCell(1, 0).colours, (ColourPair{159, 159, 128, 0, 0, 0}));
}

TEST_F(CreatureTest, DetectionMarksUnseenMonstersWithinTenSquares) {
    // An open 13 x 13 room, all of it out of view.
    Scenario s(std::vector<std::string>(13, std::string(13, '.')), false);
    // The player is made by hand in a corner, so the trolls' distances count from (0, 0).
    s.player = &s.dungeon->makeCreature(PLAYER_KIND, Square{0, 0}, true);
    s.dungeon->player = s.player;
    struct Case {
        int x;
        int y;
        bool marked;
    };
    // The cases fit a reach of ten squares along each axis: (10, 10) is marked though it is ten
    // steps on both, while (11, 0) and (11, 10) are not. With the ring an unseen troll shows as
    // '?', without it nothing.
    const Case cases[] = {
        {10, 0, true},  {11, 0, false}, {0, 10, true},
        {0, 11, false}, {10, 10, true}, {11, 10, false},
    };
    for (const bool wearsRing : {false, true}) {
        s.player->equipped[LEFT_HAND_SLOT] = wearsRing ? s.player->inventory[3].get() : nullptr;
        s.player->recomputeStats();
        for (const Case& c : cases) {
            Creature* const troll = &s.dungeon->makeCreature(TROLL_KIND, Square{c.x, c.y}, false);
            clearConsole();
            troll->drawCreature();
            const bool shown = wearsRing && c.marked;
            EXPECT_EQ(consoleCell(c.x, c.y).glyph, shown ? '?' : ' ')
                << c.x << ", " << c.y << (wearsRing ? " with" : " without") << " the ring";
            if (shown) {
                EXPECT_EQ(consoleCell(c.x, c.y).colours, (ColourPair{192, 128, 128, 0, 0, 0}));
            }
            s.dungeon->destroyCreature(troll);
        }
    }
}

TEST_F(CreatureTest, SteppingOntoItemsTellsOnlyThePlayer) {
    struct Case {
        int itemCount;
        bool player;
        std::vector<std::string> messages;
    };
    // A monster stepping onto items queues nothing; the player hears the item's name for one and a
    // general message for two or more.
    const Case cases[] = {
        {0, true, {}},
        {1, true, {"There is a +0 axe here."}},
        {2, true, {"There are several items here."}},
        {1, false, {}},
        {2, false, {}},
    };
    for (const Case& c : cases) {
        Scenario s({"#@.g#"});
        Creature* mover = c.player ? s.player : s.addMonster(GOBLIN_KIND, 'g');
        Cell* target = s.dungeon->cellAt(2, 0);
        for (int i = 0; i < c.itemCount; ++i) {
            target->items.push_back(std::make_unique<Weapon>(Axe, 0));
        }
        mover->moveTo(2, 0);
        EXPECT_EQ(target->creature, mover);
        EXPECT_EQ(playOut(), c.messages) << c.itemCount << " items, player " << c.player;
    }
}

TEST_F(CreatureTest, MovingKeepsCellAndCreatureInStep) {
    Scenario s({"#@..#"});
    Creature* player = s.player;
    // moveTo() clears the old cell's creature pointer and sets the new one's; leaveMap() clears
    // both sides and leaves the creature not visible.
    player->moveTo(3, 0);
    EXPECT_EQ(s.dungeon->cellAt(1, 0)->creature, nullptr);
    EXPECT_EQ(s.dungeon->cellAt(3, 0)->creature, player);
    EXPECT_EQ(player->currentCell(), s.dungeon->cellAt(3, 0));
    player->leaveMap();
    EXPECT_EQ(s.dungeon->cellAt(3, 0)->creature, nullptr);
    EXPECT_EQ(player->currentCell(), nullptr);
    EXPECT_FALSE(player->isVisible());
}

TEST_F(CreatureTest, CanEnterOnlyOpenCellsFreeOrItsOwn) {
    Scenario s({"#@.g#"});
    Creature* goblin = s.addMonster(GOBLIN_KIND, 'g');
    struct Case {
        const Cell* cell;
        bool enterable;
        const char* what;
    };
    // Only open cells that are empty or already hold this creature can be entered; a null cell,
    // rock and a cell held by another cannot.
    const Case cases[] = {
        {nullptr, false, "off the map"},
        {s.dungeon->cellAt(0, 0), false, "rock"},
        {s.dungeon->cellAt(1, 0), false, "the player's cell"},
        {s.dungeon->cellAt(2, 0), true, "empty floor"},
        {s.dungeon->cellAt(3, 0), true, "its own cell"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(goblin->canEnter(c.cell), c.enterable) << c.what;
    }
    // Monsters count as one side against the player, and a creature is on its own side.
    EXPECT_TRUE(goblin->sameSide(*s.addMonsterAt(TROLL_KIND, 2, 0)));
    EXPECT_FALSE(goblin->sameSide(*s.player));
    EXPECT_TRUE(s.player->sameSide(*s.player));
}

TEST_F(CreatureTest, FirstSightingOncePerKindAndNeverForThePlayer) {
    Scenario s({"#@ggT#"});
    Creature* first = s.addMonsterAt(GOBLIN_KIND, 2, 0);
    Creature* second = s.addMonsterAt(GOBLIN_KIND, 3, 0);
    Creature* deadTroll = s.addMonster(TROLL_KIND, 'T');
    deadTroll->hitPoints = 0;
    s.revealAll();

    // Only the first goblin queues its kind's description, and kindSeen then silences the second.
    // The player marks his own kind without a message, and a creature at 0 hit points neither
    // speaks nor marks its kind.
    first->noticeSighting();
    second->noticeSighting();
    s.player->noticeSighting();
    deadTroll->noticeSighting();
    EXPECT_EQ(playOut(), std::vector<std::string>{"You see a sneaky goblin."});
    EXPECT_TRUE(s.dungeon->kindSeen[GOBLIN_KIND]);
    EXPECT_TRUE(s.dungeon->kindSeen[PLAYER_KIND]);
    EXPECT_FALSE(s.dungeon->kindSeen[TROLL_KIND]);
}

TEST_F(CreatureTest, LeavingTheWorldDropsItemsInOrderAndPutsCandlesOut) {
    Scenario s({"#@g#"});
    Creature* goblin = s.addMonster(GOBLIN_KIND, 'g');
    goblin->inventory.push_back(std::make_unique<Weapon>(Axe, 0));
    goblin->equipped[HELD_SLOT] = goblin->inventory[0].get();
    auto candle = std::make_unique<Candle>(40);
    candle->lit = true;
    candle->tag = "[lit]";
    goblin->inventory.push_back(std::move(candle));

    // Destroying a creature on the map drops its items onto its cell in inventory order, puts the
    // lit candle out with its tag cleared but its 40 turns kept, and removes the creature from the
    // registry.
    goblin->world->destroyCreature(goblin);
    const Cell* cell = s.dungeon->cellAt(2, 0);
    EXPECT_EQ(cell->creature, nullptr);
    EXPECT_EQ(displayNames(cell->items),
              (std::vector<std::string>{"+0 axe [1-10]", "candle of invisibility {40 turns}"}));
    const auto* dropped = dynamic_cast<const Candle*>(cell->items[1].get());
    ASSERT_NE(dropped, nullptr);
    EXPECT_FALSE(dropped->lit);
    EXPECT_EQ(dropped->tag, "");
    EXPECT_EQ(registered(*s.dungeon), std::vector<Creature*>{s.player});
}

TEST_F(CreatureTest, LeavingTheWorldOffTheMapDestroysItems) {
    Scenario s({"#@#"});
    bool destroyed = false;
    // nullopt makes a creature with no square, so when it is destroyed its items have nowhere to
    // fall and are destroyed instead, as the traced item reports.
    Creature* witch = &s.dungeon->makeCreature(WITCH_KIND, std::nullopt, true);
    witch->inventory.push_back(std::make_unique<TracedItem>(&destroyed));
    witch->world->destroyCreature(witch);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(registered(*s.dungeon), std::vector<Creature*>{s.player});
}

TEST_F(CreatureTest, PlayerLeavingTheWorldIsNoLongerThePlayer) {
    Scenario s({"#@#"});
    // Destroying the player clears dungeon->player and drops all 14 kit items on his cell.
    s.player->world->destroyCreature(s.player);
    EXPECT_EQ(s.dungeon->player, nullptr);
    EXPECT_TRUE(s.dungeon->creatures.empty());
    EXPECT_EQ(s.dungeon->cellAt(1, 0)->creature, nullptr);
    EXPECT_EQ(s.dungeon->cellAt(1, 0)->items.size(), 14U);
}

TEST_F(CreatureTest, TakingAnItemClearsItsSlots) {
    Scenario s({"#@#"});
    Creature& player = *s.player;
    const Item* sword = player.inventory[0].get();
    // takeItem() hands back ownership and clears the slot the item filled; asked for an item no
    // longer carried, it returns null.
    const std::unique_ptr<Item> taken = player.takeItem(sword);
    EXPECT_EQ(taken.get(), sword);
    EXPECT_EQ(player.inventory.size(), 13U);
    EXPECT_EQ(player.equipped[HELD_SLOT], nullptr);
    EXPECT_EQ(player.takeItem(sword), nullptr);
}

// A creature whose construction runs out of memory must leave no registry
// entry and no cell pointing at it, and must not leak what it had built; when
// memory stays exhausted its drop fails too, and such a half-built creature
// was once freed still on the map.
TEST_F(CreatureTest, HalfBuiltCreatureLeavesNoTrace) {
    for (const bool staysExhausted : {false, true}) {
        const std::string memory = staysExhausted ? ", memory exhausted" : ", memory back";
        Scenario s({"#@.#"});
        const std::vector<Creature*> before = registered(*s.dungeon);
        Cell* cell = s.dungeon->cellAt(2, 0);
        int failures = 0;
        int failuresWithItemsMade = 0;
        // Each pass lets allowed allocations succeed and fails the next, so every allocation
        // inside makeCreature() in turn gets to fail until a pass builds the whole creature.
        for (int allowed = 0; allowed < 1000; ++allowed) {
            allocationsBeforeFailure = allowed;
            memoryStaysExhausted = staysExhausted;
            Creature* built = nullptr;
            try {
                built = &s.dungeon->makeCreature(PLAYER_KIND, Square{2, 0}, true);
            } catch (const std::bad_alloc&) {
                // The allocator is disarmed first, because registered(), the expectations and
                // clear() allocate and would throw too.
                allocationsBeforeFailure = -1;
                memoryStaysExhausted = false;
                ++failures;
                failuresWithItemsMade += cell->items.empty() ? 0 : 1;
                EXPECT_EQ(registered(*s.dungeon), before)
                    << "failing allocation " << allowed << memory;
                EXPECT_EQ(cell->creature, nullptr) << "failing allocation " << allowed << memory;
                // A failure after some kit items were made can leave them dropped on the cell;
                // they are cleared so the next pass starts empty.
                cell->items.clear();
                continue;
            }
            allocationsBeforeFailure = -1;
            memoryStaysExhausted = false;
            EXPECT_EQ(built->inventory.size(), 14U) << memory;
            built->world->destroyCreature(built);
            break;
        }
        // More than 14 failures means success needs more allocations than the 14 kit items alone;
        // with memory back, some failure must have dropped items already made, while with memory
        // exhausted that drop can fail too.
        EXPECT_GT(failures, 14) << memory;
        if (!staysExhausted) {
            EXPECT_GT(failuresWithItemsMade, 0);
        }
    }
}

// Out of memory for a dead creature's drop, the sweep ended the program from a destructor.
TEST_F(CreatureTest, TheSweepOutOfMemoryLeavesTheDeadCreatureWhole) {
    Scenario s({"#@g#"});
    Creature* goblin = s.addMonster(GOBLIN_KIND, 'g');
    goblin->inventory.push_back(std::make_unique<Weapon>(Axe, 0));
    goblin->equipped[HELD_SLOT] = goblin->inventory[0].get();
    goblin->inventory.push_back(std::make_unique<Consumable>(PotionOfExtraHealing));
    goblin->hitPoints = 0;
    const Cell* cell = s.dungeon->cellAt(2, 0);

    allocationsBeforeFailure = 1; // the list of the dead, then the room on the cell
    // The sweep throws out of run(), and the goblin must remain registered, on its cell and
    // holding both items, with nothing dropped.
    EXPECT_THROW(SweepDeadTask(&s.dungeon->creatures).run(nullptr), std::bad_alloc);
    allocationsBeforeFailure = -1;
    EXPECT_EQ(registered(*s.dungeon), (std::vector<Creature*>{s.player, goblin}));
    EXPECT_EQ(cell->creature, goblin);
    EXPECT_EQ(goblin->inventory.size(), 2U);
    EXPECT_TRUE(cell->items.empty());

    // With memory back the same sweep removes the goblin and drops its items in inventory order.
    SweepDeadTask(&s.dungeon->creatures).run(nullptr);
    EXPECT_EQ(registered(*s.dungeon), std::vector<Creature*>{s.player});
    EXPECT_EQ(displayNames(cell->items),
              (std::vector<std::string>{"+0 axe [1-10]", "potion of extra healing"}));
}

// Clearing the map dropped what creatures carried, so running out of memory there was fatal.
TEST_F(CreatureTest, ClearingTheMapNeedsNoMemory) {
    Scenario s({"#@g.#", "#.gg#"});
    for (const Square square : {Square{2, 0}, Square{2, 1}, Square{3, 1}}) {
        Creature* goblin = s.addMonsterAt(GOBLIN_KIND, square.x, square.y);
        goblin->inventory.push_back(std::make_unique<Weapon>(Mace, 0));
        goblin->equipped[HELD_SLOT] = goblin->inventory[0].get();
    }
    s.dungeon->cellAt(1, 1)->items.push_back(std::make_unique<Consumable>(ScrollOfTeleportation));

    // At zero any allocation would throw and, with memory not kept exhausted, reset the counter to
    // -1; a counter still at 0 shows clearCells() allocated nothing.
    allocationsBeforeFailure = 0;
    s.dungeon->clearCells();
    const bool allocated = allocationsBeforeFailure != 0;
    allocationsBeforeFailure = -1;
    EXPECT_FALSE(allocated);
    // Clearing removes every creature, the player included, and every item on every cell, whether
    // carried or lying there.
    EXPECT_TRUE(s.dungeon->creatures.empty());
    EXPECT_EQ(s.dungeon->player, nullptr);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(s.dungeon->cellAt(x, y)->creature, nullptr) << x << ", " << y;
            EXPECT_TRUE(s.dungeon->cellAt(x, y)->items.empty()) << x << ", " << y;
        }
    }
}

} // namespace
