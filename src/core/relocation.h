#pragma once
// Where the objects of a copied game went. A copy of the world keeps the
// shape of the original, but every object in it has a new address; the
// tasks that point into the world are moved over with this map.

#include <cstddef>
#include <cstdint>
#include <vector>

class Relocation {
public:
    // The object of size bytes at from now lives at to; a pointer into it
    // keeps its offset.
    void add(const void* from, void* to, std::size_t size);

    // Points pointer at the copy of what it pointed at; null stays null.
    // Throws std::logic_error when it points into nothing that was copied:
    // the copy would otherwise lean on the original.
    template <class T> void move(T*& pointer) const {
        if (pointer != nullptr) {
            pointer = static_cast<T*>(moved(pointer));
        }
    }

private:
    struct Range {
        std::uintptr_t from;
        std::uintptr_t to;
        std::size_t size;
    };

    [[nodiscard]] void* moved(const void* pointer) const;

    mutable std::vector<Range> ranges_;
    mutable bool sorted_ = true;
};
