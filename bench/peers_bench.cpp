// The game's field of view and path finder beside libtcod's, on the same
// levels from the same squares, timed call by call and interleaved so that
// the machine's noise falls on both sides alike; then the memory a level and
// a whole bot game take.
//
//   peers_bench [PASSES]     (5 passes over the whole set by default)
//
// The game is built at libtcod's optimisation level (peers.cmake), which it
// prints. Before timing, the game's answers on the whole set are checked
// against the hashes kept in peer_set.h. The last line gives ours over theirs:
//   ratios fov_basic=R fov_shadow=R path_astar=R unreachable_astar=R

#include <benchmark/benchmark.h>
#include <libtcod/fov.h>
#include <libtcod/path.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/task.h"
#include "game/sightings.h"
#include "level/level_themes.h"
#include "peer_set.h"
#include "rules/path_finder.h"
#include "rules/path_regions.h"
#include "state/creature.h"
#include "state/field_of_view.h"

namespace {

using Clock = std::chrono::steady_clock;

struct MapDeleter {
    void operator()(TCOD_Map* map) const { TCOD_map_delete(map); }
};
struct PathDeleter {
    void operator()(TCOD_path_t path) const { TCOD_path_delete(path); }
};
struct DijkstraDeleter {
    void operator()(TCOD_dijkstra_t dijkstra) const { TCOD_dijkstra_delete(dijkstra); }
};

// libtcod's view of one level: transparent and walkable where not solid.
struct TheirLevel {
    std::unique_ptr<TCOD_Map, MapDeleter> map;
    std::unique_ptr<std::remove_pointer_t<TCOD_path_t>, PathDeleter> astar;
    std::unique_ptr<std::remove_pointer_t<TCOD_dijkstra_t>, DijkstraDeleter> dijkstra;
};

// The game's 2:3 step costs as libtcod's diagonal factor, so both find paths
// of the same length.
constexpr float DIAGONAL = 1.5f;

TheirLevel theirs(const Dungeon& dungeon) {
    TheirLevel level;
    level.map.reset(TCOD_map_new(MAP_WIDTH, MAP_HEIGHT));
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            const bool open = !dungeon.cellAtUnchecked(x, y).solid;
            TCOD_map_set_properties(level.map.get(), x, y, open, open);
        }
    }
    level.astar.reset(TCOD_path_new_using_map(level.map.get(), DIAGONAL));
    level.dijkstra.reset(TCOD_dijkstra_new(level.map.get(), DIAGONAL));
    return level;
}

// One side of one job: each call's fastest time over the passes, so that a
// call the shared machine interrupted does not count.
struct Tally {
    std::vector<double> fastest;
    size_t next = 0;

    void startPass() { next = 0; }

    template <typename F> void time(F&& call) {
        const auto begin = Clock::now();
        call();
        const auto end = Clock::now();
        const double seconds = std::chrono::duration<double>(end - begin).count();
        if (next == fastest.size()) {
            fastest.push_back(seconds);
        } else {
            fastest[next] = std::min(fastest[next], seconds);
        }
        ++next;
    }

    [[nodiscard]] long calls() const { return static_cast<long>(fastest.size()); }
    [[nodiscard]] double microseconds() const {
        double total = 0;
        for (const double seconds : fastest) {
            total += seconds;
        }
        return fastest.empty() ? 0 : total * 1e6 / static_cast<double>(fastest.size());
    }
};

struct Tallies {
    Tally fovOurs, fovBasic, fovShadow, fovSymmetric;
    Tally longestOurs, longestAstar, longestDijkstra;
    Tally pairsOurs, pairsAstar, pairsDijkstra;
    Tally unreachableOurs, unreachableAstar, unreachableDijkstra;
    Tally regions;

    void startPass() {
        for (Tally* tally :
             {&fovOurs, &fovBasic, &fovShadow, &fovSymmetric, &longestOurs, &longestAstar,
              &longestDijkstra, &pairsOurs, &pairsAstar, &pairsDijkstra, &unreachableOurs,
              &unreachableAstar, &unreachableDijkstra, &regions}) {
            tally->startPass();
        }
    }
};

