/*
 * Builds test dungeons from text drawings and clears the process-wide records around each test.
 * The Scenario constructor turns each drawn character into a cell (rock, staircase or floor, all
 * unseen) and can make the player on the first '@'. The drawing is kept, so at() can find marks
 * again and addMonster can place creatures by letter. resetGlobalsForTest clears the records,
 * seeds the generator and allocates the console; GameTest::TearDown clears the records once more
 * at the end.
 */
#include "support/scenario.h"

#include <gtest/gtest.h>

#include "core/console.h"
#include "core/message_log.h"
#include "core/random.h"
#include "core/task.h"
#include "game/process_records.h"
#include "state/creature.h"
#include "state/creature_kind.h"
#include "ui/status_line.h"

Scenario::Scenario(const std::vector<std::string>& rows, bool placePlayer)
    : dungeon(std::make_unique<Dungeon>()), drawing(rows) {
    // Every cell of the map is set, drawn or not. A square past the end of its row, or below the
    // last row, counts as '#', so a ragged drawing is closed in by rock: with rows {"@.", "."},
    // cell (1,1) is rock.
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            Cell& cell = dungeon->cellAtUnchecked(x, y);
            const bool drawn = y < static_cast<int>(rows.size()) &&
                               x < static_cast<int>(rows[static_cast<size_t>(y)].size());
            const char mark = drawn ? rows[static_cast<size_t>(y)][static_cast<size_t>(x)] : '#';
            cell.solid = mark == '#';
            cell.isStairs = mark == '>';
            // Any mark other than '#' and '>' shows as floor, so letters such as 'g' or '@' leave
            // no trace in the glyph and are found again only through at().
            cell.glyph = cell.solid ? '#' : (cell.isStairs ? '>' : '.');
            cell.colour = DEFAULT_COLOURS;
            cell.visibility = Visibility::Unseen;
        }
    }
    if (placePlayer) {
        // Rows are searched top to bottom, and the break keeps only the first '@'. With
        // placePlayer false, or with no '@' at all, player stays nullptr.
        for (size_t y = 0; y < rows.size(); ++y) {
            const size_t x = rows[y].find('@');
            if (x != std::string::npos) {
                // The player is made with his kit and no square, then moved onto the '@'.
                // dungeon->player is set as well, so code that reads it sees the same creature.
                player = &dungeon->makeCreature(PLAYER_KIND, std::nullopt, true);
                dungeon->player = player;
                player->moveTo(static_cast<int>(x), static_cast<int>(y));
                break;
            }
        }
    }
}

Scenario::~Scenario() = default;

Square Scenario::at(char mark) const {
    for (size_t y = 0; y < drawing.size(); ++y) {
        const size_t x = drawing[y].find(mark);
        if (x != std::string::npos) {
            return Square{static_cast<int>(x), static_cast<int>(y)};
        }
    }
    // A missing mark fails the test but does not stop it; the caller gets a value-initialised
    // Square.
    ADD_FAILURE() << "no '" << mark << "' in the scenario drawing";
    return Square{};
}

Creature* Scenario::addMonster(int kind, char mark, bool withKit) {
    const Square square = at(mark);
    return addMonsterAt(kind, square.x, square.y, withKit);
}

Creature* Scenario::addMonsterAt(int kind, int x, int y, bool withKit) {
    return &dungeon->makeCreature(kind, Square{x, y}, withKit);
}

void Scenario::revealAll() {
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            dungeon->cellAtUnchecked(x, y).visibility = Visibility::InView;
        }
    }
}

// The pointers are copied in registry order, while ownership stays with the dungeon, so they are
// valid only as long as it is.
std::vector<Creature*> registered(const Dungeon& dungeon) {
    std::vector<Creature*> creatures;
    for (const OwnedCreature& creature : dungeon.creatures) {
        creatures.push_back(creature.get());
    }
    return creatures;
}

void resetGlobalsForTest(unsigned seed) {
    resetProcessRecords();
    seedRandom(seed);
    allocateConsole(CONSOLE_COLUMNS, CONSOLE_ROWS);
}

// Clearing the records at the end as well as in SetUp keeps a task or message left by a failing
// test out of the next one.
void GameTest::TearDown() {
    resetProcessRecords();
}
