/*
 * Keeps a creature's place, items and derived stats in step with the dungeon. Its square is held
 * both in x, y and onMap_ and in the cell's creature pointer, and moveTo, leaveMap and
 * removeFromWorld change them together. The copy constructor rebinds to another dungeon, cloning
 * each item and recording its old and new address in a Relocation. recomputeStats rebuilds damage,
 * resistances, detection and invisibility from the kind's row and the carried items.
 */
#include "state/creature.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "core/console.h"
#include "core/message_log.h"
#include "core/random.h"
#include "core/relocation.h"
#include "core/run_record.h"
#include "state/item.h"
#include "state/starting_kit.h"

namespace {

// A monster sensed by the ring of monster detection but not seen.
constexpr ColourPair DETECTED_COLOURS{192, 128, 128, 0, 0, 0};

// Weight limits: a monster's never changes; the player's shrinks by one for
// every DECLINE_PER_STEP of decline down to the lowest.
constexpr int MONSTER_WEIGHT_LIMIT = 16;
// The player starts at 16 and loses one per DECLINE_PER_STEP of decline, never going below 2.
constexpr int YOUNG_WEIGHT_LIMIT = 16;
constexpr int LOWEST_WEIGHT_LIMIT = 2;
constexpr int DECLINE_PER_STEP = 50;
// Past this many steps, each further step costs only every other time.
constexpr int FAST_DECLINE_STEPS = 10;

// The player drawn while nobody can see him: paler, so he knows.
[[nodiscard]] ColourPair dimmed(ColourPair colours) {
    // Each foreground channel is quartered and raised by 96, so 0 becomes 96 and 255 becomes 159:
    // a narrow, pale band.
    colours.fgRed = (colours.fgRed >> 2) + 96;
    colours.fgGreen = (colours.fgGreen >> 2) + 96;
    colours.fgBlue = (colours.fgBlue >> 2) + 96;
    return colours;
}

} // namespace

// Each new creature takes the next serial from the run record; resetCreationSerial restarts the
// count.
Creature::Creature(Dungeon& world, int kindNumber, std::optional<Square> standingOn, bool withKit)
    : world(&world), creationSerial(++runRecord().lastCreationSerial) {
    try {
        // Not the player yet, so standing on a cell posts nothing.
        if (standingOn) {
            moveTo(standingOn->x, standingOn->y);
        }
        kind = kindNumber;
        const CreatureKind& row = kindInfo();
        maxHitPoints = row.hitPointsMin + randomBelow(row.hitPointsMax - row.hitPointsMin + 1);
        hitPoints = maxHitPoints;
        if (withKit) {
            giveStartingKit(*this);
        }
        // The controller and stats come after the kit, so the carried items are already counted
        // when the stats are worked out.
        controller.initialise(this, row.behaviour, row.warning);
        recomputeStats();
        decline = 0;
    } catch (...) {
        // No destructor runs for a half-built creature: leave no trace behind.
        removeFromWorld();
        throw;
    }
}

// The copy is bound to world, not to the other's dungeon. equipped is copied as it stands and so
// still names the other's items; moved records where each cloned item now lives.
Creature::Creature(const Creature& other, Dungeon& world, Relocation& moved)
    : hitPoints(other.hitPoints), maxHitPoints(other.maxHitPoints),
      regenCounter(other.regenCounter), poisonTurns(other.poisonTurns), decline(other.decline),
      carriedWeight(other.carriedWeight), damageMin(other.damageMin), damageMax(other.damageMax),
      unarmed(other.unarmed), resistsFire(other.resistsFire), resistsPoison(other.resistsPoison),
      detectsMonsters(other.detectsMonsters), invisible(other.invisible),
      summonCount(other.summonCount), specialCooldown(other.specialCooldown),
      hasActed(other.hasActed), controller(other.controller), equipped(other.equipped),
      world(&world), x(other.x), y(other.y), kind(other.kind), creationSerial(other.creationSerial),
      onMap_(other.onMap_) {
    inventory.reserve(other.inventory.size());
    for (const std::unique_ptr<Item>& item : other.inventory) {
        inventory.push_back(item->clone());
        moved.add(item.get(), inventory.back().get(), sizeof(Item));
    }
}

Creature::~Creature() {
    removeFromWorld();
}

bool Creature::isPlayer() const {
    return world->player == this;
}

Cell* Creature::currentCell() {
    // Off the map there is no cell, although x and y then read 0, 0.
    return onMap_ ? world->cellAt(x, y) : nullptr;
}

const Cell* Creature::currentCell() const {
    return onMap_ ? static_cast<const Dungeon*>(world)->cellAt(x, y) : nullptr;
}

bool Creature::isVisible() const {
    const Cell* cell = currentCell();
    const bool inView = cell != nullptr && cell->visibility == Visibility::InView;
    // An invisible creature counts as visible only to a player who detects monsters, and never
    // when it is the player himself.
    if (invisible) {
        const Creature* player = world->player;
        return player != nullptr && player->detectsMonsters && !isPlayer() && inView;
    }
    return inView;
}

bool Creature::sameSide(const Creature& other) const {
    // Any two monsters are on one side; the player is on his own.
    return isPlayer() == other.isPlayer();
}

bool Creature::canEnter(const Cell* cell) const {
    return cell != nullptr && !cell->solid && (cell->creature == nullptr || cell->creature == this);
}

void Creature::leaveMap() {
    if (Cell* old = currentCell()) {
        old->creature = nullptr;
    }
    onMap_ = false;
    x = 0;
    y = 0;
}

