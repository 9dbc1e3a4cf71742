/*
 * Turns a live Dungeon into a compact snapshot and back. Plain cell fields are packed plane by
 * plane, items are cloned only for cells that hold some, and creatures are copied onto the shared
 * standIn world. Every copy is registered in a Relocation, so the pointers between creatures,
 * items, the player and the world can then be moved onto the copies. unpack runs the same steps
 * the other way and registers standIn as the new world.
 */
#include "state/packed_world.h"

#include "core/packed_planes.h"
#include "core/relocation.h"
#include "state/creature.h"
#include "state/item.h"

namespace {

constexpr std::size_t CELL_COUNT = static_cast<std::size_t>(MAP_WIDTH) * MAP_HEIGHT;

// What the held creatures live in and what pointers into a packed world
// point at: a creature needs a world, and a packed one has no cells. Made
// once and never changed; it outlives every packed world.
Dungeon& standIn() {
    static Dungeon* const world = new Dungeon();
    return *world;
}

// Cells are numbered column by column: with a height of 20, index 45 is column 2, row 5.
template <class Grid> auto& cellOf(Grid& cells, std::size_t index) {
    return cells[index / MAP_HEIGHT][index % MAP_HEIGHT];
}

// Every plain field of a cell, in the order they are packed; the creature
// standing there and the items lying there are kept apart.
template <class Grid, class Coder> void cellPlanes(Grid& cells, Coder& coder) {
    // Each plane hands the coder an accessor from cell index to one field. Because the writer and
    // the reader both walk this one list, a change to the list changes the packed layout on both
    // sides.
    const auto field = [&cells, &coder](auto member) {
        coder.plane(
            [&cells, member ](std::size_t index) -> auto& { return member(cellOf(cells, index)); });
    };
    field([](auto& cell) -> auto& { return cell.glyph; });
    field([](auto& cell) -> auto& { return cell.colour.fgRed; });
    field([](auto& cell) -> auto& { return cell.colour.fgGreen; });
    field([](auto& cell) -> auto& { return cell.colour.fgBlue; });
    field([](auto& cell) -> auto& { return cell.colour.bgRed; });
    field([](auto& cell) -> auto& { return cell.colour.bgBlue; });
    field([](auto& cell) -> auto& { return cell.colour.bgGreen; });
    field([](auto& cell) -> auto& { return cell.overlayOn; });
    field([](auto& cell) -> auto& { return cell.overlayGlyph; });
    field([](auto& cell) -> auto& { return cell.overlayColour.fgRed; });
    field([](auto& cell) -> auto& { return cell.overlayColour.fgGreen; });
    field([](auto& cell) -> auto& { return cell.overlayColour.fgBlue; });
    field([](auto& cell) -> auto& { return cell.overlayColour.bgRed; });
    field([](auto& cell) -> auto& { return cell.overlayColour.bgBlue; });
    field([](auto& cell) -> auto& { return cell.overlayColour.bgGreen; });
    field([](auto& cell) -> auto& { return cell.solid; });
    field([](auto& cell) -> auto& { return cell.isStairs; });
    field([](auto& cell) -> auto& { return cell.visibility; });
}

ItemList copyItems(const ItemList& items, Relocation& moved) {
    ItemList copies;
    copies.reserve(items.size());
    for (const std::unique_ptr<Item>& item : items) {
        copies.push_back(item->clone());
        // The original and its clone are registered as a pair, so later pointer moves can map one
        // onto the other.
        moved.add(item.get(), copies.back().get(), sizeof(Item));
    }
    return copies;
}

// The pointers between a world's creatures and items, once every object has
// its copy.
void movePointers(const CreatureRegistry& creatures, const Relocation& moved) {
    // This rewrites only controller owners and equipped slots, and runs last, after every object
    // has been registered.
    for (const OwnedCreature& creature : creatures) {
        moved.move(creature->controller.owner);
        for (Item*& item : creature->equipped) {
            moved.move(item);
        }
    }
}

} // namespace

PackedWorld::PackedWorld(const Dungeon& world, Relocation& moved) : facts_(world) {
    Dungeon& stand = standIn();
    // Pointers to the live world go to standIn, the world the held creatures are copied onto.
    moved.add(&world, &stand, sizeof(Dungeon));
    PlaneWriter planes(CELL_COUNT);
    cellPlanes(world.cells, planes);
    cells_ = planes.packed();
    for (std::size_t index = 0; index < CELL_COUNT; ++index) {
        const Cell& cell = cellOf(world.cells, index);
        if (!cell.items.empty()) {
            // Only cells that hold items are stored, as pairs of cell index and cloned items.
            items_.emplace_back(static_cast<int>(index), copyItems(cell.items, moved));
        }
    }
    creatures_.held.reserve(world.creatures.size());
    for (const OwnedCreature& creature : world.creatures) {
        creatures_.onMap.push_back(creature->onMap_);
        creatures_.held.emplace_back();
        creatures_.held.back().reset(new Creature(*creature, stand, moved));
        // Held copies are kept off the map; the true flag is saved by position in onMap and put
        // back by unpack.
        creatures_.held.back()->onMap_ = false;
        moved.add(creature.get(), creatures_.held.back().get(), sizeof(Creature));
    }
    player_ = world.player;
    // The player pointer is moved only after every creature has been registered, so it lands on
    // its held copy.
    moved.move(player_);
    for (std::size_t index = 0; index < CELL_COUNT; ++index) {
        if (Creature* standing = cellOf(world.cells, index).creature) {
            // Standing pointers now refer to held copies; the cell index records where to put each
            // one back.
            moved.move(standing);
            standing_.emplace_back(static_cast<int>(index), standing);
        }
    }
    movePointers(creatures_.held, moved);
}

PackedWorld::~PackedWorld() = default;

std::unique_ptr<Dungeon> PackedWorld::unpack(Relocation& moved) const {
    auto world = std::make_unique<Dungeon>();
    // Registering standIn as the new world makes the held creatures' world pointers land on it.
    moved.add(&standIn(), world.get(), sizeof(Dungeon));
    PlaneReader planes(cells_, CELL_COUNT);
    // This is the same cellPlanes as in packing, so fields are read in the order they were
    // written.
    cellPlanes(world->cells, planes);
    for (const auto& [index, items] : items_) {
        cellOf(world->cells, static_cast<std::size_t>(index)).items = copyItems(items, moved);
    }
    // Only the WorldFacts part is assigned; cells and creatures are filled separately.
    static_cast<WorldFacts&>(*world) = facts_;
    world->creatures.reserve(creatures_.held.size());
    for (std::size_t index = 0; index < creatures_.held.size(); ++index) {
        const Creature& held = *creatures_.held[index];
        world->creatures.emplace_back();
        world->creatures.back().reset(new Creature(held, *world, moved));
        world->creatures.back()->onMap_ = creatures_.onMap[index];
        // Each held creature is registered here, so that the player, standing and equipped
        // pointers moved below reach its new copy.
        moved.add(&held, world->creatures.back().get(), sizeof(Creature));
    }
    world->player = player_;
    moved.move(world->player);
    for (const auto& [index, creature] : standing_) {
        Creature*& standing = cellOf(world->cells, static_cast<std::size_t>(index)).creature;
        standing = creature;
        // Each standing pointer goes from a held copy to a new copy, the second of its two moves.
        moved.move(standing);
    }
    movePointers(world->creatures, moved);
    return world;
}
