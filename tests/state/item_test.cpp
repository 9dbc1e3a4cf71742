/*
 * Tests the item types one behaviour at a time. It checks the names, glyph and weight each
 * constructor sets, renaming after charges or turns change, which equipment slots an item accepts,
 * what effectIn grants from each slot, and drawing on the console. displayName is the plain name
 * plus a bracketed damage range and a braced count where the item has them, and tag starts empty.
 */
#include "state/item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/console.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "support/scenario.h"

namespace {

class ItemTest : public ::testing::Test {
protected:
    void SetUp() override { resetGlobalsForTest(); }
};

TEST_F(ItemTest, NamesGlyphsAndWeights) {
    struct Case {
        std::unique_ptr<Item> item;
        const char* name;
        const char* displayName;
        char glyph;
        int weight;
    };
    // The bonus shifts both ends of the range: a +0 dagger deals [1-6] and a +5 one [6-11], while
    // the +4 staff shows [5-10]. Wands other than the staff take bonus 0 and show no number or
    // range, and a count of one still reads "{1 charges}".
    Case cases[] = {
        {std::make_unique<Weapon>(Axe, 0), "+0 axe", "+0 axe [1-10]", '/', 2},
        {std::make_unique<Weapon>(Sword, 5), "+5 sword", "+5 sword [6-15]", '/', 2},
        {std::make_unique<Weapon>(Dagger, 5), "+5 dagger", "+5 dagger [6-11]", '/', 1},
        {std::make_unique<Weapon>(Dagger, 0), "+0 dagger", "+0 dagger [1-6]", '/', 1},
        {std::make_unique<Weapon>(Spear, 1), "+1 spear", "+1 spear [2-9]", '/', 2},
        {std::make_unique<Weapon>(Mace, 0), "+0 mace", "+0 mace [1-8]", '/', 2},
        {std::make_unique<Weapon>(Hammer, 0), "+0 hammer", "+0 hammer [1-8]", '/', 2},
        {std::make_unique<Wand>(StaffOfDisintegration, 4, 3), "+4 staff of disintegration",
         "+4 staff of disintegration [5-10]{3 charges}", '/', 2},
        {std::make_unique<Wand>(WandOfFire, 0, 6), "wand of fire", "wand of fire {6 charges}", '/',
         1},
        {std::make_unique<Wand>(WandOfDisplacement, 0, 1), "wand of displacement",
         "wand of displacement {1 charges}", '/', 1},
        {std::make_unique<Wand>(WandOfFire, 0, 0), "wand of fire", "wand of fire {0 charges}", '/',
         1},
        {std::make_unique<Ring>(RingOfMight), "ring of might", "ring of might [+1-6]", 'o', 1},
        {std::make_unique<Ring>(RingOfPoisonResistance), "ring of poison resistance",
         "ring of poison resistance", 'o', 1},
        {std::make_unique<Candle>(100), "candle of invisibility",
         "candle of invisibility {100 turns}", '!', 1},
        {std::make_unique<Candle>(1), "candle of invisibility", "candle of invisibility {1 turns}",
         '!', 1},
        {std::make_unique<Consumable>(PotionOfExtraHealing), "potion of extra healing",
         "potion of extra healing", '!', 1},
        {std::make_unique<Consumable>(ScrollOfTeleportation), "scroll of teleportation",
         "scroll of teleportation", '~', 1},
        {std::make_unique<Consumable>(ScrollOfMagicMapping), "scroll of magic mapping",
         "scroll of magic mapping", '~', 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item->name, c.name);
        EXPECT_EQ(c.item->displayName, c.displayName);
        EXPECT_EQ(c.item->glyph, c.glyph) << c.name;
        EXPECT_EQ(c.item->weight, c.weight) << c.name;
        EXPECT_EQ(c.item->tag, "") << c.name;
    }
}

TEST_F(ItemTest, NamesFollowChargesAndTurns) {
    Wand staff(StaffOfDisintegration, 4, 3);
    // rebuildNames is called after each change so displayName picks up the new count; name carries
    // no count and stays the same.
    staff.charges = 1;
    staff.rebuildNames();
    EXPECT_EQ(staff.displayName, "+4 staff of disintegration [5-10]{1 charges}");
    EXPECT_EQ(staff.name, "+4 staff of disintegration");

    Candle candle(100);
    // A count of zero still prints, as "{0 turns}".
    candle.turnsLeft = 0;
    candle.rebuildNames();
    EXPECT_EQ(candle.displayName, "candle of invisibility {0 turns}");
}

TEST_F(ItemTest, WhichSlotsAnItemCanOccupy) {
    struct Case {
        std::unique_ptr<Item> item;
        bool held;
        bool hands;
    };
    // Weapons and the staff fit only HELD_SLOT, and rings fit either hand but not HELD_SLOT. The
    // wand of fire, the candle and the potion fit none of the three.
    Case cases[] = {
        {std::make_unique<Weapon>(Dagger, 0), true, false},
        {std::make_unique<Wand>(StaffOfDisintegration, 0, 1), true, false},
        {std::make_unique<Wand>(WandOfFire, 0, 1), false, false},
        {std::make_unique<Ring>(RingOfMight), false, true},
        {std::make_unique<Candle>(5), false, false},
        {std::make_unique<Consumable>(PotionOfExtraHealing), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item->canOccupy(HELD_SLOT), c.held) << c.item->name;
        EXPECT_EQ(c.item->canOccupy(LEFT_HAND_SLOT), c.hands) << c.item->name;
        EXPECT_EQ(c.item->canOccupy(RIGHT_HAND_SLOT), c.hands) << c.item->name;
    }
}

// An item acts on its carrier only from the slot it belongs in; a candle
// hides him wherever it is, while lit with turns left.
TEST_F(ItemTest, EffectOnlyFromTheRightSlot) {
    Weapon axe(Axe, 2);
    Wand staff(StaffOfDisintegration, 4, 3);
    Ring might(RingOfMight);
    Ring detection(RingOfMonsterDetection);
    Ring fire(RingOfFireResistance);
    Ring poison(RingOfPoisonResistance);
    // Three candles: lit with turns left, lit at zero turns, and unlit. Only the first hides its
    // carrier.
    Candle lit(5);
    lit.lit = true;
    Candle burntOut(0);
    burntOut.lit = true;
    const Candle unlit(5);
    struct Case {
        const Item* item;
        int slot;
        int damageMin;
        int damageMax;
        bool arms;
        bool detects;
        bool resistsFire;
        bool resistsPoison;
        bool invisible;
    };
    // The axe's +2 turns its [1-10] into 3 to 12, and it arms its carrier only when held. The ring
    // of might adds 1 to 6 from either hand without arming, and nothing when held or unequipped.
    // Each other ring grants its one flag from the hand tested.
    const Case cases[] = {
        {&axe, HELD_SLOT, 3, 12, true, false, false, false, false},
        {&axe, NOT_EQUIPPED, 0, 0, false, false, false, false, false},
        {&staff, HELD_SLOT, 5, 10, true, false, false, false, false},
        {&staff, NOT_EQUIPPED, 0, 0, false, false, false, false, false},
        {&might, LEFT_HAND_SLOT, 1, 6, false, false, false, false, false},
        {&might, RIGHT_HAND_SLOT, 1, 6, false, false, false, false, false},
        {&might, NOT_EQUIPPED, 0, 0, false, false, false, false, false},
        {&might, HELD_SLOT, 0, 0, false, false, false, false, false},
        {&detection, RIGHT_HAND_SLOT, 0, 0, false, true, false, false, false},
        {&fire, LEFT_HAND_SLOT, 0, 0, false, false, true, false, false},
        {&poison, RIGHT_HAND_SLOT, 0, 0, false, false, false, true, false},
        {&poison, NOT_EQUIPPED, 0, 0, false, false, false, false, false},
        {&lit, NOT_EQUIPPED, 0, 0, false, false, false, false, true},
        {&burntOut, NOT_EQUIPPED, 0, 0, false, false, false, false, false},
        {&unlit, NOT_EQUIPPED, 0, 0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const CarriedEffect effect = c.item->effectIn(c.slot);
        const std::string what = c.item->name + " in slot " + std::to_string(c.slot);
        EXPECT_EQ(effect.damageMin, c.damageMin) << what;
        EXPECT_EQ(effect.damageMax, c.damageMax) << what;
        EXPECT_EQ(effect.arms, c.arms) << what;
        EXPECT_EQ(effect.detectsMonsters, c.detects) << what;
        EXPECT_EQ(effect.resistsFire, c.resistsFire) << what;
        EXPECT_EQ(effect.resistsPoison, c.resistsPoison) << what;
        EXPECT_EQ(effect.invisible, c.invisible) << what;
    }
}

TEST_F(ItemTest, DrawsItsGlyphInItemColours) {
    // Clearing the console first means the glyph and colours read back can only come from this
    // call.
    clearConsole();
    Ring(RingOfMight).drawOnMap(4, 7);
    EXPECT_EQ(consoleCell(4, 7).glyph, 'o');
    EXPECT_EQ(consoleCell(4, 7).colours, (ColourPair{255, 255, 128, 0, 0, 0}));
}

} // namespace
