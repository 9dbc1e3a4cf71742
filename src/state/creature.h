#pragma once
// Every living thing on the map, the player included.

#include <array>
#include <cassert>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "state/creature_kind.h"
#include "state/dungeon.h"
#include "state/monster_controller.h"
#include "state/square.h"

class Item;
class Relocation;

// How far from the player, in columns and in rows, the ring of monster
// detection senses monsters (and a detecting monster the player).
inline constexpr int DETECTION_RANGE = 10;
// Decline never grows past this; the upkeep caps it.
inline constexpr int MAX_DECLINE = 9999;
// Hit points come back one for every this many points of regeneration.
inline constexpr int REGENERATION_STEP = 125;

// Made and destroyed only by its world (Dungeon::makeCreature and
// destroyCreature), which owns it from the one to the other.
class Creature {
public:
    Creature(const Creature&) = delete;
    Creature& operator=(const Creature&) = delete;

    // -- identity and place
    [[nodiscard]] bool isPlayer() const;
    [[nodiscard]] const CreatureKind& kindInfo() const {
        assert(kind >= 0 && kind < KIND_COUNT && "a kind number names a row of the kind table");
        return CREATURE_KINDS[kind];
    }
    [[nodiscard]] int kindAbilities() const { return kindInfo().abilities; }
    // Null off the map; a const creature gives only a const cell.
    [[nodiscard]] Cell* currentCell();
    [[nodiscard]] const Cell* currentCell() const;
    // Stands on its world's map, at (x, y); off it between levels.
    [[nodiscard]] bool onMap() const { return onMap_; }
    [[nodiscard]] bool isVisible() const;
    // Whether what happens to it is told: the player always hears of his own.
    [[nodiscard]] bool isVisibleOrPlayer() const { return isVisible() || isPlayer(); }
    [[nodiscard]] bool sameSide(const Creature& other) const;
    [[nodiscard]] bool canEnter(const Cell* cell) const;
    // Onto (newX, newY) of the map, from wherever it stood; the player hears
    // what lies there. Callers check canEnter first.
    void moveTo(int newX, int newY);
    // Off the map, keeping what it carries.
    void leaveMap();
    [[nodiscard]] std::string itemsHereText(const Cell& cell) const;
    // Reserves room on its cell for everything it carries. Throws when memory
    // runs out, and then nothing has changed.
    void makeRoomToDrop();
    // Off the map (no longer the player), then the drop; throws only when
    // memory runs out for the drop, and then the items not dropped stay
    // carried.
    void removeFromWorld();

    // -- items
    // Takes item out of the inventory and out of every equipment slot; null
    // when it is not carried.
    std::unique_ptr<Item> takeItem(const Item* item);
    // The equipment slot that holds item, or NOT_EQUIPPED (item.h).
    [[nodiscard]] int slotOf(const Item& item) const;

    // -- drawing and sightings
    // For a creature standing on the map being drawn.
    void drawCreature() const;
    void noticeSighting();

    // -- what its kind and its items make of it
    // Carried weight, damage range, resistances and invisibility from the
    // kind and from every carried item.
    void recomputeStats();
    // How much it can carry: fixed for monsters, shrinking with the
    // player's decline.
    [[nodiscard]] int weightLimit() const;
    // Carries more than its limit, so it cannot take a step.
    [[nodiscard]] bool overloaded() const { return carriedWeight > weightLimit(); }

    int hitPoints = 0;
    int maxHitPoints = 0;
    int regenCounter = 0;
    int poisonTurns = 0;
    int decline = 0;
    int carriedWeight = 0;
    int damageMin = 0;
    int damageMax = 0;
    bool unarmed = true;
    bool resistsFire = false;
    bool resistsPoison = false;
    bool detectsMonsters = false;
    bool invisible = false;
    int summonCount = 0;
    int specialCooldown = 0;
    bool hasActed = true;
    MonsterController controller;
    // Carried items in pick-up order; the creature owns them.
    ItemList inventory;
    // Each slot is null or points at an item that is also in inventory.
    std::array<Item*, SLOT_COUNT> equipped{};
    // The world it lives in; never null.
    Dungeon* const world;
    int x = 0;
    int y = 0;
    int kind = 0;
    // Counts up with every creature built since the last
    // resetCreationSerial; only the world check reads it, to see that the
    // registry keeps the order of creation.
    std::uint64_t creationSerial = 0;

private:
    friend class Dungeon;
    // Keeps copies of creatures off any map and puts them back.
    friend class PackedWorld;
    friend struct CreatureDeleter;
    // Stands on standingOn when given, rolls its hit points and, with
    // withKit, builds its kind's starting kit (with draws); the world that
    // makes it registers it. Throws only when memory runs out, and then
    // leaves the world untouched but for the kit items already made, which
    // lie on its square if there was memory to put them there.
    Creature(Dungeon& world, int kindNumber, std::optional<Square> standingOn, bool withKit);
    // A copy of other living in world, with copies of what it carries (where
    // each went is added to moved). Its pointers (controller, equipment) still
    // point at the original's; the world that copies it moves them. No draws.
    Creature(const Creature& other, Dungeon& world, Relocation& moved);
    // Leaves the world, whose registry has already let it go: leaves the
    // map, drops its items on its cell (or destroys them off the map).
    // Dropping needs room on the cell, which a destructor cannot report
    // failing to get: whoever destroys a creature that stands on the map and
    // carries items calls makeRoomToDrop first.
    ~Creature();

    bool onMap_ = false;
};

// The next creature built gets serial 1. Only between games: the serials of
// one game's creatures must keep growing.
void resetCreationSerial();
