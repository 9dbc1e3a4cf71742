/*
 * Walks the whole world and gathers every broken consistency rule as a readable sentence. A
 * Checker makes three passes in order: the creature registry, every map cell, then each registered
 * creature. All of them record into one shared list of violations. Items are tracked across cells
 * and inventories in one map, so an item found in two places is reported by whichever pass meets
 * it second.
 */
#include "engine/invariants.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "creatures/creature.h"
#include "engine/task.h"
#include "engine/turn_tasks.h"
#include "items/item.h"
#include "world/dungeon.h"

namespace {

std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string describe(const Creature& creature) {
    return std::string(creature.kindInfo().name) + " at " + at(creature.x, creature.y);
}

// An overlay may be on only while an OverlayClearTask is anywhere in the task list, not
// necessarily on top.
bool effectRunning() {
    for (int i = 0; i < taskCount(); ++i) {
        if (dynamic_cast<const OverlayClearTask*>(taskAt(i)) != nullptr) {
            return true;
        }
    }
    return false;
}

class Checker {
public:
    explicit Checker(const Dungeon& dungeon) : dungeon(dungeon) {}

    // Cells are checked before creatures, so an item found both on a cell and in an inventory is
    // reported with the cell named first.
    std::vector<std::string> run() {
        checkRegistry();
        checkCells();
        checkCreatures();
        return std::move(violations);
    }

private:
    void fail(std::string text) { violations.push_back(std::move(text)); }

    void checkRegistry() {
        // seen also answers whether the player is registered, further down.
        std::set<const Creature*> seen;
        for (const Creature* creature : dungeon.creatures) {
            if (creature == nullptr) {
                fail("the registry holds a null entry");
                continue;
            }
            if (!seen.insert(creature).second) {
                fail("the registry holds the " + describe(*creature) + " twice");
            }
        }
        const Creature* player = dungeon.player;
        if (player != nullptr) {
            if (seen.count(player) == 0) {
                fail("the player is not in the registry");
            } else if (dungeon.creatures.front() != player) {
                fail("the player, created first, is not first in the registry");
            }
            // The player's kind is checked even when the player is missing from the registry.
            if (player->kind != PLAYER_KIND) {
                fail("the player pointer names a " + std::string(player->kindInfo().name));
            }
        }
        for (const Creature* creature : dungeon.creatures) {
            // The player's kind is unique: any other creature of that kind is a violation.
            if (creature != nullptr && creature != player && creature->kind == PLAYER_KIND) {
                fail("a man other than the player is registered at " + at(creature->x, creature->y));
            }
        }
    }

    void checkCells() {
        int stairs = 0;
        for (int x = 0; x < MAP_WIDTH; ++x) {
            for (int y = 0; y < MAP_HEIGHT; ++y) {
                const Cell& cell = dungeon.cellAtUnchecked(x, y);
                if (cell.visibility < Unseen || cell.visibility > InView) {
                    fail("cell " + at(x, y) + " has visibility " + std::to_string(cell.visibility));
                }
                const bool edge = x == 0 || y == 0 || x == MAP_WIDTH - 1 || y == MAP_HEIGHT - 1;
                // Once a level is built, each edge cell must be solid unless its glyph is ':'.
                // Before that, the title page has no map to check.
                if (edge && levelBuilt() && !cell.solid && cell.glyph != ':') {
                    fail("the outer ring is open at " + at(x, y));
                }
                // Staircases are counted over the whole map, and exactly one is required once a
                // level exists.
                stairs += cell.isStairs ? 1 : 0;
                if (cell.overlayOn && !effectRunning()) {
                    fail("an overlay is left on at " + at(x, y));
                }
                for (const auto& item : cell.items) {
                    noteItem(item.get(), "the cell " + at(x, y));
                }
                if (cell.creature != nullptr) {
                    // The occupant must be registered and must agree that it stands on this cell
                    // of this dungeon.
                    checkStanding(*cell.creature, x, y);
                }
            }
        }
        if (levelBuilt() && stairs != 1) {
            fail("the level has " + std::to_string(stairs) + " staircases");
        }
    }

    void checkStanding(const Creature& creature, int x, int y) {
        if (std::find(dungeon.creatures.begin(), dungeon.creatures.end(), &creature) ==
            dungeon.creatures.end()) {
            fail("an unregistered " + std::string(creature.kindInfo().name) + " stands at " +
                 at(x, y));
        }
        if (creature.map != &dungeon || creature.x != x || creature.y != y) {
            fail("the cell " + at(x, y) + " holds the " + describe(creature) +
                 ", which stands elsewhere");
        }
    }

    void checkCreatures() {
        for (const Creature* creature : dungeon.creatures) {
            if (creature == nullptr) {
                continue;
            }
            const Creature& c = *creature;
            // A creature with a null map is not matched to any cell. A null cell counts as not
            // standing on it.
            if (c.map != nullptr) {
                const Cell* cell = c.map->cellAt(c.x, c.y);
                if (cell == nullptr || cell->creature != creature) {
                    fail("the " + describe(c) + " is not on its cell");
                }
            }
            // Only hit points above the maximum fail; zero or below is not checked here.
            if (c.hitPoints > c.maxHitPoints) {
                fail("the " + describe(c) + " has " + std::to_string(c.hitPoints) + " of " +
                     std::to_string(c.maxHitPoints) + " hit points");
            }
            // Decline must stay within -1 to 9999 inclusive, and the regeneration counter within 0
            // to 124.
            if (c.decline > 9999 || c.decline < -1) {
                fail("the " + describe(c) + " has decline " + std::to_string(c.decline));
            }
            if (c.regenCounter < 0 || c.regenCounter > 124) {
                fail("the " + describe(c) + " has regeneration counter " +
                     std::to_string(c.regenCounter));
            }
            for (const auto& item : c.inventory) {
                noteItem(item.get(), "the inventory of the " + describe(c));
            }
            for (int slot = 0; slot < SLOT_COUNT; ++slot) {
                const Item* equipped = c.equipped[static_cast<size_t>(slot)];
                if (equipped == nullptr) {
                    continue;
                }
                // Equipped items are matched against the inventory by pointer, so a copy elsewhere
                // does not count as carried.
                const bool carried =
                    std::any_of(c.inventory.begin(), c.inventory.end(),
                                [equipped](const auto& item) { return item.get() == equipped; });
                if (!carried) {
                    fail("the " + describe(c) + " has an item in slot " + std::to_string(slot) +
                         " that it does not carry");
                }
            }
        }
    }

    void noteItem(const Item* item, const std::string& where) {
        // emplace keeps the first place seen, so the message names both places. A null item
        // pointer is tracked like any other.
        const auto [entry, fresh] = itemHomes.emplace(item, where);
        if (!fresh) {
            fail("an item is both in " + entry->second + " and in " + where);
        }
    }

    // The title page comes before the first level: no map to check yet.
    [[nodiscard]] bool levelBuilt() const { return dungeon.arrivalX >= 0; }

    // A reference to the checked dungeon: a Checker must not outlive it.
    const Dungeon& dungeon;
    std::vector<std::string> violations;
    std::unordered_map<const Item*, std::string> itemHomes;
};

} // namespace

// A fresh Checker each call, so nothing carries over between checks.
std::vector<std::string> checkInvariants(const Dungeon& dungeon) { return Checker(dungeon).run(); }
