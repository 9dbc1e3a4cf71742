/*
 * Builds the shared sight-line table once. First it walks every line from the viewer to each
 * offset and stores it nearest-first. Then, for each line, it finds the farthest square whose own
 * line is a prefix of this one, and keeps only the squares after it. The first NEAR_STEPS of those
 * squares go into the entry itself, and the rest are appended to one shared list that the entry
 * indexes by offset.
 */
#include "state/sight_lines.h"

#include <algorithm>

namespace {

constexpr int SPAN_X = 2 * SIGHT_REACH_X + 1;
constexpr int SPAN_Y = SIGHT_SPAN_Y;

[[nodiscard]] bool sameSquare(SquareOffset a, SquareOffset b) {
    return a.dx == b.dx && a.dy == b.dy;
}

// Every line in reach walked once, the viewer first, one after another.
class WalkedLines {
public:
    // Lines are stored back to back in points_, and firsts_ records where each begins, in the same
    // dx-major, dy-minor order as the table index; each line holds max(|dx|, |dy|) + 1 squares,
    // the viewer included.
    WalkedLines() {
        for (int dx = -SIGHT_REACH_X; dx <= SIGHT_REACH_X; ++dx) {
            for (int dy = -SIGHT_REACH_Y; dy <= SIGHT_REACH_Y; ++dy) {
                const size_t first = points_.size();
                firsts_.push_back(first);
                walkSightLine(dx, dy, [&](int x, int y) {
                    points_.push_back(
                        SquareOffset{static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)});
                    return true;
                });
                // Walked from the far end: turn it round.
                if (points_[first].dx != 0 || points_[first].dy != 0) {
                    std::reverse(points_.begin() + static_cast<std::ptrdiff_t>(first),
                                 points_.end());
                }
            }
        }
    }

    // For end (3, -1), the span has max(3, 1) + 1 = 4 squares, starting at the viewer and ending
    // at (3, -1).
    [[nodiscard]] std::span<const SquareOffset> to(SquareOffset end) const {
        const size_t at =
            static_cast<size_t>((end.dx + SIGHT_REACH_X) * SPAN_Y + end.dy + SIGHT_REACH_Y);
        const size_t length = static_cast<size_t>(std::max(std::abs(end.dx), std::abs(end.dy))) + 1;
        return std::span(points_).subspan(firsts_[at], length);
    }

private:
    std::vector<SquareOffset> points_;
    std::vector<size_t> firsts_;
};

} // namespace

const SightLineTable& SightLineTable::instance() {
    static const SightLineTable table;
    return table;
}

SightLineTable::SightLineTable() : lines_(static_cast<size_t>(SPAN_X * SPAN_Y)) {
    const WalkedLines walked;
    for (int dx = -SIGHT_REACH_X; dx <= SIGHT_REACH_X; ++dx) {
        for (int dy = -SIGHT_REACH_Y; dy <= SIGHT_REACH_Y; ++dy) {
            if (dx == 0 && dy == 0) {
                continue;
            }
            const std::span<const SquareOffset> line =
                walked.to(SquareOffset{static_cast<std::int8_t>(dx), static_cast<std::int8_t>(dy)});
            // The viewer's own line starts every line. Lines part near their
            // far ends, so a start that does not fit is mostly found out at
            // once when compared from there.
            size_t start = 0;
            // k runs from the square just before the far end down to 1, so the first match is the
            // farthest square; for a neighbouring square the line has two squares, k starts at 0,
            // the loop is skipped and start stays 0, the viewer.
            for (size_t k = line.size() - 2; k > 0; --k) {
                const std::span<const SquareOffset> shorter = walked.to(line[k]);
                if (std::equal(shorter.rbegin(), shorter.rend(),
                               line.rbegin() + static_cast<std::ptrdiff_t>(line.size() - 1 - k),
                               sameSquare)) {
                    start = k;
                    break;
                }
            }
            SightLine& entry = lines_[static_cast<size_t>(index(dx, dy))];
            entry.start = line[start];
            // Leaves out start and the far end: a 6-square line with start 2 keeps squares 3 and
            // 4, so count is 2.
            const std::span<const SquareOffset> between =
                line.subspan(start + 1, line.size() - 2 - start);
            entry.count = static_cast<std::uint8_t>(between.size());
            // Filling with start first makes every unused near slot repeat start.
            entry.near.fill(entry.start);
            const size_t near = std::min(between.size(), static_cast<size_t>(NEAR_STEPS));
            std::copy_n(between.begin(), near, entry.near.begin());
            // Offset into farther_, where the remaining squares are appended in table order.
            entry.farther = static_cast<std::uint16_t>(farther_.size());
            farther_.insert(farther_.end(), between.begin() + static_cast<std::ptrdiff_t>(near),
                            between.end());
        }
    }
}
