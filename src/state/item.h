#pragma once
// Everything that lies on the floor or is carried. An item is in exactly one
// list at a time (an inventory or a cell's items) and moves by pointer. What
// using one does is the rules' (activateItem in rules/usable_items.h).

#include <array>
#include <memory>
#include <string>

#include "state/dungeon.h"

// Where a carried item is: one of the equipment slots or none.
inline constexpr int NOT_EQUIPPED = -1;

// What a carried item adds to its carrier, the carrier's kind aside.
struct CarriedEffect {
    int damageMin = 0;
    int damageMax = 0;
    // Wielded as a weapon: the kind's own damage no longer counts.
    bool arms = false;
    bool detectsMonsters = false;
    bool resistsFire = false;
    bool resistsPoison = false;
    bool invisible = false;
};

class Item {
public:
    virtual ~Item() = default;
    Item& operator=(const Item&) = delete;

    // A copy of the same kind, for a copy of the world.
    [[nodiscard]] virtual std::unique_ptr<Item> clone() const = 0;

    [[nodiscard]] virtual bool canOccupy(int slot) const;
    // slot: where the carrier has it, or NOT_EQUIPPED.
    [[nodiscard]] virtual CarriedEffect effectIn(int slot) const;
    // One of the carrier's turns passes: true when that burnt the item out
    // (it has gone out).
    [[nodiscard]] virtual bool burnTurn();
    [[nodiscard]] virtual bool canActivate(bool& exhausted) const;
    [[nodiscard]] virtual bool needsDirection() const;
    [[nodiscard]] virtual std::string directionPrompt() const;
    virtual void onDropped();

    void drawOnMap(int column, int row) const;

    std::string name = "???";
    std::string displayName = "???";
    std::string tag;
    char glyph = '?';
    int weight = 1;

protected:
    Item() = default;
    Item(const Item&) = default;
};

