/*
 * Builds each level of the peer set and hashes what the game's field of view and path finder
 * answer on it. buildPeerLevel seeds the game's generator, generates a level, opens a few
 * walled-in rock squares as isolated pockets, spreads viewpoints over free floor, finds the
 * longest path by two cost sweeps and draws search pairs from a separate Mersenne Twister.
 * hashPeerViews and hashPeerPaths fold every answer into FNV-1a hashes through mixHash.
 * hashPeerViews moves the player and clears the task stack, so it changes the level it hashes.
 */
#include "peer_set.h"

#include <array>
#include <deque>
#include <queue>
#include <random>
#include <string>
#include <utility>

#include "core/directions.h"
#include "core/kind_numbers.h"
#include "core/message_log.h"
#include "core/random.h"
#include "core/task.h"
#include "game/sightings.h"
#include "level/level_generator.h"
#include "level/level_themes.h"
#include "rules/path_finder.h"
#include "state/creature.h"
#include "state/field_of_view.h"

namespace {

using CostGrid = std::array<std::array<int, MAP_HEIGHT>, MAP_WIDTH>;

// Walking cost (straight 2, diagonal 3) from (x, y) to every open square of
// its region, -1 elsewhere.
CostGrid walkingCosts(const Dungeon& map, Square from) {
    // -1 marks squares not yet settled and, at the end, squares the sweep never reached.
    CostGrid cost{};
    for (auto& column : cost) {
        column.fill(-1);
    }
    using Entry = std::pair<int, int>; // cost, x * MAP_HEIGHT + y
    // std::greater makes this a min-heap on cost; equal costs pop lowest packed index first.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    // A square (x, y) is packed as x * MAP_HEIGHT + y and unpacked below by division and
    // remainder.
    open.push({0, from.x * MAP_HEIGHT + from.y});
    while (!open.empty()) {
        const auto [g, at] = open.top();
        open.pop();
        const int x = at / MAP_HEIGHT;
        const int y = at % MAP_HEIGHT;
        // A square can be pushed more than once before it is settled; its first pop carries its
        // lowest cost, and later pops are skipped.
        if (cost[x][y] >= 0) {
            continue;
        }
        cost[x][y] = g;
        for (int i = 0; i < 8; ++i) {
            // Null cells are skipped along with solid ones.
            const Cell* next = map.cellAt(x + DIRECTION_STEPS[i].dx, y + DIRECTION_STEPS[i].dy);
            if (next != nullptr && !next->solid &&
                cost[x + DIRECTION_STEPS[i].dx][y + DIRECTION_STEPS[i].dy] < 0) {
                // Even direction indices cost 2 and odd ones 3, so two steps at even indices and
                // one at an odd index cost 7.
                open.push({g + (i % 2 == 0 ? 2 : 3),
                           (x + DIRECTION_STEPS[i].dx) * MAP_HEIGHT + y + DIRECTION_STEPS[i].dy});
            }
        }
    }
    return cost;
}

// Scans x then y and keeps the first square with the highest cost, since ties need a strictly
// greater cost; {-1, -1} when nothing was reached.
Square farthest(const CostGrid& cost) {
    Square best{-1, -1};
    int most = -1;
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            if (cost[x][y] > most) {
                most = cost[x][y];
                best = Square{x, y};
            }
        }
    }
    return best;
}

// Picks count squares at even index spacing: from 10 squares with count 4 it takes indices 0, 2, 5
// and 7; from fewer squares than count, some repeat.
std::vector<Square> spread(const std::vector<Square>& squares, int count) {
    std::vector<Square> chosen;
    if (squares.empty()) {
        return chosen;
    }
    for (int i = 0; i < count; ++i) {
        chosen.push_back(squares[squares.size() * static_cast<size_t>(i) / count]);
    }
    return chosen;
}

// True only when all nine cells, the centre included, are solid; callers keep x and y off the
// map's edge so the unchecked reads stay on the map.
bool walledIn(const Dungeon& map, int x, int y) {
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (!map.cellAtUnchecked(x + dx, y + dy).solid) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Feeds the eight bytes of value, lowest first, through the FNV prime.
void mixHash(std::uint64_t& hash, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xFF;
        hash *= 1099511628211ull;
    }
}

