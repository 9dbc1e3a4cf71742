#pragma once
// The game world: the map of the current level, the player, the registry of
// live creatures and the per-game flags. The running game that holds it is
// the game layer's (game/game.h).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/console.h"
#include "state/creature_kind.h"
#include "state/game_tally.h"
#include "state/square.h"

class Creature;
class Item;
class Relocation;

using ItemList = std::vector<std::unique_ptr<Item>>;

// Frees a creature. Only the world frees creatures (a creature's destructor is
// private to it): this is how its registry holds them.
struct CreatureDeleter {
    void operator()(Creature* creature) const;
};
using OwnedCreature = std::unique_ptr<Creature, CreatureDeleter>;
// Every live creature of a world, in order of creation.
using CreatureRegistry = std::vector<OwnedCreature>;

inline constexpr int MAP_WIDTH = 56;
inline constexpr int MAP_HEIGHT = 39;
inline constexpr int LEVEL_COUNT = 5;
// Inside the outer ring of rock: columns 1..INNER_WIDTH, rows 1..INNER_HEIGHT.
inline constexpr int INNER_WIDTH = MAP_WIDTH - 2;
inline constexpr int INNER_HEIGHT = MAP_HEIGHT - 2;

enum class Visibility : std::uint8_t { Unseen, Remembered, InView };

// Every item glyph on the map, and the pile glyph.
inline constexpr ColourPair ITEM_COLOURS{255, 255, 128, 0, 0, 0};

struct Cell {
    Cell();
    ~Cell();
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    char glyph = ' ';
    ColourPair colour = DEFAULT_COLOURS;
    bool overlayOn = false;
    char overlayGlyph = ' ';
    ColourPair overlayColour = DEFAULT_COLOURS;
    bool solid = false;
    bool isStairs = false;
    Visibility visibility = Visibility::Unseen;
    // The creature standing here; the map owns it (the player excepted while
    // a level is rebuilt: he is lifted off first).
    Creature* creature = nullptr;
    // Oldest first; the cell owns them.
    ItemList items;
};

// What a world holds besides its cells and creatures, as one value, so that
// whatever copies a world (a copy, a snapshot) takes it whole and a new field
// here needs no word there.
struct WorldFacts {
    // The squares the last field of view put in view, row y with column x at
    // bit x: the only ones the next has to put out of view.
    std::array<std::uint64_t, MAP_HEIGHT> lastView{};
    int themeIndex = 0;
    int arrivalX = -1;
    int arrivalY = -1;
    int depth = 0;
    std::array<bool, KIND_COUNT> kindSeen{};
    bool stairsHintShown = false;
    // For the account of the game once it is over; the game never reads it.
    GameTally tally;
};

class Dungeon : public WorldFacts {
public:
    // An empty map of blank, unseen cells with nobody on it: no draws, no
    // player, nothing pushed.
    Dungeon();
    ~Dungeon();
    Dungeon(const Dungeon&) = delete;
    Dungeon& operator=(const Dungeon&) = delete;

    // None off the map (x outside 0..55, y outside 0..38).
    [[nodiscard]] Cell* cellAt(int x, int y);
    [[nodiscard]] const Cell* cellAt(int x, int y) const;
    // Callers guarantee the range.
    [[nodiscard]] Cell& cellAtUnchecked(int x, int y) { return cells[x][y]; }
    [[nodiscard]] const Cell& cellAtUnchecked(int x, int y) const { return cells[x][y]; }

    // The one way creatures come to be: a creature of kind, standing on
    // standingOn (off the map without), with its kind's starting kit when
    // withKit. The world owns it until destroyCreature. Throws only when
    // memory runs out, and then no creature was made.
    Creature& makeCreature(int kind, std::optional<Square> standingOn, bool withKit);
    // Takes it out of the registry and frees it: it leaves the map, dropping
    // what it carries on its cell (whoever destroys one standing on the map
    // and carrying items calls makeRoomToDrop first). Allocates nothing. A
    // creature this world does not own is left alone.
    void destroyCreature(Creature* creature);
    // Deletes every creature standing on the map, with what it carries, then
    // every item lying on it. Never allocates.
    void clearCells();

    // A copy of this world, every cell, creature and item in it copied, its
    // pointers pointing into the copy; where each object went is added to
    // moved, for whatever else pointed into this world. No draws.
    [[nodiscard]] std::unique_ptr<Dungeon> copy(Relocation& moved) const;

    void drawMap() const;
    void drawOverlay() const;

    std::array<std::array<Cell, MAP_HEIGHT>, MAP_WIDTH> cells;
    Creature* player = nullptr;
    // Every live creature, the player included, in order of creation, which
    // is the order of their turns and of their drawing. Made by makeCreature,
    // freed by destroyCreature.
    CreatureRegistry creatures;
};
