/*
 * Gives a new creature its items according to its kind's kit. Some kits give one random or fixed
 * weapon in the held slot, and the player gets a fixed list. Each item is built, moved into the
 * creature's inventory, and, if it starts equipped, its address is stored in an equipment slot, so
 * slots point at items the inventory owns. The armed kits draw one or two random numbers; the
 * player's list and the witch's dagger draw none.
 */
#include "state/starting_kit.h"

#include <cassert>
#include <memory>

#include "core/random.h"
#include "state/creature.h"
#include "state/item.h"

namespace {

enum class ItemClass { Weapon, Wand, Ring, Candle, Consumable };

// One row of the player's list; kind is the item class's own kind number.
struct KitItem {
    ItemClass itemClass;
    int kind;
    int bonus;
    int amount; // a wand's charges, a candle's turns
    int slot;
};

// itemClass, kind, bonus, amount, slot
// clang-format off
constexpr KitItem PLAYER_KIT_ITEMS[] = {
    {.itemClass = ItemClass::Weapon,     .kind = Sword,                  .bonus = 5, .amount = 0,   .slot = HELD_SLOT},
    {.itemClass = ItemClass::Weapon,     .kind = Dagger,                 .bonus = 5, .amount = 0,   .slot = NOT_EQUIPPED},
    {.itemClass = ItemClass::Ring,       .kind = RingOfMight,            .bonus = 0, .amount = 0,   .slot = RIGHT_HAND_SLOT},
    {.itemClass = ItemClass::Ring,       .kind = RingOfMonsterDetection, .bonus = 0, .amount = 0,   .slot = NOT_EQUIPPED},
    {.itemClass = ItemClass::Ring,       .kind = RingOfFireResistance,   .bonus = 0, .amount = 0,   .slot = NOT_EQUIPPED},
    {.itemClass = ItemClass::Ring,       .kind = RingOfPoisonResistance, .bonus = 0, .amount = 0,   .slot = NOT_EQUIPPED},
    {.itemClass = ItemClass::Wand,       .kind = StaffOfDisintegration,  .bonus = 4, .amount = 3,   .slot = NOT_EQUIPPED},
    {.itemClass = ItemClass::Wand,       .kind = WandOfDisplacement,     .bonus = 0, .amount = 7,   .slot = NOT_EQUIPPED},
    {.itemClass = ItemClass::Wand,       .kind = WandOfFire,             .bonus = 0, .amount = 6,   .slot = NOT_EQUIPPED},
    {.itemClass = ItemClass::Candle,     .kind = 0,                      .bonus = 0, .amount = 100, .slot = NOT_EQUIPPED},
    {.itemClass = ItemClass::Consumable, .kind = PotionOfExtraHealing,   .bonus = 0, .amount = 0,   .slot = NOT_EQUIPPED},
    {.itemClass = ItemClass::Consumable, .kind = PotionOfExtraHealing,   .bonus = 0, .amount = 0,   .slot = NOT_EQUIPPED},
    {.itemClass = ItemClass::Consumable, .kind = ScrollOfTeleportation,  .bonus = 0, .amount = 0,   .slot = NOT_EQUIPPED},
    {.itemClass = ItemClass::Consumable, .kind = ScrollOfMagicMapping,   .bonus = 0, .amount = 0,   .slot = NOT_EQUIPPED},
};
// clang-format on

[[nodiscard]] std::unique_ptr<Item> build(const KitItem& entry) {
    // Each class reads only some fields: weapons use kind and bonus, wands use kind, bonus and
    // charges, rings and consumables use only kind, and candles use only their turns.
    switch (entry.itemClass) {
    case ItemClass::Weapon:
        return std::make_unique<Weapon>(entry.kind, entry.bonus);
    case ItemClass::Wand:
        return std::make_unique<Wand>(entry.kind, entry.bonus, entry.amount);
    case ItemClass::Ring:
        return std::make_unique<Ring>(entry.kind);
    case ItemClass::Candle:
        return std::make_unique<Candle>(entry.amount);
    case ItemClass::Consumable:
        return std::make_unique<Consumable>(entry.kind);
    }
    assert(false && "no such item class");
    return nullptr;
}

// Returns a reference to the heap item just moved in, so the caller can equip that same object;
// its address does not change when the inventory grows, because only the owning pointers are
// stored there.
Item& carry(Creature& creature, std::unique_ptr<Item> item) {
    creature.inventory.push_back(std::move(item));
    return *creature.inventory.back();
}

void wield(Creature& creature, std::unique_ptr<Item> item) {
    // Overwrites whatever the held slot pointed at; the item is still added to the inventory.
    creature.equipped[HELD_SLOT] = &carry(creature, std::move(item));
}

} // namespace

void giveStartingKit(Creature& creature) {
    switch (creature.kindInfo().startingKit) {
    case StartingKit::SometimesArmed:
        // Half the time there is no weapon; otherwise any kind below WEAPON_KIND_COUNT, with no
        // bonus.
        if (randomBelow(2) == 0) {
            wield(creature, std::make_unique<Weapon>(
                                randomBelow(static_cast<unsigned>(WEAPON_KIND_COUNT)), 0));
        }
        break;
    case StartingKit::AlwaysArmed: {
        // Two draws in this order: the bonus first, then the weapon kind.
        const int bonusDraw = randomBelow(3);
        const int weaponKind = randomBelow(6);
        // A bonus draw of 0, one chance in three, gives +1; the kind is always one of the first
        // six, whatever WEAPON_KIND_COUNT is.
        wield(creature, std::make_unique<Weapon>(weaponKind, bonusDraw == 0 ? 1 : 0));
        break;
    }
    case StartingKit::Player:
        // Table order sets inventory order; only the sword (held) and the ring of might (right
        // hand) start equipped.
        for (const KitItem& entry : PLAYER_KIT_ITEMS) {
            Item& item = carry(creature, build(entry));
            if (entry.slot != NOT_EQUIPPED) {
                creature.equipped[entry.slot] = &item;
            }
        }
        break;
    case StartingKit::Witch:
        // A fixed dagger with bonus 4, and no random draw.
        wield(creature, std::make_unique<Weapon>(Dagger, 4));
        break;
    case StartingKit::None:
        break;
    }
}
