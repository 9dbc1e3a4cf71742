/*
 * Checks a dungeon against the rules its state must keep and returns one sentence per broken rule,
 * an empty list when all hold. A Checker walks the creature registry, then every cell, then every
 * creature, and consults the task stack to excuse states a queued task will still settle: an
 * overlay while its clearing task waits, a dead creature before the sweep, a potion's dip before
 * the upkeep. The two entry points differ only in where the world and its tasks come from.
 */
#include "game/invariants.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "core/run_record.h"
#include "core/task.h"
#include "game/game_snapshot.h"
#include "game/turn_tasks.h"
#include "rules/effect_tasks.h"
#include "state/creature.h"
#include "state/dungeon.h"
#include "state/item.h"

namespace {

// What a potion leaves until the upkeep of the same turn adds its one.
constexpr int DECLINE_AFTER_POTION = -1;
// The staff of disintegration leaves this where it opened rock.
constexpr char OPENED_ROCK_GLYPH = ':';

// Formats a position as "(x, y)", e.g. (3, 7), for the violation sentences.
std::string at(int x, int y) {
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ')';
    return text;
}

// Names a creature by its kind and where it says it stands, which may differ from the cell that
// holds it.
std::string describe(const Creature& creature) {
    return std::string(creature.kindInfo().name) + " at " + at(creature.x, creature.y);
}

// Whether a task of type T in tasks satisfies accept.
template <class T, class Accept> bool queued(const TaskStack& tasks, Accept accept) {
    // The whole stack is scanned, not only its top, because a task queued lower down is still to
    // run.
    for (const std::unique_ptr<Task>& queuedTask : tasks.tasks) {
        if (const auto* task = dynamic_cast<const T*>(queuedTask.get());
            task != nullptr && accept(*task)) {
            return true;
        }
    }
    return false;
}

class Checker {
public:
    // Both flags are settled once, before any check, and count only tasks aimed at this very
    // dungeon or its registry.
    Checker(const Dungeon& dungeon, const TaskStack& tasks)
        : dungeon(dungeon), tasks(tasks),
          effectRunning(queued<OverlayClearTask>(
              tasks,
              [&dungeon](const OverlayClearTask& task) { return task.dungeon == &dungeon; })),
          sweepToCome(queued<SweepDeadTask>(tasks, [&dungeon](const SweepDeadTask& task) {
              return task.creatures == &dungeon.creatures;
          })) {}

    // Cells are visited before creatures, so an item found twice names its cell first; the list is
    // moved out, so a Checker runs once.
    std::vector<std::string> run() {
        checkRegistry();
        checkCells();
        checkCreatures();
        return std::move(violations);
    }

private:
    void fail(std::string text) { violations.push_back(std::move(text)); }

    // Null and repeated entries are reported and skipped; creation serials must rise strictly
    // along the registry, e.g. serials 4, 7, 7 fail at the second 7.
    void checkRegistry() {
        std::set<const Creature*> seen;
        const Creature* previous = nullptr;
        for (const OwnedCreature& owned : dungeon.creatures) {
            const Creature* const creature = owned.get();
            if (creature == nullptr) {
                fail("the registry holds a null entry");
                continue;
            }
            if (!seen.insert(creature).second) {
                fail("the registry holds the " + describe(*creature) + " twice");
                continue;
            }
            if (previous != nullptr && creature->creationSerial <= previous->creationSerial) {
                fail("the registry lists the " + describe(*creature) + " after the " +
                     describe(*previous) + ", which was made later");
            }
            previous = creature;
            if (creature->world != &dungeon) {
                fail("the registry holds the " + describe(*creature) + " of another game");
            }
        }
        const Creature* player = dungeon.player;
        if (player != nullptr) {
            if (seen.count(player) == 0) {
                fail("the player is not in the registry");
            }
            if (player->kind != PLAYER_KIND) {
                fail("the player pointer names a " + std::string(player->kindInfo().name));
            }
            if (levelBuilt() && !player->onMap()) {
                fail("the player is off the map of a built level");
            }
        }
        // Second pass, after seen is complete: a creature of the player's kind anywhere but at the
        // player pointer is a second man.
        for (const OwnedCreature& creature : dungeon.creatures) {
            if (creature != nullptr && creature.get() != player && creature->kind == PLAYER_KIND) {
                fail("a man other than the player is registered at " +
                     at(creature->x, creature->y));
            }
        }
    }

    void checkCells() {
        int stairs = 0;
        for (int x = 0; x < MAP_WIDTH; ++x) {
            for (int y = 0; y < MAP_HEIGHT; ++y) {
                const Cell& cell = dungeon.cellAtUnchecked(x, y);
                if (cell.visibility != Visibility::Unseen &&
                    cell.visibility != Visibility::Remembered &&
                    cell.visibility != Visibility::InView) {
                    fail("cell " + at(x, y) + " has visibility " +
                         std::to_string(static_cast<int>(cell.visibility)));
                }
                const bool edge = x == 0 || y == 0 || x == MAP_WIDTH - 1 || y == MAP_HEIGHT - 1;
                // Open edge cells fail only once a level is built, and not where the staff of
                // disintegration left its glyph.
                if (edge && levelBuilt() && !cell.solid && cell.glyph != OPENED_ROCK_GLYPH) {
                    fail("the outer ring is open at " + at(x, y));
                }
                if (cell.isStairs) {
                    ++stairs;
                    if (cell.solid) {
                        fail("the staircase at " + at(x, y) + " is rock");
                    }
                }
                // An overlay is allowed only while this dungeon's OverlayClearTask is queued.
                if (cell.overlayOn && !effectRunning) {
                    fail("an overlay is left on at " + at(x, y));
                }
                for (const auto& item : cell.items) {
                    noteItem(item.get(), "the cell " + at(x, y));
                }
                if (cell.solid && !cell.items.empty()) {
                    fail("items lie in rock at " + at(x, y));
                }
                if (cell.creature != nullptr) {
                    checkStanding(*cell.creature, x, y);
                    if (cell.solid) {
                        fail("a creature stands in rock at " + at(x, y));
                    }
                }
            }
        }
        // Exactly one staircase per built level: zero or two both fail.
        if (levelBuilt() && stairs != 1) {
            fail("the level has " + std::to_string(stairs) + " staircases");
        }
    }

