#pragma once
// MaskedComparisons gives a masked value type its comparisons, all made on the held value: with
// another holder, with a plain number of any arithmetic type (exact for mixed signedness), and
// the Equals that game code uses. It holds no data, so a holder's masked memory stays its only
// member. Derived is the holder itself and supplies Value(); T is the plain type it holds.
// Use: class EncryptInt : public MaskedComparisons<EncryptInt, int> { ... };

#include <compare>
#include <cstddef>
#include <type_traits>

#include "core/values/MaskedMemory.h"

namespace game {

template <class Derived, class T>
class MaskedComparisons {
  public:
    // True for an equal plain value or holder; nullptr counts as 0; any other type is simply
    // not equal.
    template <typename U>
    [[nodiscard]] bool Equals(const U& other) const {
        const T value = static_cast<const Derived&>(*this).Value();
        if constexpr (std::is_same_v<U, T>)
            return value == other;
        else if constexpr (std::is_same_v<U, Derived>)
            return value == other.Value();
        else if constexpr (std::is_same_v<U, std::nullptr_t>)
            return value == T{0};
        else
            return false;
    }

    friend bool operator==(const Derived& a, const Derived& b) { return a.Value() == b.Value(); }
    template <typename U>
    requires std::is_arithmetic_v<U>
    friend bool operator==(const Derived& a, U b) { return MaskedMemory::PlainEqual(a.Value(), b); }
    friend auto operator<=>(const Derived& a, const Derived& b) { return a.Value() <=> b.Value(); }
    template <typename U>
    requires std::is_arithmetic_v<U>
    friend auto operator<=>(const Derived& a, U b) { return MaskedMemory::PlainCompare(a.Value(), b); }

  protected:
    ~MaskedComparisons() = default;
};

}  // namespace game
