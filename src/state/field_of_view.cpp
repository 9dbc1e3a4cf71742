#include "state/field_of_view.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "core/directions.h"
#include "state/creature.h"
#include "state/dungeon.h"
#include "state/sight_lines.h"

namespace {

using Bits = std::uint64_t;
static_assert(MAP_WIDTH <= 64 && MAP_HEIGHT <= 64);

[[nodiscard]] constexpr Bits bit(int at) {
    return Bits{1} << at;
}

// Nothing but the view puts a square in view, and a new level puts every
// square out of sight, so the squares in view before this view are among
// those the last one left in view; the ones this view has put back in view
// stay.
void forgetLastView(Dungeon& map, const std::array<Bits, MAP_HEIGHT>& nowInView) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
        for (Bits row = map.lastView[y] & ~nowInView[y]; row != 0; row &= row - 1) {
            Cell& cell = map.cellAtUnchecked(std::countr_zero(row), y);
            if (cell.visibility == Visibility::InView) {
                cell.visibility = Visibility::Remembered;
            }
        }
        map.lastView[y] = nowInView[y];
    }
}

// The sides of a ring in the order their squares are tried, square j of
// each (j from -ring to ring - 1) in turn: the top (px + j, py - ring), the
// right (px + ring, py + j), the bottom (px - j, py + ring) and the left
// (px - ring, py - j).
struct RingSide {
    bool isRow;
    int outward;
    int along;
};
// a row or a column, where it lies from the viewer, the way j counts along it
constexpr std::array<RingSide, 4> RING_SIDES{{
    {.isRow = true, .outward = -1, .along = 1},
    {.isRow = false, .outward = 1, .along = 1},
    {.isRow = true, .outward = 1, .along = -1},
    {.isRow = false, .outward = -1, .along = -1},
}};

// Where the rings try a square dx, dy from the viewer: ring by ring, and in
// a ring by j, then by side.
[[nodiscard]] int ringOrder(int dx, int dy) {
    const int ring = std::max(std::abs(dx), std::abs(dy));
    int j = 0;
    int side = 0;
    if (dy == -ring && dx < ring) {
        j = dx;
    } else if (dx == ring && dy < ring) {
        j = dy;
        side = 1;
    } else if (dy == ring && dx > -ring) {
        j = -dx;
        side = 2;
    } else {
        j = -dy;
        side = 3;
    }
    // More than the squares on a side of any ring.
    constexpr int ringOrders = 2 * std::max(MAP_WIDTH, MAP_HEIGHT);
    return ((ring * ringOrders + j + ring) * 4) + side;
}

// A row or a column through the viewer, as bits along it.
struct Axis {
    Axis(int centre, int length)
        : centre(centre), onMap(bit(length) - 1), before(bit(centre) - 1),
          after(onMap & ~(before | bit(centre))), window(bit(centre)) {}

    // The next ring is one farther out.
    void widen() { window = (window | window << 1 | window >> 1) & onMap; }

    int centre;
    Bits onMap;
    Bits before;
    Bits after;
    // Less than the ring being walked away from the centre.
    Bits window;
};

// One recomputation from (px, py). A square is accepted when the line to
// one of its neighbours one step nearer the viewer runs through open squares
// in view only; call such a neighbour clear. Each ring looks back only at
// the ring before, finished by then, and along its own side at the square
// tried just before; the squares of other sides it could use are all tried
// after it. So a side is worked out as a whole, from bit rows, and a
// square's answer is settled once, when it is accepted: whether it is clear
// follows from the answer of the farthest square whose line starts its own
// and the few squares after that.
class View {
public:
    // The viewer's own square is in view already.
    View(Dungeon& map, int px, int py, std::vector<Square>& seen)
        : map_(map), px_(px), py_(py), seen_(seen), firstSighting_(seen.size()) {
        const Cell& own = map.cellAtUnchecked(px, py);
        seenRows_[py] |= bit(px);
        if (!own.solid) {
            openRows_[py] |= bit(px);
            markClear(px, py);
        }
    }

    // False when the ring accepted nothing: no ring beyond it can.
    bool walkRing(int ring) {
        // Not one of them left out, whatever the others found.
        const bool top = walkSide<0>(ring);
        const bool right = walkSide<1>(ring);
        const bool bottom = walkSide<2>(ring);
        const bool left = walkSide<3>(ring);
        columns_.widen();
        rows_.widen();
        return top || right || bottom || left;
    }