    // A creature a cell points at must be in the registry and stand at that very cell; an
    // unregistered one is reported and nothing more is checked of it.
    void checkStanding(const Creature& creature, int x, int y) {
        if (std::none_of(
                dungeon.creatures.begin(), dungeon.creatures.end(),
                [&creature](const OwnedCreature& owned) { return owned.get() == &creature; })) {
            fail("an unregistered creature stands at " + at(x, y));
            return;
        }
        if (!creature.onMap() || creature.x != x || creature.y != y) {
            fail("the cell " + at(x, y) + " holds the " + describe(creature) +
                 (!creature.onMap() ? ", which is off the map" : ", which stands elsewhere"));
        }
    }

    // From the creature's side: one on the map must be the one its cell names, and a position
    // cellAt gives no cell for fails too.
    void checkCreatures() {
        for (const OwnedCreature& creature : dungeon.creatures) {
            if (creature == nullptr) {
                continue;
            }
            const Creature& c = *creature;
            if (c.onMap()) {
                const Cell* cell = dungeon.cellAt(c.x, c.y);
                if (cell == nullptr || cell->creature != &c) {
                    fail("the " + describe(c) + " is not on its cell");
                }
            }
            // Dead creatures are tolerated only while a sweep of this dungeon's registry is
            // queued.
            if (c.hitPoints <= 0 && !sweepToCome) {
                fail("the " + describe(c) + " is dead with no sweep to come");
            }
            if (c.hitPoints > c.maxHitPoints) {
                fail("the " + describe(c) + " has " + std::to_string(c.hitPoints) + " of " +
                     std::to_string(c.maxHitPoints) + " hit points");
            }
            // A decline of exactly -1 passes only while this creature's upkeep task is queued: -1
            // without upkeep to come fails, and -2 fails either way.
            const bool potionDip = c.decline == DECLINE_AFTER_POTION && upkeepToCome(c);
            if (c.decline > MAX_DECLINE || (c.decline < 0 && !potionDip)) {
                fail("the " + describe(c) + " has decline " + std::to_string(c.decline));
            }
            // The counter must lie in 0 to REGENERATION_STEP - 1.
            if (c.regenCounter < 0 || c.regenCounter >= REGENERATION_STEP) {
                fail("the " + describe(c) + " has regeneration counter " +
                     std::to_string(c.regenCounter));
            }
            if (c.poisonTurns < 0 || c.specialCooldown < 0) {
                fail("the " + describe(c) + " has poison " + std::to_string(c.poisonTurns) +
                     " and cooldown " + std::to_string(c.specialCooldown));
            }
            for (const auto& item : c.inventory) {
                noteItem(item.get(), "the inventory of the " + describe(c));
            }
            // Each filled slot must hold, by address, one of the items in the same creature's
            // inventory.
            for (int slot = 0; slot < SLOT_COUNT; ++slot) {
                const Item* equipped = c.equipped[static_cast<size_t>(slot)];
                if (equipped == nullptr) {
                    continue;
                }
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

    // Every item is keyed by address; the first place it was seen stays recorded, so a second
    // sighting names both places. Wands and candles are also checked for a count below zero.
    void noteItem(const Item* item, const std::string& where) {
        if (item == nullptr) {
            fail("a null item is in " + where);
            return;
        }
        const auto* wand = dynamic_cast<const Wand*>(item);
        const auto* candle = dynamic_cast<const Candle*>(item);
        if ((wand != nullptr && wand->charges < 0) ||
            (candle != nullptr && candle->turnsLeft < 0)) {
            fail("the " + item->name + " in " + where + " is spent below nothing");
        }
        const auto [entry, fresh] = itemHomes.emplace(item, where);
        if (!fresh) {
            fail("the " + item->name + " is both in " + entry->second + " and in " + where);
        }
    }

    // Whether a CreatureUpkeepTask for this very creature is anywhere on the stack.
    [[nodiscard]] bool upkeepToCome(const Creature& creature) const {
        return queued<CreatureUpkeepTask>(tasks, [&creature](const CreatureUpkeepTask& task) {
            return task.creature == &creature;
        });
    }

    // The title page comes before the first level: no map to check yet.
    [[nodiscard]] bool levelBuilt() const { return dungeon.arrivalX >= 0; }

    // Held by reference: the Checker must not outlive the dungeon or the task stack it was built
    // on.
    const Dungeon& dungeon;
    const TaskStack& tasks;
    const bool effectRunning;
    const bool sweepToCome;
    std::vector<std::string> violations;
    std::unordered_map<const Item*, std::string> itemHomes;
};

} // namespace

// Checks the live game: its tasks are the process's run record.
std::vector<std::string> checkInvariants(const Dungeon& dungeon) {
    return Checker(dungeon, runRecord().tasks).run();
}

// Checks a snapshot against its own copied tasks, which point into its copied world.
std::vector<std::string> checkInvariants(const GameSnapshot& snapshot) {
    return Checker(snapshot.world(), snapshot.record().tasks).run();
}