void timeViews(PeerLevel& level, const TheirLevel& their, Tallies& t) {
    Dungeon& map = *level.dungeon;
    TCOD_Map* tcod = their.map.get();
    for (const Square& at : level.viewpoints) {
        level.player->moveTo(at.x, at.y);
        // With the hooks the game sets off, as its turn does.
        t.fovOurs.time([&] { announceSightings(map, updateFieldOfView(level.player)); });
        benchmark::ClobberMemory();
        t.fovBasic.time([&] { TCOD_map_compute_fov(tcod, at.x, at.y, 0, true, FOV_BASIC); });
        t.fovShadow.time([&] { TCOD_map_compute_fov(tcod, at.x, at.y, 0, true, FOV_SHADOW); });
        t.fovSymmetric.time(
            [&] { TCOD_map_compute_fov(tcod, at.x, at.y, 0, true, FOV_SYMMETRIC_SHADOWCAST); });
        benchmark::ClobberMemory();
    }
    // Sightings and the stairs hint queue messages nobody reads here.
    resetTaskStack();
}

// Both sides search from the goal towards the start, as the game does.
int timeSearch(const PeerLevel& level, const TheirLevel& their, const PeerSearch& s, Tally& ours,
               Tally& astar, Tally& dijkstra) {
    const std::vector<Square> goals{s.goal};
    std::deque<int> path;
    bool found = false;
    ours.time([&] {
        found = findPath(*level.player, *level.dungeon, s.start.x, s.start.y, goals, path);
    });
    benchmark::DoNotOptimize(path);
    bool astarFound = false;
    astar.time([&] {
        astarFound = TCOD_path_compute(their.astar.get(), s.goal.x, s.goal.y, s.start.x, s.start.y);
    });
    bool dijkstraFound = false;
    dijkstra.time([&] {
        TCOD_dijkstra_compute(their.dijkstra.get(), s.goal.x, s.goal.y);
        dijkstraFound = TCOD_dijkstra_path_set(their.dijkstra.get(), s.start.x, s.start.y);
    });
    return (found != astarFound ? 1 : 0) + (found != dijkstraFound ? 1 : 0);
}

int timePaths(const PeerLevel& level, const TheirLevel& their, Tallies& t) {
    // The game works out a level's regions once, when the first search on it
    // finds the rock changed; that one-off cost has a row of its own, and the
    // searches are timed as they run for the rest of the level.
    SolidGrid solid;
    t.regions.time([&] {
        readSolid(*level.dungeon, solid);
        benchmark::DoNotOptimize(regionLabels(solid));
    });
    int disagreements =
        timeSearch(level, their, level.longest, t.longestOurs, t.longestAstar, t.longestDijkstra);
    for (const PeerSearch& s : level.reachable) {
        disagreements += timeSearch(level, their, s, t.pairsOurs, t.pairsAstar, t.pairsDijkstra);
    }
    for (const PeerSearch& s : level.unreachable) {
        disagreements += timeSearch(level, their, s, t.unreachableOurs, t.unreachableAstar,
                                    t.unreachableDijkstra);
    }
    return disagreements;
}

Tally combined(const Tally& a, const Tally& b) {
    Tally both = a;
    both.fastest.insert(both.fastest.end(), b.fastest.begin(), b.fastest.end());
    return both;
}

double ratio(const Tally& ours, const Tally& theirs) {
    return ours.microseconds() / theirs.microseconds();
}

void printRow(const char* job, const Tally& ours, const Tally& theirs, const char* peer) {
    std::printf("%-28s %8ld %10.2f %10.2f  %-26s %6.2f\n", job, ours.calls(), ours.microseconds(),
                theirs.microseconds(), peer, ratio(ours, theirs));
}

// The peak resident size of the headless runner playing one bot game to its
// end, or -1 when it failed.
long botGamePeakKiB(unsigned seed) {
    std::fflush(stdout);
    const std::string command = std::string(MARROWDEEP_PEAK_RESIDENT) + " " + MARROWDEEP_HEADLESS +
                                " --seed " + std::to_string(seed) + " --bot";
    FILE* const answer = popen(command.c_str(), "r");
    if (answer == nullptr) {
        return -1;
    }
    long kib = -1;
    if (std::fscanf(answer, "%ld", &kib) != 1) {
        kib = -1;
    }
    return pclose(answer) == 0 ? kib : -1;
}