void Creature::moveTo(int newX, int newY) {
    // The old cell is cleared first, so moving onto the same square leaves it pointing here.
    if (Cell* old = currentCell()) {
        old->creature = nullptr;
    }
    onMap_ = true;
    x = newX;
    y = newY;
    Cell* cell = currentCell();
    assert(cell != nullptr && "creatures stand on the map");
    cell->creature = this;
    if (isPlayer()) {
        const std::string text = itemsHereText(*cell);
        if (!text.empty()) {
            postMessage(text);
        }
    }
}

std::string Creature::itemsHereText(const Cell& cell) const {
    if (cell.items.empty()) {
        return {};
    }
    if (cell.items.size() == 1) {
        return "There is a " + cell.items.front()->name + " here.";
    }
    return "There are several items here.";
}

void Creature::makeRoomToDrop() {
    if (Cell* cell = currentCell()) {
        cell->items.reserve(cell->items.size() + inventory.size());
    }
}

void Creature::removeFromWorld() {
    // Off the map first, which cannot fail, so that a drop that runs out of
    // memory leaves nothing pointing at this creature.
    Cell* const cell = currentCell();
    // The cell is read before leaveMap, which makes currentCell return null.
    leaveMap();
    if (isPlayer()) {
        world->player = nullptr;
    }
    // Off the map there is nowhere to drop them: they go with their carrier.
    if (cell == nullptr) {
        return;
    }
    // Once this reserve has succeeded the push_backs below do not reallocate, so each item moves
    // into the cell with no failure midway.
    cell->items.reserve(cell->items.size() + inventory.size());
    while (!inventory.empty()) {
        // takeItem also empties any equipped slot holding the item before it lands on the floor.
        std::unique_ptr<Item> item = takeItem(inventory.front().get());
        Item& dropped = *item;
        cell->items.push_back(std::move(item));
        dropped.onDropped();
    }
}

std::unique_ptr<Item> Creature::takeItem(const Item* item) {
    const auto found = std::find_if(
        inventory.begin(), inventory.end(),
        [item](const std::unique_ptr<Item>& carried) { return carried.get() == item; });
    if (found == inventory.end()) {
        return nullptr;
    }
    std::unique_ptr<Item> taken = std::move(*found);
    inventory.erase(found);
    for (Item*& slot : equipped) {
        if (slot == item) {
            slot = nullptr;
        }
    }
    return taken;
}

void Creature::drawCreature() const {
    const CreatureKind& row = kindInfo();
    if (isVisible()) {
        putGlyph(x, y, row.glyph, row.colours);
        return;
    }
    // An unseen player is still drawn, dimmed; an unseen monster shows as '?' only within
    // DETECTION_RANGE on both axes of a detecting player, and otherwise not at all.
    if (isPlayer()) {
        putGlyph(x, y, row.glyph, dimmed(row.colours));
        return;
    }
    const Creature* player = world->player;
    if (player != nullptr && player->detectsMonsters &&
        std::abs(player->x - x) <= DETECTION_RANGE && std::abs(player->y - y) <= DETECTION_RANGE) {
        putGlyph(x, y, '?', DETECTED_COLOURS);
    }
}

void Creature::noticeSighting() {
    // Dead creatures and kinds already seen post nothing; a kind with an empty description is
    // still marked seen.
    if (hitPoints <= 0 || world->kindSeen[kind]) {
        return;
    }
    const std::string description = kindInfo().description;
    if (!description.empty()) {
        postMessage(description);
    }
    world->kindSeen[kind] = true;
}

int Creature::slotOf(const Item& item) const {
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (equipped[static_cast<size_t>(slot)] == &item) {
            return slot;
        }
    }
    return NOT_EQUIPPED;
}

void Creature::recomputeStats() {
    const CreatureKind& row = kindInfo();
    // Everything restarts from the kind's own traits, so an item dropped or taken off stops
    // counting at the next recompute.
    carriedWeight = 0;
    damageMin = 0;
    damageMax = 0;
    unarmed = true;
    resistsFire = (row.traits & FireResistant) != 0;
    resistsPoison = (row.traits & PoisonResistant) != 0;
    detectsMonsters = false;
    invisible = (row.traits & Invisible) != 0;

    for (const std::unique_ptr<Item>& item : inventory) {
        carriedWeight += item->weight;
        const CarriedEffect effect = item->effectIn(slotOf(*item));
        damageMin += effect.damageMin;
        damageMax += effect.damageMax;
        unarmed = unarmed && !effect.arms;
        detectsMonsters = detectsMonsters || effect.detectsMonsters;
        resistsFire = resistsFire || effect.resistsFire;
        resistsPoison = resistsPoison || effect.resistsPoison;
        invisible = invisible || effect.invisible;
    }
    // The kind's bare damage counts only if no item arms it: a kind dealing 1 to 4 holding a sword
    // of 3 to 8 deals 3 to 8, but with only a ring adding 1 to 1 it deals 2 to 5.
    if (unarmed) {
        damageMin += row.damageMin;
        damageMax += row.damageMax;
    }
}

int Creature::weightLimit() const {
    if (!isPlayer()) {
        return MONSTER_WEIGHT_LIMIT;
    }
    // Truncates toward zero, so a decline just below 0 still counts as none.
    int steps = decline / DECLINE_PER_STEP;
    // Beyond ten steps the count is halved: a decline of 800 is 16 steps, counted as 13, for a
    // limit of 3; 1000 would give 1 and is raised to 2.
    if (steps > FAST_DECLINE_STEPS) {
        steps = FAST_DECLINE_STEPS + (steps - FAST_DECLINE_STEPS) / 2;
    }
    return std::max(YOUNG_WEIGHT_LIMIT - steps, LOWEST_WEIGHT_LIMIT);
}

void resetCreationSerial() {
    runRecord().lastCreationSerial = 0;
}