    // Some corner stones (the outer corner of a notch) have no line of their
    // own: such a stone is seen when the square diagonally inside it is open
    // and the two walls beside it block.
    void markCornerStones(int reach) {
        // Such a block has squares in view on both its rows.
        const int lastRow = std::min(py_ + reach - 1, MAP_HEIGHT - 2);
        for (int y = std::max(py_ - reach, 0); y <= lastRow; ++y) {
            // Mostly no stone on the row comes into view, and then none
            // would in turn either.
            if (stonesSeenAtOnce(y) == 0) {
                continue;
            }
            Bits blocks = threeInView(y);
            while (blocks != 0) {
                const int x = std::countr_zero(blocks);
                markCornerStone(x, y);
                // A stone come into view can make or spoil the next block.
                blocks = threeInView(y) & ~((bit(x) << 1) - 1);
            }
        }
    }

    // The creatures the rings put in view, found through the registry of
    // the viewer's world: a creature's pointer lies in a part of its cell
    // that the view has no other reason to read, and there are far fewer
    // creatures than squares in view. Every creature standing on the map is
    // registered there. Before the corner stones, which tell of nothing.
    void noteCreatures(const CreatureRegistry& registry) {
        for (const OwnedCreature& creature : registry) {
            const int x = creature->x;
            const int y = creature->y;
            if (creature->onMap() && seen(x, y) && (x != px_ || y != py_) &&
                !map_.cellAtUnchecked(x, y).isStairs) {
                noteSighting(x, y);
            }
        }
    }

    // The sides of a ring are walked one after the other: put the squares
    // with sightings in the order the rings try them.
    void orderSightings() {
        const auto byRing = [&](const Square& a, const Square& b) {
            return ringOrder(a.x - px_, a.y - py_) < ringOrder(b.x - px_, b.y - py_);
        };
        std::sort(seen_.begin() + static_cast<std::ptrdiff_t>(firstSighting_), seen_.end(), byRing);
    }

    [[nodiscard]] const std::array<Bits, MAP_HEIGHT>& seenRows() const { return seenRows_; }

private:
    // False when the side accepted nothing.
    template <size_t S> bool walkSide(int ring) {
        constexpr RingSide side = RING_SIDES[S];
        const int across = (side.isRow ? py_ : px_) + side.outward * ring;
        if (across < 0 || across >= (side.isRow ? MAP_HEIGHT : MAP_WIDTH)) {
            return false;
        }
        const Bits inner = clearAlong<side.isRow>(across - side.outward);
        const Axis& axis = side.isRow ? columns_ : rows_;
        const Bits onSide =
            (side.along > 0 ? axis.window | axis.window >> 1 : axis.window | axis.window << 1) &
            axis.onMap;
        // Of the ring before: the neighbour diagonally nearer the middle of
        // the side, and the one straight inside, which at the side's first
        // corner lies on this ring and has not been tried yet.
        const Bits diagonal =
            ((inner << 1) & axis.after) | ((inner >> 1) & axis.before) | (inner & bit(axis.centre));
        const Bits straight = inner & axis.window;
        Bits accepted = (diagonal | straight) & onSide;
        if (accepted == 0) {
            return false;
        }
        acceptOnSide<side.isRow>(across, accepted);
        // Past the middle of the side (j >= 1) the square tried just before
        // on the side sees the next one too, as soon as it is clear.
        const Bits pastMiddle = onSide & (side.along > 0 ? axis.after : axis.before);
        for (;;) {
            const Bits clear = clearAlong<side.isRow>(across) & accepted;
            const Bits next = (side.along > 0 ? clear << 1 : clear >> 1) & pastMiddle & ~accepted;
            if (next == 0) {
                return true;
            }
            acceptOnSide<side.isRow>(across, next);
            accepted |= next;
        }
    }

    // The clear squares of row or column at, as bits along it.
    template <bool isRow> [[nodiscard]] Bits clearAlong(int at) const {
        return isRow ? clearRows_[static_cast<size_t>(at)] : clearColumns_[static_cast<size_t>(at)];
    }

