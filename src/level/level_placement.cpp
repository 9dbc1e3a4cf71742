// Where the player arrives, where the staircase lies, and who waits there.

#include "level/level_placement.h"

#include <array>
#include <cstdlib>

#include "core/random.h"
#include "level/level_themes.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "state/dungeon.h"

namespace {

// Random inner cells tried before placeArrival gives up.
constexpr int ARRIVAL_TRIES = 100;
// The staircase lies more than this many columns and rows from the arrival.
constexpr int STAIRS_DISTANCE = 10;
constexpr ColourPair STAIRS_COLOURS{255, 255, 255, 64, 64, 64};

// creature kind, indexed by the base draw r
constexpr std::array BASE_MONSTERS{
    GOBLIN_KIND,          GOBLIN_KIND,          GOBLIN_KIND,       GOBLIN_KIND,
    GIANT_CENTIPEDE_KIND, GIANT_CENTIPEDE_KIND, GIANT_ANT_KIND,    GIANT_ANT_KIND,
    GIANT_SPIDER_KIND,    GIANT_SPIDER_KIND,    GIANT_BEETLE_KIND, GIANT_BEETLE_KIND,
    GIANT_MANTIS_KIND,    HOBGOBLIN_KIND,       MANTICORE_KIND,    GRIFFON_KIND,
    TROLL_KIND,           DRAGON_KIND,
};

// The theme's own mix over the base draw r; later draws happen here too.
[[nodiscard]] int themedKind(int theme, int r) {
    // r must be below BASE_MONSTERS.size(), 18; placeMonster draws it from that range.
    int kind = BASE_MONSTERS[static_cast<size_t>(r)];
    switch (LEVEL_THEMES[static_cast<size_t>(theme)].monsters) {
    // Draws 13..15 become snakes and 16..17 bears, so hobgoblins, manticores, griffons, trolls and
    // dragons never appear here.
    case MonsterMix::SnakesBears:
        if (r >= 13 && r <= 15) {
            kind = SNAKE_KIND;
        } else if (r >= 16) {
            kind = BEAR_KIND;
        }
        break;
    case MonsterMix::Trolls:
        // One extra draw per monster on this mix; one value in eight turns any kind into a troll.
        if (randomBelow(8) == 0) {
            kind = TROLL_KIND;
        }
        break;
    // The goblin draws 0..3 become skeletons and the hobgoblin draw 13 a mummy; the wraith draw is
    // always made after that and can replace either.
    case MonsterMix::Undead:
        if (r <= 3) {
            kind = SKELETON_KIND;
        } else if (r == 13) {
            kind = MUMMY_KIND;
        }
        if (randomBelow(8) == 0) {
            kind = WRAITH_KIND;
        }
        break;
    case MonsterMix::GoblinCrowds:
        // The second draw happens only when the first is 0, so draws per monster vary; four values
        // in five then give a goblin, one a hobgoblin.
        if (randomBelow(2) == 0) {
            kind = randomBelow(5) != 0 ? GOBLIN_KIND : HOBGOBLIN_KIND;
        }
        break;
    case MonsterMix::Common:
        break;
    }
    return kind;
}

[[nodiscard]] bool isArrival(const Dungeon& dungeon, int x, int y) {
    return x == dungeon.arrivalX && y == dungeon.arrivalY;
}

} // namespace

bool placeArrival(Dungeon& dungeon) {
    // Rock and occupied cells count as misses; after 100 misses the arrival keeps the -1 set by
    // tryGenerateLevel.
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
            // Cells within STAIRS_DISTANCE on either axis are rejected: with the arrival at (20,
            // 15), x must be below 10 or above 30, and y below 5 or above 25.
            if (dungeon.cellAtUnchecked(x, y).solid ||
                std::abs(x - dungeon.arrivalX) <= STAIRS_DISTANCE ||
                std::abs(y - dungeon.arrivalY) <= STAIRS_DISTANCE) {
                continue;
            }
            ++candidates;
            // The k-th candidate takes over when randomBelow(k) is 0, so each of n candidates ends
            // chosen with chance 1/n; with one draw per candidate, the draw count depends on the
            // map.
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
    if (LEVEL_THEMES[static_cast<size_t>(theme)].witchsLair) {
        // Returning false fails the whole attempt; the stairs already written are wiped by the
        // next attempt's rock fill.
        if (stairs.creature != nullptr || isArrival(dungeon, stairsX, stairsY)) {
            return false;
        }
        // The witch is made before the generator calls placeMonsters, so she is in place first.
        dungeon.makeCreature(WITCH_KIND, Square{stairsX, stairsY}, true);
    }
    return true;
}

bool placeMonster(Dungeon& dungeon, int theme) {
    // x and y are drawn on every call; the kind and theme draws follow only for a free cell.
    const int x = 1 + randomBelow(INNER_WIDTH);
    const int y = 1 + randomBelow(INNER_HEIGHT);
    const Cell& cell = dungeon.cellAtUnchecked(x, y);
    // The arrival is kept free for the player, who is moved there only after the level is built.
    if (cell.solid || cell.creature != nullptr || isArrival(dungeon, x, y)) {
        return false;
    }
    const int kind = themedKind(theme, randomBelow(static_cast<unsigned>(BASE_MONSTERS.size())));
    dungeon.makeCreature(kind, Square{x, y}, true);
    return true;
}
