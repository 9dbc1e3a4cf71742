#include "rules/path_finder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/directions.h"
#include "rules/path_regions.h"
#include "state/creature.h"

namespace {

// 2 and 3 stand in for 1 and 1.41 without floating point.
constexpr int STRAIGHT_COST = 2;
constexpr int DIAGONAL_COST = 3;
constexpr std::uint16_t NOT_REACHED = 9999;
constexpr std::uint16_t NEVER_ENTERED = 0;
constexpr int NO_DIRECTION = -1;

// A square and the direction back to where it was reached from, in 16 bits:
// the padded index below and the direction plus one above.
constexpr int DIRECTION_SHIFT = 12;
static_assert(PADDED_CELLS <= 1 << DIRECTION_SHIFT);

struct Node {
    int f;
    std::uint16_t g;
    std::uint16_t place;
};

[[nodiscard]] constexpr std::uint16_t placeOf(int index, int direction) {
    return static_cast<std::uint16_t>(index | (direction + 1) << DIRECTION_SHIFT);
}

constexpr std::array<int, 8> STEP_COSTS = [] {
    std::array<int, 8> costs{};
    for (int i = 0; i < 8; ++i) {
        costs[i] = i % 2 == 0 ? STRAIGHT_COST : DIAGONAL_COST;
    }
    return costs;
}();

// Exact on open floor, so it never overestimates.
[[nodiscard]] int heuristic(int x, int y, int sx, int sy) {
    const int ax = std::abs(x - sx);
    const int ay = std::abs(y - sy);
    return std::max(ax, ay) + ax + ay;
}

// A binary heap whose tie rules decide which of several equal paths a monster
// walks, so it is written out rather than borrowed from the library. Its
// storage outlives a search, so that searches do not allocate.
class NodeHeap {
public:
    [[nodiscard]] bool empty() const { return nodes_.empty(); }

    void clear() { nodes_.clear(); }

    void push(const Node& node) {
        nodes_.push_back(node);
        siftUp(nodes_.size() - 1);
    }

    Node pop() {
        const Node top = nodes_.front();
        const Node last = nodes_.back();
        nodes_.pop_back();
        const size_t size = nodes_.size();
        if (size == 0) {
            return top;
        }
        Node* const nodes = nodes_.data();
        size_t hole = 0;
        for (;;) {
            const size_t left = 2 * hole + 1;
            const size_t right = left + 1;
            if (left >= size) {
                break;
            }
            size_t child = left;
            if (right < size && nodes[right].f <= nodes[left].f) {
                child = right;
            }
            nodes[hole] = nodes[child];
            hole = child;
        }
        nodes[hole] = last;
        siftUp(hole);
        return top;
    }

private:
    void siftUp(size_t index) {
        Node* const nodes = nodes_.data();
        const Node node = nodes[index];
        while (index > 0) {
            const size_t parent = (index - 1) / 2;
            if (nodes[parent].f <= node.f) {
                break;
            }
            nodes[index] = nodes[parent];
            index = parent;
        }
        nodes[index] = node;
    }

    std::vector<Node> nodes_;
};

NodeHeap& scratchHeap() {
    static NodeHeap heap;
    return heap;
}

void markBlocked(const Creature& searcher, const Dungeon& map, int sx, int sy,
                 const SolidGrid& solid, std::array<std::uint16_t, PADDED_CELLS>& best) {
    for (int i = 0; i < PADDED_CELLS; ++i) {
        best[i] = solid[i] != 0 ? NEVER_ENTERED : NOT_REACHED;
    }
    // Only allies close enough to bump into count; further ones will have
    // moved on by the time the searcher gets there.
    for (int y = sy - 1; y <= sy + 1; ++y) {
        for (int x = sx - 1; x <= sx + 1; ++x) {
            const Cell* cell = map.cellAt(x, y);
            if (cell != nullptr && cell->creature != nullptr && cell->creature != &searcher &&
                searcher.sameSide(*cell->creature)) {
                best[paddedIndex(x, y)] = NEVER_ENTERED;
            }
        }
    }
}

// No goal shares the start's region: the search would flood the goals'
// regions and fail, so it need not be made.
[[nodiscard]] bool noGoalInReach(const RegionLabels& labels, int startX, int startY,
                                 const std::vector<Square>& goals) {
    if (startX < 0 || startX >= MAP_WIDTH || startY < 0 || startY >= MAP_HEIGHT) {
        return true;
    }
    const std::uint16_t region = labels[paddedIndex(startX, startY)];
    if (region == NO_REGION) {
        return true;
    }
    return std::none_of(goals.begin(), goals.end(), [&](const Square& goal) {
        return goal.x >= 0 && goal.x < MAP_WIDTH && goal.y >= 0 && goal.y < MAP_HEIGHT &&
               labels[paddedIndex(goal.x, goal.y)] == region;
    });
}

} // namespace

bool findPath(const Creature& searcher, const Dungeon& map, int startX, int startY,
              const std::vector<Square>& goals, std::deque<int>& path) {
    SolidGrid solid;
    readSolid(map, solid);
    if (noGoalInReach(regionLabels(solid), startX, startY, goals)) {
        return false;
    }
    std::array<std::uint16_t, PADDED_CELLS> best;
    markBlocked(searcher, map, startX, startY, solid, best);
    // Written for each square as it is settled; only settled squares are
    // read back.
    std::array<std::int8_t, PADDED_CELLS> dir;

    NodeHeap& heap = scratchHeap();
    heap.clear();
    for (const Square& goal : goals) {
        if (goal.x < 0 || goal.x >= MAP_WIDTH || goal.y < 0 || goal.y >= MAP_HEIGHT) {
            continue;
        }
        heap.push(Node{heuristic(goal.x, goal.y, startX, startY), 0,
                       placeOf(paddedIndex(goal.x, goal.y), NO_DIRECTION)});
    }

    for (;;) {
        if (heap.empty()) {
            return false;
        }
        const Node node = heap.pop();
        const int index = node.place & ((1 << DIRECTION_SHIFT) - 1);
        if (node.g >= best[index]) {
            continue;
        }
        best[index] = node.g;
        dir[index] = static_cast<std::int8_t>((node.place >> DIRECTION_SHIFT) - 1);
        if (node.g == node.f) {
            break;
        }
        const int x = index % PADDED_STRIDE - 1;
        const int y = index / PADDED_STRIDE - 1;
        for (int i = 0; i < 8; ++i) {
            const int next = index + PADDED_OFFSETS[i];
            const int ng = node.g + STEP_COSTS[i];
            // The rim of rock around the map is never entered.
            if (ng < best[next]) {
                heap.push(Node{ng + heuristic(x + DIRECTION_STEPS[i].dx, y + DIRECTION_STEPS[i].dy,
                                              startX, startY),
                               static_cast<std::uint16_t>(ng), placeOf(next, (i + 4) % 8)});
            }
        }
    }

    int index = paddedIndex(startX, startY);
    while (dir[index] != NO_DIRECTION) {
        const int step = dir[index];
        path.push_back(step);
        index += PADDED_OFFSETS[step];
    }
    return true;
}
