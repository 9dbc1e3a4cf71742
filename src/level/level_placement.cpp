// Where the player arrives, where the staircase lies, and who waits there.

#include "level/level_placement.h"

#include <array>
#include <cstdlib>

#include "core/random.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/dungeon.h"

namespace {

constexpr int ARRIVAL_TRIES = 100;
// The staircase lies more than this many columns and rows from the arrival.
constexpr int STAIRS_DISTANCE = 10;
constexpr ColourPair STAIRS_COLOURS{255, 255, 255, 64, 64, 64};
constexpr int WITCH_THEME = 4;

// Creature kind rows the monster mix draws on.
constexpr int CENTIPEDE = 0;
constexpr int SNAKE = 1;
constexpr int ANT = 2;
constexpr int BEETLE = 3;
constexpr int SPIDER = GIANT_SPIDER_KIND;
constexpr int BEAR = 5;
constexpr int MANTIS = 6;
constexpr int GRIFFON = 7;
constexpr int TROLL = 8;
constexpr int DRAGON = 9;
constexpr int MANTICORE = 10;
constexpr int WRAITH = 11;
constexpr int GOBLIN = 13;
constexpr int HOBGOBLIN = 14;
constexpr int SKELETON = 15;
constexpr int MUMMY = 16;

// creature kind, indexed by the base draw r
constexpr std::array BASE_MONSTERS{
    GOBLIN, GOBLIN, GOBLIN, GOBLIN, CENTIPEDE, CENTIPEDE, ANT,     ANT,   SPIDER,
    SPIDER, BEETLE, BEETLE, MANTIS, HOBGOBLIN, MANTICORE, GRIFFON, TROLL, DRAGON,
};

// The theme's own mix over the base draw r; later draws happen here too.
[[nodiscard]] int themedKind(int theme, int r) {
    int kind = BASE_MONSTERS[static_cast<size_t>(r)];
    switch (theme) {
    case 0:
        if (r >= 13 && r <= 15) {
            kind = SNAKE;
        } else if (r >= 16) {
            kind = BEAR;
        }
        break;
    case 1:
        if (randomBelow(8) == 0) {
            kind = TROLL;
        }
        break;
    case 2:
        if (r <= 3) {
            kind = SKELETON;
        } else if (r == 13) {
            kind = MUMMY;
        }
        if (randomBelow(8) == 0) {
            kind = WRAITH;
        }
        break;
    case 3:
        if (randomBelow(2) == 0) {
            kind = randomBelow(5) != 0 ? GOBLIN : HOBGOBLIN;
        }
        break;
    default:
        break;
    }
    return kind;
}

[[nodiscard]] bool isArrival(const Dungeon& dungeon, int x, int y) {
    return x == dungeon.arrivalX && y == dungeon.arrivalY;
}

} // namespace

bool placeArrival(Dungeon& dungeon) {
    for (int attempt = 0; attempt < ARRIVAL_TRIES; ++attempt) {
        const int x = 1 + randomBelow(INNER_WIDTH);
        const int y = 1 + randomBelow(INNER_HEIGHT);
        const Cell& cell = dungeon.cellAtUnchecked(x, y);
        if (!cell.solid && cell.creature == nullptr) {
            dungeon.arrivalX = x;
            dungeon.arrivalY = y;
            return true;
        }
    }
    return false;
}

bool placeStairs(Dungeon& dungeon, int theme) {
    // Every candidate equally likely, chosen in one pass.
    int candidates = 0;
    int stairsX = -1;
    int stairsY = -1;
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            if (dungeon.cellAtUnchecked(x, y).solid ||
                std::abs(x - dungeon.arrivalX) <= STAIRS_DISTANCE ||
                std::abs(y - dungeon.arrivalY) <= STAIRS_DISTANCE) {
                continue;
            }
            ++candidates;
            if (randomBelow(static_cast<unsigned>(candidates)) == 0) {
                stairsX = x;
                stairsY = y;
            }
        }
    }
    if (candidates == 0) {
        return false;
    }
    Cell& stairs = dungeon.cellAtUnchecked(stairsX, stairsY);
    stairs.glyph = '>';
    stairs.isStairs = true;
    stairs.colour = STAIRS_COLOURS;
    if (theme == WITCH_THEME) {
        if (stairs.creature != nullptr || isArrival(dungeon, stairsX, stairsY)) {
            return false;
        }
        // The map owns her from here on.
        new Creature(&dungeon, &dungeon, stairsX, stairsY, WITCH_KIND, true);
    }
    return true;
}

bool placeMonster(Dungeon& dungeon, int theme) {
    const int x = 1 + randomBelow(INNER_WIDTH);
    const int y = 1 + randomBelow(INNER_HEIGHT);
    const Cell& cell = dungeon.cellAtUnchecked(x, y);
    if (cell.solid || cell.creature != nullptr || isArrival(dungeon, x, y)) {
        return false;
    }
    const int kind = themedKind(theme, randomBelow(static_cast<unsigned>(BASE_MONSTERS.size())));
    // The map owns it from here on.
    new Creature(&dungeon, &dungeon, x, y, kind, true);
    return true;
}
