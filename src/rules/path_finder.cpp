#include "rules/path_finder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "core/directions.h"
#include "state/creature.h"

namespace {

// 2 and 3 stand in for 1 and 1.41 without floating point.
constexpr int STRAIGHT_COST = 2;
constexpr int DIAGONAL_COST = 3;
constexpr int NOT_REACHED = 9999;
constexpr int NEVER_ENTERED = 0;
constexpr int NO_DIRECTION = -1;

struct Node {
    int x;
    int y;
    int dir;
    int g;
    int f;
};

[[nodiscard]] int stepCost(int direction) {
    return direction % 2 == 0 ? STRAIGHT_COST : DIAGONAL_COST;
}

// Exact on open floor, so it never overestimates.
[[nodiscard]] int heuristic(int x, int y, int sx, int sy) {
    const int ax = std::abs(x - sx);
    const int ay = std::abs(y - sy);
    return std::max(ax, ay) + ax + ay;
}

// A binary heap whose tie rules decide which of several equal paths a monster
// walks, so it is written out rather than borrowed from the library.
class NodeHeap {
public:
    NodeHeap() { nodes_.reserve(256); }

    [[nodiscard]] bool empty() const { return nodes_.empty(); }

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
        size_t hole = 0;
        for (;;) {
            const size_t left = 2 * hole + 1;
            const size_t right = left + 1;
            if (left >= size) {
                break;
            }
            size_t child = left;
            if (right < size && nodes_[right].f <= nodes_[left].f) {
                child = right;
            }
            nodes_[hole] = nodes_[child];
            hole = child;
        }
        nodes_[hole] = last;
        siftUp(hole);
        return top;
    }

private:
    void siftUp(size_t index) {
        const Node node = nodes_[index];
        while (index > 0) {
            const size_t parent = (index - 1) / 2;
            if (nodes_[parent].f <= node.f) {
                break;
            }
            nodes_[index] = nodes_[parent];
            index = parent;
        }
        nodes_[index] = node;
    }

    std::vector<Node> nodes_;
};

using Grid = std::array<std::array<int, MAP_HEIGHT>, MAP_WIDTH>;

void markBlocked(const Creature& searcher, const Dungeon& map, int sx, int sy, Grid& best) {
    for (int x = 0; x < MAP_WIDTH; ++x) {
        for (int y = 0; y < MAP_HEIGHT; ++y) {
            best[x][y] = map.cellAtUnchecked(x, y).solid ? NEVER_ENTERED : NOT_REACHED;
        }
    }
    // Only allies close enough to bump into count; further ones will have
    // moved on by the time the searcher gets there.
    for (int y = sy - 1; y <= sy + 1; ++y) {
        for (int x = sx - 1; x <= sx + 1; ++x) {
            const Cell* cell = map.cellAt(x, y);
            if (cell != nullptr && cell->creature != nullptr && cell->creature != &searcher &&
                searcher.sameSide(*cell->creature)) {
                best[x][y] = NEVER_ENTERED;
            }
        }
    }
}

} // namespace

bool findPath(const Creature& searcher, const Dungeon& map, int startX, int startY,
              const std::vector<Square>& goals, std::deque<int>& path) {
    Grid best;
    Grid dir;
    markBlocked(searcher, map, startX, startY, best);
    for (auto& column : dir) {
        column.fill(NO_DIRECTION);
    }

    NodeHeap heap;
    for (const Square& goal : goals) {
        if (map.cellAt(goal.x, goal.y) == nullptr) {
            continue;
        }
        heap.push(Node{goal.x, goal.y, NO_DIRECTION, 0, heuristic(goal.x, goal.y, startX, startY)});
    }

    for (;;) {
        if (heap.empty()) {
            return false;
        }
        const Node node = heap.pop();
        if (node.g >= best[node.x][node.y]) {
            continue;
        }
        best[node.x][node.y] = node.g;
        dir[node.x][node.y] = node.dir;
        if (node.g == node.f) {
            break;
        }
        for (int i = 0; i < 8; ++i) {
            const int nx = node.x + DIRECTION_STEPS[i].dx;
            const int ny = node.y + DIRECTION_STEPS[i].dy;
            const int ng = node.g + stepCost(i);
            if (nx >= 0 && nx < MAP_WIDTH && ny >= 0 && ny < MAP_HEIGHT && ng < best[nx][ny]) {
                heap.push(Node{nx, ny, (i + 4) % 8, ng, ng + heuristic(nx, ny, startX, startY)});
            }
        }
    }

    int x = startX;
    int y = startY;
    while (dir[x][y] != NO_DIRECTION) {
        const int step = dir[x][y];
        path.push_back(step);
        x += DIRECTION_STEPS[step].dx;
        y += DIRECTION_STEPS[step].dy;
    }
    return true;
}
