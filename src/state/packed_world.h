#pragma once
// A copy of a world kept small, for the recording viewer, which keeps one
// every thousand keys: a world's cells are most of it (some 200 KB), and
// they are kept packed (core/packed_planes.h), a few KB. Its creatures and
// items are copies of their own, unpacked into a new world each time,
// so nothing a later game does reaches them.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "state/dungeon.h"

class PackedWorld {
public:
    // Packs world; where each of its objects went is added to moved, for
    // whatever else pointed into it (a pointer to the world itself or into
    // its cells points into a stand-in world that stays empty). No draws.
    PackedWorld(const Dungeon& world, Relocation& moved);
    ~PackedWorld();
    PackedWorld(const PackedWorld&) = delete;
    PackedWorld& operator=(const PackedWorld&) = delete;

    // A new world as world was, every object in it new; where this one's
    // objects went (the stand-in world's included) is added to moved. The
    // packed world can be unpacked again.
    [[nodiscard]] std::unique_ptr<Dungeon> unpack(Relocation& moved) const;

private:
    struct Creatures {
        CreatureRegistry held;
        // Whether each stands on the map: held, none does, so that none
        // touches the stand-in world.
        std::vector<bool> onMap;
    };

    std::vector<std::uint8_t> cells_;
    // By cell index (x * MAP_HEIGHT + y).
    std::vector<std::pair<int, ItemList>> items_;
    std::vector<std::pair<int, Creature*>> standing_;
    Creatures creatures_;
    Creature* player_ = nullptr;
    WorldFacts facts_;
};
