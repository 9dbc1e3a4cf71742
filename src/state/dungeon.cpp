/*
 * Creates, copies, draws and frees the world's cells and creatures. makeCreature claims a registry
 * slot before building the creature, and destroyCreature takes a creature out of the registry
 * before freeing it. clearCells empties each creature on the map of its items before deleting it,
 * so nothing needs dropping, and then sweeps the items lying on the map. The destructor runs
 * clearCells, then frees the creatures still registered off the map. copy clones cells, facts and
 * creatures, records each move in the relocation, and only then redirects the pointers between
 * them.
 */
#include "state/dungeon.h"

#include <algorithm>
#include <cassert>

#include "core/relocation.h"
#include "state/creature.h"
#include "state/item.h"

namespace {

// What the player remembers is drawn darker and bluer than what he sees.
[[nodiscard]] ColourPair rememberedColours(const ColourPair& c) {
    // Integer division, so a foreground red of 255 becomes 255 * 3 / 8 = 95; the background blue
    // is kept as it is.
    return ColourPair(c.fgRed * 3 / 8, c.fgGreen * 3 / 8, c.fgBlue * 4 / 8, c.bgRed * 6 / 8,
                      c.bgGreen * 6 / 8, c.bgBlue);
}

void drawCell(const Cell& cell, int x, int y) {
    switch (cell.visibility) {
    case Visibility::InView:
        // Stairs show their own glyph even with items on them, and an empty cell shows its
        // terrain.
        if (cell.items.empty() || cell.isStairs) {
            putGlyph(x, y, cell.glyph, cell.colour);
        } else if (cell.items.size() == 1) {
            cell.items.front()->drawOnMap(x, y);
        } else {
            // Two or more items show as one pile glyph.
            putGlyph(x, y, '*', ITEM_COLOURS);
        }
        return;
    case Visibility::Remembered:
        putGlyph(x, y, cell.glyph, rememberedColours(cell.colour));
        return;
    case Visibility::Unseen:
        putGlyph(x, y, ' ', DEFAULT_COLOURS);
        return;
    }
    // Reached only for a value outside the three visibilities.
    assert(false && "no such visibility");
}

} // namespace

Cell::Cell() = default;
Cell::~Cell() = default;

Dungeon::Dungeon() = default;

Dungeon::~Dungeon() {
    clearCells();
    // Whoever is left stands off the map: the player between levels.
    while (!creatures.empty()) {
        // Each call finds the last entry and erases it, so the registry shrinks by one per pass
        // and the loop ends.
        destroyCreature(creatures.back().get());
    }
    player = nullptr;
}

Cell* Dungeon::cellAt(int x, int y) {
    // For example (56, 0) gives null, since columns run 0..55.
    return (x < 0 || x >= MAP_WIDTH || y < 0 || y >= MAP_HEIGHT) ? nullptr : &cells[x][y];
}

const Cell* Dungeon::cellAt(int x, int y) const {
    return (x < 0 || x >= MAP_WIDTH || y < 0 || y >= MAP_HEIGHT) ? nullptr : &cells[x][y];
}

void CreatureDeleter::operator()(Creature* creature) const {
    delete creature;
}

Creature& Dungeon::makeCreature(int kind, std::optional<Square> standingOn, bool withKit) {
    // Its place first, so that a creature once made always has its owner.
    creatures.emplace_back();
    try {
        // If the constructor throws, the empty slot pushed just before is popped, so the registry
        // holds no null entry.
        creatures.back().reset(new Creature(*this, kind, standingOn, withKit));
    } catch (...) {
        creatures.pop_back();
        throw;
    }
    return *creatures.back();
}

void Dungeon::destroyCreature(Creature* creature) {
    const auto entry =
        std::find_if(creatures.begin(), creatures.end(),
                     [creature](const OwnedCreature& owned) { return owned.get() == creature; });
    if (entry == creatures.end()) {
        // A creature this world does not own is left untouched.
        return;
    }
    // Out of the registry before it goes, so that nothing it does on its way
    // out finds it there.
    const OwnedCreature dying = std::move(*entry);
    // The creature is freed when dying goes out of scope, after the erase, through
    // CreatureDeleter.
    creatures.erase(entry);
}

void Dungeon::clearCells() {
    // Creatures first, each with what it carries: dropping it on the cell
    // only to sweep it next would need memory, and this also runs in the
    // destructor, where running out cannot be reported.
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            Cell& cell = cells[x][y];
            if (cell.creature != nullptr) {
                Creature* const dying = cell.creature;
                // Slots are cleared before the inventory, so no slot points at a freed item; an
                // empty inventory leaves the destructor nothing to drop.
                dying->equipped.fill(nullptr);
                dying->inventory.clear();
                destroyCreature(dying);
                cell.creature = nullptr;
            }
        }
    }
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            ItemList& items = cells[x][y].items;
            while (!items.empty()) {
                // Each item is freed at the end of its pass, once it has left the list.
                const std::unique_ptr<Item> oldest = std::move(items.front());
                items.erase(items.begin());
            }
        }
    }
}

std::unique_ptr<Dungeon> Dungeon::copy(Relocation& moved) const {
    auto world = std::make_unique<Dungeon>();
    moved.add(this, world.get(), sizeof(Dungeon));
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            const Cell& from = cells[x][y];
            Cell& to = world->cells[x][y];
            to.glyph = from.glyph;
            to.colour = from.colour;
            to.overlayOn = from.overlayOn;
            to.overlayGlyph = from.overlayGlyph;
            to.overlayColour = from.overlayColour;
            to.solid = from.solid;
            to.isStairs = from.isStairs;
            to.visibility = from.visibility;
            // One allocation per cell for the cloned items.
            to.items.reserve(from.items.size());
            for (const std::unique_ptr<Item>& item : from.items) {
                to.items.push_back(item->clone());
                moved.add(item.get(), to.items.back().get(), sizeof(Item));
            }
        }
    }
    // Takes every WorldFacts field at once.
    static_cast<WorldFacts&>(*world) = *this;
    world->creatures.reserve(creatures.size());
    for (const OwnedCreature& creature : creatures) {
        world->creatures.emplace_back();
        // The new creature's controller and equipment pointers still point into this world until
        // the loop below redirects them.
        world->creatures.back().reset(new Creature(*creature, *world, moved));
        moved.add(creature.get(), world->creatures.back().get(), sizeof(Creature));
    }
    // Every object has its copy: now the pointers between them can follow.
    world->player = player;
    // Each pointer is rewritten through the moves recorded above, so it points at the copy.
    moved.move(world->player);
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            world->cells[x][y].creature = cells[x][y].creature;
            moved.move(world->cells[x][y].creature);
        }
    }
    for (const OwnedCreature& creature : world->creatures) {
        moved.move(creature->controller.owner);
        for (Item*& item : creature->equipped) {
            moved.move(item);
        }
    }
    return world;
}

void Dungeon::drawMap() const {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            drawCell(cells[x][y], x, y);
        }
    }
}

void Dungeon::drawOverlay() const {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            const Cell& cell = cells[x][y];
            // Overlays appear only on cells in view and are drawn over the map, so this runs after
            // drawMap.
            if (cell.overlayOn && cell.visibility == Visibility::InView) {
                putGlyph(x, y, cell.overlayGlyph, cell.overlayColour);
            }
        }
    }
}
