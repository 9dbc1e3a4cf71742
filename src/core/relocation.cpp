/*
 * Maps addresses in an original world to their places in its copy. add records each copied
 * object's range, and the first lookup after an add sorts the ranges by original address. A binary
 * search then finds the range holding a pointer and keeps the pointer's offset within it.
 */
#include "core/relocation.h"

#include <algorithm>
#include <stdexcept>

void Relocation::add(const void* from, void* to, std::size_t size) {
    ranges_.push_back(
        {reinterpret_cast<std::uintptr_t>(from), reinterpret_cast<std::uintptr_t>(to), size});
    sorted_ = false;
}

void* Relocation::moved(const void* pointer) const {
    if (!sorted_) {
        std::sort(ranges_.begin(), ranges_.end(),
                  [](const Range& a, const Range& b) { return a.from < b.from; });
        sorted_ = true;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(pointer);
    // The last range that begins at or before the address.
    auto after = std::upper_bound(
        ranges_.begin(), ranges_.end(), address,
        [](std::uintptr_t value, const Range& range) { return value < range.from; });
    if (after != ranges_.begin()) {
        const Range& range = *std::prev(after);
        // An address exactly size bytes past from lies outside the range and throws.
        if (address - range.from < range.size) {
            return reinterpret_cast<void*>(range.to + (address - range.from));
        }
    }
    throw std::logic_error("a pointer into nothing that was copied");
}
