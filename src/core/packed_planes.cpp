/*
 * Implements a byte run-length code and the bounds check behind PlaneReader. A control byte below
 * 128 is followed by control + 1 literal bytes (1 to 128). A control from 128 up is followed by
 * one byte repeated control - 125 times (3 to 130). packRuns takes a run wherever three or more
 * equal bytes start and otherwise gathers a literal; unpackRuns reverses it.
 */
#include "core/packed_planes.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A control byte below RUN_BASE is a literal's length less one; from it on,
// a run's length less MIN_RUN, then the byte repeated.
constexpr std::size_t MIN_RUN = 3;
constexpr std::uint8_t RUN_BASE = 128;
constexpr std::size_t MAX_RUN = 255 - RUN_BASE + MIN_RUN;
constexpr std::size_t MAX_LITERAL = RUN_BASE;

std::size_t runAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::size_t length = 1;
    // Capped at MAX_RUN (130), so 200 equal bytes are coded as a run of 130 and then one of 70.
    while (at + length < bytes.size() && length < MAX_RUN && bytes[at + length] == bytes[at]) {
        ++length;
    }
    return length;
}

} // namespace

std::vector<std::uint8_t> packRuns(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> packed;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t run = runAt(bytes, at);
        if (run >= MIN_RUN) {
            packed.push_back(static_cast<std::uint8_t>(RUN_BASE + (run - MIN_RUN)));
            packed.push_back(bytes[at]);
            at += run;
            continue;
        }
        std::size_t end = at + run;
        // Singles and pairs join the literal until a run of three starts or it reaches 128 bytes.
        // Adding a pair can overshoot by one, which the min below cuts off to begin the next step.
        // Example: 1 2 5 5 5 5 packs to 1, 1, 2, 129, 5.
        while (end < bytes.size() && end - at < MAX_LITERAL && runAt(bytes, end) < MIN_RUN) {
            end += runAt(bytes, end);
        }
        end = std::min(end, at + MAX_LITERAL);
        packed.push_back(static_cast<std::uint8_t>(end - at - 1));
        packed.insert(packed.end(), bytes.begin() + static_cast<long>(at),
                      bytes.begin() + static_cast<long>(end));
        at = end;
    }
    packed.shrink_to_fit();
    return packed;
}

std::vector<std::uint8_t> unpackRuns(std::span<const std::uint8_t> packed) {
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
    while (at < packed.size()) {
        const std::uint8_t control = packed[at++];
        if (control >= RUN_BASE) {
            if (at == packed.size()) {
                throw std::invalid_argument("packed bytes end inside a run");
            }
            bytes.insert(bytes.end(), control - RUN_BASE + MIN_RUN, packed[at++]);
            continue;
        }
        const std::size_t length = std::size_t{control} + 1;
        // Written as a subtraction so a large length cannot make at + length overflow.
        if (packed.size() - at < length) {
            throw std::invalid_argument("packed bytes end inside a literal");
        }
        bytes.insert(bytes.end(), packed.begin() + static_cast<long>(at),
                     packed.begin() + static_cast<long>(at + length));
        at += length;
    }
    return bytes;
}

std::size_t PlaneReader::take(std::size_t size) {
    // Compared the same way, since next_ never passes bytes_.size() and so the subtraction cannot
    // wrap.
    if (bytes_.size() - next_ < size) {
        throw std::invalid_argument("a plane past the end of the packed records");
    }
    const std::size_t start = next_;
    next_ += size;
    return start;
}