PeerLevel buildPeerLevel(int theme, unsigned seed) {
    PeerLevel level;
    level.theme = theme;
    level.seed = seed;
    level.dungeon = std::make_unique<Dungeon>();
    Dungeon& map = *level.dungeon;
    level.player = new Creature(&map, nullptr, 0, 0, PLAYER_KIND, true);
    map.player = level.player;
    // Seeding right before generation makes each theme and seed build the same level every run.
    seedRandom(seed);
    generateLevel(map, theme, level.player);
    resetTaskStack();

    std::vector<Square> rock;
    for (int y = 1; y < MAP_HEIGHT - 1; ++y) {
        for (int x = 1; x < MAP_WIDTH - 1; ++x) {
            if (walledIn(map, x, y)) {
                rock.push_back(Square{x, y});
            }
        }
    }
    // Chosen before any is opened, so each opened square still has rock all round and reaches
    // nothing.
    const std::vector<Square> pockets = spread(rock, PEER_POCKETS);
    for (const Square& pocket : pockets) {
        map.cellAtUnchecked(pocket.x, pocket.y).solid = false;
    }

    // Scanned after the pockets open, so a pocket can become a viewpoint.
    std::vector<Square> free;
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            const Cell& cell = map.cellAtUnchecked(x, y);
            if (!cell.solid && cell.creature == nullptr) {
                free.push_back(Square{x, y});
            }
        }
    }
    level.viewpoints = spread(free, PEER_VIEWPOINTS);

    const Square home{level.player->x, level.player->y};
    const CostGrid fromHome = walkingCosts(map, home);
    // Farthest from home, then farthest from that square, gives the two ends of the longest path.
    const Square one = farthest(fromHome);
    level.longest = PeerSearch{one, farthest(walkingCosts(map, one))};

    std::vector<Square> region;
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (int x = 0; x < MAP_WIDTH; ++x) {
            // Region holds every square reachable from the player's square, which includes that
            // square itself, so it is never empty.
            if (fromHome[x][y] >= 0) {
                region.push_back(Square{x, y});
            }
        }
    }
    // Not the game's generator: the searches must not move its draws.
    std::mt19937 draw(seed * 7919u + static_cast<unsigned>(theme));
    const auto anywhere = [&] { return region[draw() % region.size()]; };
    while (static_cast<int>(level.reachable.size()) < PEER_REACHABLE_PAIRS) {
        const Square start = anywhere();
        const Square goal = anywhere();
        // Equal start and goal are drawn again rather than kept.
        if (start.x != goal.x || start.y != goal.y) {
            level.reachable.push_back(PeerSearch{start, goal});
        }
    }
    for (const Square& pocket : pockets) {
        // The goal comes from the player's region, which the pocket cannot reach.
        level.unreachable.push_back(PeerSearch{pocket, anywhere()});
    }
    return level;
}

std::uint64_t hashPeerViews(PeerLevel& level) {
    Dungeon& map = *level.dungeon;
    std::uint64_t hash = HASH_START;
    for (const Square& at : level.viewpoints) {
        // Views depend on the order of viewpoints, since each one moves the player.
        level.player->moveTo(&map, at.x, at.y);
        announceSightings(map, map, updateFieldOfView(level.player));
        for (const auto& column : map.cells) {
            for (const Cell& cell : column) {
                mixHash(hash, static_cast<std::uint64_t>(cell.visibility));
            }
        }
        // Queued message text is hashed too, so a changed sighting message changes the hash.
        for (int i = 0; i < taskCount(); ++i) {
            if (const auto* message = dynamic_cast<const MessageTask*>(taskAt(i))) {
                for (const char c : message->text()) {
                    mixHash(hash, static_cast<unsigned char>(c));
                }
            }
        }
        resetTaskStack();
    }
    return hash;
}

std::uint64_t hashPeerPaths(const PeerLevel& level) {
    std::uint64_t hash = HASH_START;
    std::deque<int> path;
    const auto search = [&](const PeerSearch& s) {
        path.clear();
        const bool found = findPath(*level.player, *level.dungeon, s.start.x, s.start.y,
                                    std::vector<Square>{s.goal}, path);
        // Found flag, length and every step are mixed, so a different path of equal length still
        // changes the hash.
        mixHash(hash, found ? 1 : 0);
        mixHash(hash, path.size());
        for (const int step : path) {
            mixHash(hash, static_cast<std::uint64_t>(step));
        }
    };
    search(level.longest);
    for (const PeerSearch& s : level.reachable) {
        search(s);
    }
    for (const PeerSearch& s : level.unreachable) {
        search(s);
    }
    return hash;
}

PeerHashes hashWholePeerSet() {
    PeerHashes hashes{HASH_START, HASH_START};
    for (int theme = 0; theme < THEME_COUNT; ++theme) {
        for (unsigned seed = 1; seed <= PEER_SEEDS; ++seed) {
            // Each level is dropped after hashing; paths are hashed before views move the player,
            // and the fold order counts because FNV-1a depends on order.
            PeerLevel level = buildPeerLevel(theme, seed);
            mixHash(hashes.paths, hashPeerPaths(level));
            mixHash(hashes.views, hashPeerViews(level));
        }
    }
    return hashes;
}