// Gives a concrete item its clone: a copy through its copy constructor.
template <class Derived> class ItemOf : public Item {
public:
    [[nodiscard]] std::unique_ptr<Item> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// -- kind tables

struct WeaponKind {
    const char* name;
    int damageMin;
    int damageMax;
    int weight;
};

struct WandKind {
    const char* name;
    bool wieldable;
    int damageMin;
    int damageMax;
    int weight;
    const char* directionPrompt;
};

struct RingKind {
    const char* name;
    const char* suffix;
};

struct ConsumableKind {
    const char* name;
    bool isPotion;
};

enum WeaponKindIndex : int { Dagger = 0, Spear, Mace, Hammer, Sword, Axe };
enum WandKindIndex : int { StaffOfDisintegration = 0, WandOfDisplacement, WandOfFire };
enum RingKindIndex : int {
    RingOfMight = 0,
    RingOfMonsterDetection,
    RingOfFireResistance,
    RingOfPoisonResistance
};
enum ConsumableKindIndex : int {
    PotionOfExtraHealing = 0,
    ScrollOfTeleportation,
    ScrollOfMagicMapping
};

// name, damageMin, damageMax, weight
inline constexpr auto WEAPON_KINDS = std::to_array<WeaponKind>({
    {.name = "dagger", .damageMin = 1, .damageMax = 6, .weight = 1},
    {.name = "spear", .damageMin = 1, .damageMax = 8, .weight = 2},
    {.name = "mace", .damageMin = 1, .damageMax = 8, .weight = 2},
    {.name = "hammer", .damageMin = 1, .damageMax = 8, .weight = 2},
    {.name = "sword", .damageMin = 1, .damageMax = 10, .weight = 2},
    {.name = "axe", .damageMin = 1, .damageMax = 10, .weight = 2},
});

// name, wieldable, damageMin, damageMax, weight, directionPrompt
inline constexpr auto WAND_KINDS = std::to_array<WandKind>({
    {.name = "staff of disintegration",
     .wieldable = true,
     .damageMin = 1,
     .damageMax = 6,
     .weight = 2,
     .directionPrompt = "Zap disintegration in which direction?"},
    {.name = "wand of displacement",
     .wieldable = false,
     .damageMin = 0,
     .damageMax = 0,
     .weight = 1,
     .directionPrompt = "Displace in which direction?"},
    {.name = "wand of fire",
     .wieldable = false,
     .damageMin = 0,
     .damageMax = 0,
     .weight = 1,
     .directionPrompt = "Zap fire in which direction?"},
});

// name, suffix
inline constexpr auto RING_KINDS = std::to_array<RingKind>({
    {.name = "ring of might", .suffix = " [+1-6]"},
    {.name = "ring of monster detection", .suffix = ""},
    {.name = "ring of fire resistance", .suffix = ""},
    {.name = "ring of poison resistance", .suffix = ""},
});

// name, isPotion
inline constexpr auto CONSUMABLE_KINDS = std::to_array<ConsumableKind>({
    {.name = "potion of extra healing", .isPotion = true},
    {.name = "scroll of teleportation", .isPotion = false},
    {.name = "scroll of magic mapping", .isPotion = false},
});

inline constexpr int WEAPON_KIND_COUNT = static_cast<int>(WEAPON_KINDS.size());
inline constexpr int WAND_KIND_COUNT = static_cast<int>(WAND_KINDS.size());
inline constexpr int RING_KIND_COUNT = static_cast<int>(RING_KINDS.size());
inline constexpr int CONSUMABLE_KIND_COUNT = static_cast<int>(CONSUMABLE_KINDS.size());
static_assert(Axe + 1 == WEAPON_KIND_COUNT && WandOfFire + 1 == WAND_KIND_COUNT &&
                  RingOfPoisonResistance + 1 == RING_KIND_COUNT &&
                  ScrollOfMagicMapping + 1 == CONSUMABLE_KIND_COUNT,
              "a kind's name for every row of its table");

// -- the five classes

class Weapon : public ItemOf<Weapon> {
public:
    Weapon(int kind, int bonus);
    [[nodiscard]] bool canOccupy(int slot) const override;
    [[nodiscard]] CarriedEffect effectIn(int slot) const override;

    int kind;
    int bonus;
};

class Wand : public ItemOf<Wand> {
public:
    Wand(int kind, int bonus, int charges);
    [[nodiscard]] bool canOccupy(int slot) const override;
    [[nodiscard]] CarriedEffect effectIn(int slot) const override;
    [[nodiscard]] bool canActivate(bool& exhausted) const override;
    [[nodiscard]] bool needsDirection() const override;
    [[nodiscard]] std::string directionPrompt() const override;
    void rebuildNames();

    int kind;
    int bonus;
    int charges;
};

class Ring : public ItemOf<Ring> {
public:
    explicit Ring(int kind);
    [[nodiscard]] bool canOccupy(int slot) const override;
    [[nodiscard]] CarriedEffect effectIn(int slot) const override;

    int kind;
};

// Shown after a lit candle's name in the item list.
inline constexpr char CANDLE_LIT_TAG[] = "[lit]";

class Candle : public ItemOf<Candle> {
public:
    explicit Candle(int turns);
    // Hides its carrier while lit with turns left, wherever it is carried.
    [[nodiscard]] CarriedEffect effectIn(int slot) const override;
    // Burns one turn while lit; lit with none left, it goes out.
    [[nodiscard]] bool burnTurn() override;
    [[nodiscard]] bool canActivate(bool& exhausted) const override;
    // Goes out silently; the turns left are kept.
    void onDropped() override;
    void rebuildNames();

    bool lit = false;
    int turnsLeft;
};

class Consumable : public ItemOf<Consumable> {
public:
    explicit Consumable(int kind);
    [[nodiscard]] bool canActivate(bool& exhausted) const override;

    int kind;
};