    // Puts squares of a row or column in view and works out which of them
    // are clear; their lines run through earlier rings only. Which squares
    // are solid or clear follows no pattern a processor could guess, so the
    // answers go into the bits without a branch.
    template <bool isRow> void acceptOnSide(int across, Bits squares) {
        for (Bits rest = squares; rest != 0; rest &= rest - 1) {
            const int u = std::countr_zero(rest);
            const int x = isRow ? u : across;
            const int y = isRow ? across : u;
            Cell& cell = map_.cellAtUnchecked(x, y);
            cell.visibility = Visibility::InView;
            if (cell.isStairs) {
                noteSighting(x, y);
            }
            const Bits open = cell.solid ? 0 : 1;
            seenRows_[static_cast<size_t>(y)] |= bit(x);
            openRows_[static_cast<size_t>(y)] |= open << x;
            // A solid square is never clear; asking its line anyway spares
            // a guess.
            const Bits clear = lineClear(x, y) & open;
            clearRows_[static_cast<size_t>(y)] |= clear << x;
            clearColumns_[static_cast<size_t>(x)] |= clear << y;
        }
    }

    // Out of the way of the squares with nothing to report, which are most.
    [[gnu::noinline]] void noteSighting(int x, int y) { seen_.push_back(Square{x, y}); }

    // 1 when the line to (x, y) runs through open squares in view only,
    // (x, y) itself aside.
    [[nodiscard]] Bits lineClear(int x, int y) const {
        const SightLine& line = lines_.to(x, y);
        Bits clear = clearRows_[static_cast<size_t>(py_ + line.start.dy)] >> (px_ + line.start.dx);
        // How many squares lie between varies from line to line without a
        // pattern; a loop counting them costs more in guesses gone wrong
        // than testing start again in place of the missing ones.
        for (const SquareOffset step : line.near) {
            clear &= openAt(step);
        }
        if (line.count > NEAR_STEPS) [[unlikely]] {
            for (const SquareOffset step : table_.farther(line)) {
                clear &= openAt(step);
            }
        }
        return clear & 1;
    }

    // Bit 0: the square step away from the viewer is open and in view.
    [[nodiscard]] Bits openAt(SquareOffset step) const {
        return openRows_[static_cast<size_t>(py_ + step.dy)] >> (px_ + step.dx);
    }

    void markClear(int x, int y) {
        clearRows_[static_cast<size_t>(y)] |= bit(x);
        clearColumns_[static_cast<size_t>(x)] |= bit(y);
    }

    [[nodiscard]] bool seen(int x, int y) const { return (seenRows_[y] >> x & 1) != 0; }
    [[nodiscard]] bool seenSolid(int x, int y) const {
        return ((seenRows_[y] & ~openRows_[y]) >> x & 1) != 0;
    }

    // Bit x: the block with its top left at column x would put a stone in
    // view, the view as it stands: one corner out of view, the one opposite
    // open and the other two solid.
    [[nodiscard]] Bits stonesSeenAtOnce(int y) const {
        const Bits seen0 = seenRows_[y];
        const Bits seen1 = seenRows_[y + 1];
        const Bits open0 = openRows_[y];
        const Bits open1 = openRows_[y + 1];
        const Bits solid0 = seen0 & ~open0;
        const Bits solid1 = seen1 & ~open1;
        // By the corner out of view.
        const Bits topLeft = ~seen0 & open1 >> 1 & solid0 >> 1 & solid1;
        const Bits topRight = ~seen0 >> 1 & open1 & solid0 & solid1 >> 1;
        const Bits bottomLeft = ~seen1 & open0 >> 1 & solid0 & solid1 >> 1;
        const Bits bottomRight = ~seen1 >> 1 & open0 & solid0 >> 1 & solid1;
        return (topLeft | topRight | bottomLeft | bottomRight) & (bit(MAP_WIDTH - 1) - 1);
    }

    // Bit x: the block with its top left at column x has three of its four
    // in view (an odd count of at least three).
    [[nodiscard]] Bits threeInView(int y) const {
        const Bits a0 = seenRows_[y];
        const Bits a1 = a0 >> 1;
        const Bits b0 = seenRows_[y + 1];
        const Bits b1 = b0 >> 1;
        const Bits odd = a0 ^ a1 ^ b0 ^ b1;
        const Bits atLeastThree = (a0 & a1 & (b0 | b1)) | (b0 & b1 & (a0 | a1));
        return odd & atLeastThree & (bit(MAP_WIDTH - 1) - 1);
    }

