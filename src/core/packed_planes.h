#pragma once
// Many records of a few small fields kept in little memory, for states kept
// by the thousand keys: each field of every record side by side (a plane),
// each of a value's bytes a plane of its own, the whole run-length coded.
// What changes little from one record to the next (a map's rock, a
// console's blank cells, the high bytes of a colour) packs to a few bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

// A byte repeated three times or more is one run of two bytes; other bytes
// go as they are, behind a count.
[[nodiscard]] std::vector<std::uint8_t> packRuns(std::span<const std::uint8_t> bytes);
// Throws std::invalid_argument when packed ends inside a run or a literal.
[[nodiscard]] std::vector<std::uint8_t> unpackRuns(std::span<const std::uint8_t> packed);

namespace packed_planes {

template <class T> [[nodiscard]] std::uint64_t bitsOf(T value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::make_unsigned_t<std::underlying_type_t<T>>>(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? 1U : 0U;
    } else {
        return static_cast<std::make_unsigned_t<T>>(value);
    }
}

template <class T> void setBits(T& field, std::uint64_t bits) {
    if constexpr (std::is_enum_v<T>) {
        field = static_cast<T>(bits);
    } else if constexpr (std::is_same_v<T, bool>) {
        field = bits != 0;
    } else {
        field = static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
    }
}

} // namespace packed_planes

// Packs count records a field at a time: plane(ref) with ref(i) the field
// of record i, then packed().
class PlaneWriter {
public:
    explicit PlaneWriter(std::size_t count) : count_(count) {}

    template <class Ref> void plane(Ref ref) {
        using T = std::remove_cvref_t<decltype(ref(std::size_t{0}))>;
        for (std::size_t byte = 0; byte < sizeof(T); ++byte) {
            for (std::size_t index = 0; index < count_; ++index) {
                bytes_.push_back(
                    static_cast<std::uint8_t>(packed_planes::bitsOf(ref(index)) >> (8 * byte)));
            }
        }
    }

    [[nodiscard]] std::vector<std::uint8_t> packed() const { return packRuns(bytes_); }

private:
    std::size_t count_;
    std::vector<std::uint8_t> bytes_;
};

// Unpacks what a PlaneWriter packed, with the same planes in the same order.
class PlaneReader {
public:
    PlaneReader(std::span<const std::uint8_t> packed, std::size_t count)
        : count_(count), bytes_(unpackRuns(packed)) {}

    // Throws std::invalid_argument past the end of what was packed.
    template <class Ref> void plane(Ref ref) {
        using T = std::remove_cvref_t<decltype(ref(std::size_t{0}))>;
        const std::size_t start = take(sizeof(T) * count_);
        for (std::size_t index = 0; index < count_; ++index) {
            std::uint64_t bits = 0;
            for (std::size_t byte = 0; byte < sizeof(T); ++byte) {
                bits |= std::uint64_t{bytes_[start + byte * count_ + index]} << (8 * byte);
            }
            packed_planes::setBits(ref(index), bits);
        }
    }

    // Every plane read: nothing was left over.
    [[nodiscard]] bool finished() const { return next_ == bytes_.size(); }

private:
    // Answers where the next size bytes begin.
    std::size_t take(std::size_t size);

    std::size_t count_;
    std::vector<std::uint8_t> bytes_;
    std::size_t next_ = 0;
};