// Bytes handed out by malloc, the large blocks it maps on their own included.
size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::atoi(argv[1]) : 5;

    // Built, checked and kept one level at a time, in the order the test
    // hashes them.
    std::vector<PeerLevel> levels;
    PeerHashes hashes{HASH_START, HASH_START};
    double footprintBytes = 0;
    for (int theme = 0; theme < THEME_COUNT; ++theme) {
        for (unsigned seed = 1; seed <= PEER_SEEDS; ++seed) {
            const size_t before = heapInUse();
            levels.push_back(buildPeerLevel(theme, seed));
            footprintBytes += static_cast<double>(heapInUse() - before);
            mixHash(hashes.paths, hashPeerPaths(levels.back()));
            mixHash(hashes.views, hashPeerViews(levels.back()));
        }
    }
    std::printf("views hash %016llx (kept %016llx), paths hash %016llx (kept %016llx)\n",
                static_cast<unsigned long long>(hashes.views),
                static_cast<unsigned long long>(PEER_VIEWS_HASH),
                static_cast<unsigned long long>(hashes.paths),
                static_cast<unsigned long long>(PEER_PATHS_HASH));
    if (hashes.views != PEER_VIEWS_HASH || hashes.paths != PEER_PATHS_HASH) {
        std::printf("the game no longer answers as it did: not timed\n");
        return 1;
    }

    std::vector<TheirLevel> their;
    for (const PeerLevel& level : levels) {
        their.push_back(theirs(*level.dungeon));
    }
    Tallies t;
    int disagreements = 0;
    for (int pass = 0; pass < passes; ++pass) {
        t.startPass();
        for (size_t i = 0; i < levels.size(); ++i) {
            timeViews(levels[i], their[i], t);
            disagreements += timePaths(levels[i], their[i], t);
        }
    }

    std::printf("%zu levels (%d themes x %d seeds), %d passes; microseconds a call, the mean "
                "over the set of each call's fastest pass\n",
                levels.size(), THEME_COUNT, PEER_SEEDS, passes);
    std::printf("the game built at %s, as Debian builds libtcod\n", PEER_OPTIMISATION);
    std::printf("%-28s %8s %10s %10s  %-26s %6s\n", "job", "calls", "ours", "theirs", "libtcod",
                "ratio");
    printRow("field of view", t.fovOurs, t.fovBasic, "FOV_BASIC");
    printRow("field of view", t.fovOurs, t.fovShadow, "FOV_SHADOW");
    printRow("field of view", t.fovOurs, t.fovSymmetric, "FOV_SYMMETRIC_SHADOWCAST");
    printRow("path: longest", t.longestOurs, t.longestAstar, "A* diagonal 1.5");
    printRow("path: longest", t.longestOurs, t.longestDijkstra, "Dijkstra diagonal 1.5");
    printRow("path: random pairs", t.pairsOurs, t.pairsAstar, "A* diagonal 1.5");
    printRow("path: random pairs", t.pairsOurs, t.pairsDijkstra, "Dijkstra diagonal 1.5");
    const Tally reachableOurs = combined(t.longestOurs, t.pairsOurs);
    const Tally reachableAstar = combined(t.longestAstar, t.pairsAstar);
    printRow("path: all reachable", reachableOurs, reachableAstar, "A* diagonal 1.5");
    printRow("path: unreachable", t.unreachableOurs, t.unreachableAstar, "A* diagonal 1.5");
    printRow("path: unreachable", t.unreachableOurs, t.unreachableDijkstra,
             "Dijkstra diagonal 1.5");
    std::printf("%-28s %8ld %10.2f %10s  %-26s\n", "path: regions of a new level",
                t.regions.calls(), t.regions.microseconds(), "", "(once a level)");
    if (disagreements != 0) {
        std::printf("libtcod and the game disagree on %d searches\n", disagreements);
    }

    std::printf("memory: Dungeon %zu bytes; a level %.0f bytes of heap on average\n",
                sizeof(Dungeon), footprintBytes / static_cast<double>(levels.size()));
    for (const unsigned seed : {1u, 2u, 3u}) {
        std::printf("memory: bot game, seed %u: peak resident %ld KiB\n", seed,
                    botGamePeakKiB(seed));
    }
    std::printf("ratios fov_basic=%.2f fov_shadow=%.2f path_astar=%.2f unreachable_astar=%.2f\n",
                ratio(t.fovOurs, t.fovBasic), ratio(t.fovOurs, t.fovShadow),
                ratio(reachableOurs, reachableAstar), ratio(t.unreachableOurs, t.unreachableAstar));
    return disagreements == 0 ? 0 : 1;
}