    // The block of four with (x, y) at its top left has exactly three in
    // view; with only those in view, only the stone not in view can be the
    // corner that comes into view.
    void markCornerStone(int x, int y) {
        // top-left, top-right, bottom-left, bottom-right
        const int xs[4] = {x, x + 1, x, x + 1};
        const int ys[4] = {y, y, y + 1, y + 1};
        int hidden = 0;
        while (seen(xs[hidden], ys[hidden])) {
            ++hidden;
        }
        // The corner opposite p is 3 - p, the other two are p ^ 1 and p ^ 2.
        const int p = 3 - hidden;
        if (!seenSolid(xs[p], ys[p]) && seenSolid(xs[p ^ 1], ys[p ^ 1]) &&
            seenSolid(xs[p ^ 2], ys[p ^ 2])) {
            Cell& stone = map_.cellAtUnchecked(xs[hidden], ys[hidden]);
            stone.visibility = Visibility::InView;
            seenRows_[ys[hidden]] |= bit(xs[hidden]);
            openRows_[ys[hidden]] |= (stone.solid ? 0 : bit(xs[hidden]));
        }
    }

    Dungeon& map_;
    const SightLineTable& table_ = SightLineTable::instance();
    int px_;
    int py_;
    SightLinesFrom lines_ = table_.from(px_, py_);
    // Along a row the viewer's column is the centre, along a column his row.
    Axis columns_{px_, MAP_WIDTH};
    Axis rows_{py_, MAP_HEIGHT};
    // Row y, column x at bit x: the squares in view, and of those the open
    // ones and the clear ones.
    std::array<Bits, MAP_HEIGHT> seenRows_{};
    std::array<Bits, MAP_HEIGHT> openRows_{};
    std::array<Bits, MAP_HEIGHT> clearRows_{};
    // The clear squares again by column, row y at bit y.
    std::array<Bits, MAP_WIDTH> clearColumns_{};
    // The squares with a sighting, the rings' own from firstSighting_ on.
    std::vector<Square>& seen_;
    size_t firstSighting_;
};

} // namespace

std::vector<Square> updateFieldOfView(const Creature* viewer) {
    std::vector<Square> seen;
    if (viewer == nullptr || !viewer->onMap()) {
        return seen;
    }
    Dungeon& map = *viewer->world;
    // Room for the viewer and what is usually in sight, in one allocation.
    seen.reserve(8);
    markVisible(map, viewer->x, viewer->y, seen);
    View view(map, viewer->x, viewer->y, seen);
    int reach = 0;
    while (view.walkRing(reach + 1)) {
        ++reach;
    }
    view.noteCreatures(viewer->world->creatures);
    view.orderSightings();
    view.markCornerStones(reach);
    forgetLastView(map, view.seenRows());
    return seen;
}

void markVisible(Dungeon& map, int x, int y, std::vector<Square>& seen) {
    Cell& cell = map.cellAtUnchecked(x, y);
    cell.visibility = Visibility::InView;
    if (cell.creature != nullptr || cell.isStairs) {
        seen.push_back(Square{x, y});
    }
}

bool canSee(const Dungeon& map, int x0, int y0, int x1, int y1) {
    if (map.cellAt(x0, y0) == nullptr || map.cellAt(x1, y1) == nullptr) {
        return false;
    }
    const int sx = sign(x1 - x0);
    const int sy = sign(y1 - y0);
    // The target itself is never in view yet, so in practice one of its
    // nearer neighbours carries the line; that is how walls get seen.
    return clearSightLine(map, x0, y0, x1, y1) || clearSightLine(map, x0, y0, x1 - sx, y1) ||
           clearSightLine(map, x0, y0, x1, y1 - sy) ||
           clearSightLine(map, x0, y0, x1 - sx, y1 - sy);
}

bool clearSightLine(const Dungeon& map, int a, int b, int c, int d) {
    return walkSightLine(c - a, d - b,
                         [&](int x, int y) { return isClearAndInView(map, a + x, b + y); });
}

bool traceLine(const Dungeon& map, int x0, int y0, int x1, int y1, PointTest test) {
    return walkLine(x0, y0, x1, y1, [&](int x, int y) { return test(map, x, y); });
}

bool isClearAndInView(const Dungeon& map, int x, int y) {
    const Cell* cell = map.cellAt(x, y);
    return cell != nullptr && !cell->solid && cell->visibility == Visibility::InView;
}
