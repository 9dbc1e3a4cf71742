/*
 * Checks Dungeon's grid bounds, its blank starting state, how drawMap and drawOverlay paint the
 * console, and which objects free creatures and items. Each test builds a map, often from a
 * Scenario drawing, changes cells by hand, then reads the result back through consoleCell or the
 * registered creature list. The fixture resets the shared globals first, since global state
 * outlives a single test. The ownership tests depend on the dungeon owning every creature made by
 * makeCreature, whether it stands on a cell or is off the map, and on each creature owning its
 * inventory.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/console.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/dungeon.h"
#include "state/item.h"
#include "support/scenario.h"

namespace {

constexpr ColourPair STAIRS_COLOURS{255, 255, 255, 64, 64, 64};
constexpr ColourPair CAVE_FLOOR{224, 255, 224, 0, 0, 0};

class DungeonTest : public ::testing::Test {
protected:
    // Runs before every test so state left behind by an earlier test cannot leak into this one.
    void SetUp() override { resetGlobalsForTest(); }
};

// The unique_ptr is moved into the cell's list, so from here on the cell owns the item.
void putItem(Cell& cell, std::unique_ptr<Item> item) {
    cell.items.push_back(std::move(item));
}

TEST_F(DungeonTest, CellAtAnswersNoneOffTheMap) {
    Dungeon dungeon;
    struct Case {
        int x;
        int y;
    };
    // Each case lies one step past an edge or further out. Together with the two in-range checks
    // below, they pin the grid at 56 columns by 39 rows: x from 0 to 55 and y from 0 to 38.
    for (const Case c : {Case{-1, 0}, Case{56, 0}, Case{0, -1}, Case{0, 39}, Case{-5, 50}}) {
        EXPECT_EQ(dungeon.cellAt(c.x, c.y), nullptr) << c.x << ", " << c.y;
    }
    // Inside the grid, cellAt must hand back the very cell the unchecked lookup gives, so the two
    // addresses must match at both far corners.
    EXPECT_EQ(dungeon.cellAt(55, 38), &dungeon.cellAtUnchecked(55, 38));
    EXPECT_EQ(dungeon.cellAt(0, 0), &dungeon.cellAtUnchecked(0, 0));
}

TEST_F(DungeonTest, EmptyMapStartsBlankAndUnseen) {
    const Dungeon dungeon;
    // The arrival coordinates start at -1, and no player is set until a level is built.
    EXPECT_EQ(dungeon.arrivalX, -1);
    EXPECT_EQ(dungeon.arrivalY, -1);
    EXPECT_EQ(dungeon.player, nullptr);
    EXPECT_TRUE(dungeon.creatures.empty());
    const Cell& cell = dungeon.cellAtUnchecked(20, 20);
    EXPECT_EQ(cell.glyph, ' ');
    EXPECT_EQ(cell.colour, DEFAULT_COLOURS);
    EXPECT_EQ(cell.visibility, Visibility::Unseen);
}

TEST_F(DungeonTest, CellInViewShowsItsItemsUnlessItIsTheStaircase) {
    Scenario s(
        {
            "#####",
            "#.ab#",
            "#>..#",
            "#####",
        },
        false);
    s.revealAll();
    Cell& one = s.dungeon->cellAtUnchecked(2, 1);
    putItem(one, std::make_unique<Ring>(RingOfMight));
    Cell& two = s.dungeon->cellAtUnchecked(3, 1);
    putItem(two, std::make_unique<Ring>(RingOfMight));
    putItem(two, std::make_unique<Weapon>(Dagger, 0));
    Cell& stairs = s.dungeon->cellAtUnchecked(1, 2);
    stairs.colour = STAIRS_COLOURS;
    putItem(stairs, std::make_unique<Weapon>(Sword, 0));

    // With every cell InView from revealAll, a single item shows its own glyph and two or more
    // show '*', both in ITEM_COLOURS. The staircase keeps '>' and its own colours even with a
    // sword lying on it.
    s.dungeon->drawMap();

    EXPECT_EQ(consoleCell(2, 1).glyph, 'o');
    EXPECT_EQ(consoleCell(2, 1).colours, ITEM_COLOURS);
    EXPECT_EQ(consoleCell(3, 1).glyph, '*');
    EXPECT_EQ(consoleCell(3, 1).colours, ITEM_COLOURS);
    EXPECT_EQ(consoleCell(1, 2).glyph, '>');
    EXPECT_EQ(consoleCell(1, 2).colours, STAIRS_COLOURS);
    EXPECT_EQ(consoleCell(2, 2).glyph, '.');
}

TEST_F(DungeonTest, RememberedCellsAreDimmedAndShowNoItems) {
    Scenario s(
        {
            "####",
            "#.>#",
            "####",
        },
        false);
    // Visibility is set by hand rather than through revealAll, so only these two cells are
    // Remembered and every other cell stays Unseen.
    Cell& floor = s.dungeon->cellAtUnchecked(1, 1);
    floor.colour = CAVE_FLOOR;
    floor.visibility = Visibility::Remembered;
    putItem(floor, std::make_unique<Ring>(RingOfMight));
    Cell& stairs = s.dungeon->cellAtUnchecked(2, 1);
    stairs.colour = STAIRS_COLOURS;
    stairs.visibility = Visibility::Remembered;

    s.dungeon->drawMap();

    // A remembered cell shows only its terrain glyph, so the ring on the floor is hidden, and both
    // colour pairs come out dimmed from the ones set above rather than copied.
    EXPECT_EQ(consoleCell(1, 1).glyph, '.');
    EXPECT_EQ(consoleCell(1, 1).colours, (ColourPair{84, 95, 112, 0, 0, 0}));
    EXPECT_EQ(consoleCell(2, 1).glyph, '>');
    EXPECT_EQ(consoleCell(2, 1).colours, (ColourPair{95, 95, 127, 48, 48, 64}));
    // Visibility::Unseen rock is blank.
    EXPECT_EQ(consoleCell(0, 0).glyph, ' ');
    EXPECT_EQ(consoleCell(0, 0).colours, DEFAULT_COLOURS);
}

TEST_F(DungeonTest, DrawMapLeavesCreaturesToDrawThemselves) {
    Scenario s(
        {
            "####",
            "#.g#",
            "####",
        },
        false);
    // A creature now occupies the 'g' square, yet drawMap paints only terrain there, so the floor
    // glyph must show.
    s.addMonster(13, 'g');
    s.revealAll();
    s.dungeon->drawMap();
    EXPECT_EQ(consoleCell(2, 1).glyph, '.');
}

TEST_F(DungeonTest, OverlayIsDrawnOnlyOnCellsInView) {
    Scenario s(
        {
            "#####",
            "#...#",
            "#####",
        },
        false);
    constexpr ColourPair FIRE{255, 128, 0, 0, 0, 0};
    for (int x = 1; x <= 3; ++x) {
        Cell& cell = s.dungeon->cellAtUnchecked(x, 1);
        cell.overlayOn = true;
        cell.overlayGlyph = '*';
        cell.overlayColour = FIRE;
    }
    // Three overlay cells in three states: (1,1) InView, (2,1) Remembered and (3,1) left Unseen.
    s.dungeon->cellAtUnchecked(1, 1).visibility = Visibility::InView;
    s.dungeon->cellAtUnchecked(2, 1).visibility = Visibility::Remembered;

    // drawOverlay runs after drawMap so the overlay lands on top of the painted map. The
    // remembered cell keeps the map's '.', and the unseen one stays blank.
    s.dungeon->drawMap();
    s.dungeon->drawOverlay();

    EXPECT_EQ(consoleCell(1, 1).glyph, '*');
    EXPECT_EQ(consoleCell(1, 1).colours, FIRE);
    EXPECT_EQ(consoleCell(2, 1).glyph, '.');
    EXPECT_EQ(consoleCell(3, 1).glyph, ' ');
}

TEST_F(DungeonTest, ClearCellsDeletesCreaturesAndEverythingTheyCarried) {
    Scenario s({
        "#####",
        "#@hg#",
        "#####",
    });
    // The test needs a creature that carries something, which the ASSERT below checks before
    // anything is cleared.
    Creature* hobgoblin = s.addMonster(14, 'h', true);
    s.addMonster(13, 'g');
    putItem(s.dungeon->cellAtUnchecked(3, 1), std::make_unique<Ring>(RingOfMight));
    ASSERT_FALSE(hobgoblin->inventory.empty()) << "a hobgoblin always carries a weapon";

    // The player leaves the map first and so survives clearCells. Afterwards he is the only
    // creature still registered, and each corridor cell has lost its creature and its items, the
    // ring on the floor included.
    s.player->leaveMap();
    s.dungeon->clearCells();

    EXPECT_EQ(registered(*s.dungeon), std::vector<Creature*>{s.player});
    for (int x = 1; x <= 3; ++x) {
        const Cell& cell = s.dungeon->cellAtUnchecked(x, 1);
        EXPECT_EQ(cell.creature, nullptr) << x;
        EXPECT_TRUE(cell.items.empty()) << x;
    }
}

// Another world's creature is not this one's to free: its own world frees it
// (the sanitizers report a double free otherwise).
TEST_F(DungeonTest, DestroyingAnotherWorldsCreatureChangesNothing) {
    Scenario s({
        "####",
        "#@g#",
        "####",
    });
    Creature* goblin = s.addMonster(13, 'g');
    const std::vector<Creature*> before = registered(*s.dungeon);
    ASSERT_EQ(before.size(), 2u);

    Dungeon other;
    // The stranger belongs to a second Dungeon. Passing it to this dungeon's destroyCreature must
    // leave both worlds as they were: the stranger is still registered there and still on its
    // cell.
    Creature* stranger = &other.makeCreature(13, Square{1, 1}, false);
    s.dungeon->destroyCreature(stranger);
    EXPECT_EQ(registered(*s.dungeon), before);
    EXPECT_EQ(registered(other), std::vector<Creature*>{stranger});
    EXPECT_EQ(other.cellAtUnchecked(1, 1).creature, stranger);

    // Destroying a creature this dungeon does own removes it from the list and empties its cell.
    s.dungeon->destroyCreature(goblin);
    EXPECT_EQ(registered(*s.dungeon), std::vector<Creature*>{s.player});
    EXPECT_EQ(s.dungeon->cellAtUnchecked(2, 1).creature, nullptr);
}

// An item that counts its own destruction, to see what a teardown frees.
int countedItemsDestroyed = 0;
// Each destruction bumps the shared counter, which the teardown test reads after the dungeon and
// everything it held are gone.
class CountedItem : public ItemOf<CountedItem> {
public:
    ~CountedItem() override { ++countedItemsDestroyed; }
};

// A player off the map between levels is still owned by the dungeon.
TEST_F(DungeonTest, DestroyingTheDungeonFreesAPlayerOffTheMap) {
    auto dungeon = std::make_unique<Dungeon>();
    // std::nullopt as the square puts the player off the map, so no cell refers to him when the
    // dungeon is destroyed.
    dungeon->player = &dungeon->makeCreature(PLAYER_KIND, std::nullopt, true);
    Creature* const goblin = &dungeon->makeCreature(13, Square{5, 5}, true);
    dungeon->player->inventory.push_back(std::make_unique<CountedItem>());
    goblin->inventory.push_back(std::make_unique<CountedItem>());
    dungeon->cellAtUnchecked(6, 5).items.push_back(std::make_unique<CountedItem>());
    // Zeroed after setup so that only destructions during the reset below are counted.
    countedItemsDestroyed = 0;
    dungeon.reset();
    // Each once: the sanitizer build reports a double free or a leak besides.
    EXPECT_EQ(countedItemsDestroyed, 3) << "the player's, the goblin's and the floor's";
}

} // namespace
