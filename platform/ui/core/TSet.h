#pragma once
// A small set of enumeration values (shift states, font styles, buttons, border icons ...).

#include <cstdint>
#include <initializer_list>

namespace korvu::ui {

/// Set of up to 64 values of the enumeration E, with the usual set operations.
template <typename E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E item : items)
            bits_ |= Bit(item);
    }

    /// True when the value is in the set.
    constexpr bool Contains(E item) const { return (bits_ & Bit(item)) != 0; }
    /// True when the set holds no value.
    constexpr bool Empty() const { return bits_ == 0; }
    /// Adds the value; returns the set for chaining.
    constexpr TSet& Include(E item) {
        bits_ |= Bit(item);
        return *this;
    }
    /// Removes the value; returns the set for chaining.
    constexpr TSet& Exclude(E item) {
        bits_ &= ~Bit(item);
        return *this;
    }

    friend constexpr bool operator==(TSet a, TSet b) { return a.bits_ == b.bits_; }
    friend constexpr TSet operator+(TSet a, TSet b) { return FromBits(a.bits_ | b.bits_); }
    friend constexpr TSet operator-(TSet a, TSet b) { return FromBits(a.bits_ & ~b.bits_); }
    friend constexpr TSet operator*(TSet a, TSet b) { return FromBits(a.bits_ & b.bits_); }

private:
    static constexpr std::uint64_t Bit(E item) {
        return std::uint64_t{1} << static_cast<unsigned>(item);
    }
    static constexpr TSet FromBits(std::uint64_t bits) {
        TSet s;
        s.bits_ = bits;
        return s;
    }
    std::uint64_t bits_ = 0;
};

} // namespace korvu::ui
