/*
 * Builds tuples through the Create factories of the empty Tuple<>, whose argument count and types
 * pick one of the three specialisations below. Each specialisation keeps its items private, hands
 * them out by const reference and folds their hashes from first to last through the detail
 * helpers. The std::hash specialisation at the end forwards to GetHashCode, so a change to
 * ItemHash or Combine reaches the unordered containers keyed by a tuple. Equal tuples must hash
 * equally, so an item type's == has to agree with the hash chosen for it here.
 */
#pragma once
// Tuple gives small immutable tuples of two, three and four items with value equality and a
// fixed hash (17, then hash * 23 + item hash per item, wrapping), so that several values can
// key a dictionary; std::hash is specialised, so std::unordered_map<Tuple<int, int>, V> works.
// Ints and enumeration values hash to their integer value and compare by value; tuples of
// different item types are never equal. Tuples are values: nothing allocates.
// Use: auto key = TupleModule::Tuple<>::Create(x, y); map[key] = 3; key.Item1();

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace game::TupleModule {
namespace detail {

// Picks the hash at compile time, first match wins: enumeration, integer, a type with its own
// GetHashCode (nested tuples take this path), then std::hash. An item type that fits none of these
// fails to compile once the hash is used.
template <typename T>
[[nodiscard]] constexpr int ItemHash(const T& item) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(static_cast<std::underlying_type_t<T>>(item));
    } else if constexpr (std::is_integral_v<T>) {
        // A wider integer is narrowed to int, so 64-bit values that differ only in their upper
        // half share a hash; equality still tells them apart.
        return static_cast<int>(item);
    } else if constexpr (requires {
                             { item.GetHashCode() } -> std::convertible_to<int>;
                         }) {
        return item.GetHashCode();
    } else {
        return static_cast<int>(std::hash<T>{}(item));
    }
}

// The arithmetic is done unsigned because signed overflow is undefined in C++, while unsigned
// wraps. Order matters: items 1, 2 give 17 * 23 + 1 = 392, then 392 * 23 + 2 = 9018, whereas items
// 2, 1 give 393, then 9040.
[[nodiscard]] constexpr int Combine(int hash, int item) {
    return static_cast<int>(static_cast<std::uint32_t>(hash) * 23u + static_cast<std::uint32_t>(item));
}

template <typename T>
[[nodiscard]] std::string ItemText(const T& item) {
    if constexpr (std::is_enum_v<T>) {
        // The enumeration's member-name table, when its owner gives one (found by ADL).
        if constexpr (requires { MemberName(item); }) {
            // An empty name means the table does not know the value, and the text falls through to
            // the number.
            const auto name = MemberName(item);
            if (!std::string_view(name).empty()) return std::string(name);
        }
        return std::to_string(static_cast<std::underlying_type_t<T>>(item));
    } else if constexpr (std::is_same_v<T, bool>) {
        // Tested before the arithmetic branch, since bool is arithmetic too and std::to_string
        // would print 1 or 0.
        return item ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(item);
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
        return std::string(item);
    } else {
        return item.ToString();
    }
}

}  // namespace detail

template <typename... T>
class Tuple;

// The non-generic holder: the factories.
template <>
class Tuple<> {
  public:
    // Items are taken by value and then moved in, so the item types are the decayed argument
    // types. A string literal therefore becomes a const char* item, compared and hashed by
    // address; pass a std::string where the text itself should be the key.
    template <typename T1, typename T2>
    [[nodiscard]] static Tuple<T1, T2> Create(T1 item1, T2 second) {
        return {std::move(item1), std::move(second)};
    }
    template <typename T1, typename T2, typename T3>
    [[nodiscard]] static Tuple<T1, T2, T3> Create(T1 item1, T2 second, T3 third) {
        return {std::move(item1), std::move(second), std::move(third)};
    }
    template <typename T1, typename T2, typename T3, typename T4>
    [[nodiscard]] static Tuple<T1, T2, T3, T4> Create(T1 item1, T2 second, T3 third, T4 fourth) {
        return {std::move(item1), std::move(second), std::move(third), std::move(fourth)};
    }
};

template <typename T1, typename T2>
class Tuple<T1, T2> {
  public:
    Tuple(T1 first, T2 second) : item1(std::move(first)), item2(std::move(second)) {}

    [[nodiscard]] const T1& Item1() const { return item1; }
    [[nodiscard]] const T2& Item2() const { return item2; }

    [[nodiscard]] int GetHashCode() const {
        return detail::Combine(detail::Combine(17, detail::ItemHash(item1)), detail::ItemHash(item2));
    }
    // True only for a tuple of exactly these item types with equal items.
    template <typename Other>
    [[nodiscard]] bool Equals(const Other& o) const {
        // The choice must be made at compile time: operator== accepts only this very tuple type,
        // so a plain if would not compile for another one.
        if constexpr (std::is_same_v<Other, Tuple>)
            return *this == o;
        else
            return false;
    }
    [[nodiscard]] std::string ToString() const {
        return "Tuple(" + detail::ItemText(item1) + ", " + detail::ItemText(item2) + ")";
    }
    template <typename F>
    void Unpack(F&& unpackerDelegate) const {
        // The callable receives const references into this tuple, which must not be kept beyond
        // the tuple's life; its return value is dropped.
        std::forward<F>(unpackerDelegate)(item1, item2);
    }

    friend bool operator==(const Tuple& a, const Tuple& b) {
        return a.item1 == b.item1 && a.item2 == b.item2;
    }

  private:
    T1 item1;
    T2 item2;
};

template <typename T1, typename T2, typename T3>
class Tuple<T1, T2, T3> {
  public:
    Tuple(T1 first, T2 second, T3 third)
        : item1(std::move(first)), item2(std::move(second)), item3(std::move(third)) {}

    [[nodiscard]] const T1& Item1() const { return item1; }
    [[nodiscard]] const T2& Item2() const { return item2; }
    [[nodiscard]] const T3& Item3() const { return item3; }

    [[nodiscard]] int GetHashCode() const {
        // Same fold as in the pair, one step per item. Items 1, 2, 3 give 392, 9018, then 9018 *
        // 23 + 3 = 207417.
        int hash = detail::Combine(17, detail::ItemHash(item1));
        hash = detail::Combine(hash, detail::ItemHash(item2));
        return detail::Combine(hash, detail::ItemHash(item3));
    }
    template <typename Other>
    [[nodiscard]] bool Equals(const Other& o) const {
        if constexpr (std::is_same_v<Other, Tuple>)
            return *this == o;
        else
            return false;
    }
    template <typename F>
    void Unpack(F&& unpackerDelegate) const {
        std::forward<F>(unpackerDelegate)(item1, item2, item3);
    }

    friend bool operator==(const Tuple& a, const Tuple& b) {
        return a.item1 == b.item1 && a.item2 == b.item2 && a.item3 == b.item3;
    }

  private:
    T1 item1;
    T2 item2;
    T3 item3;
};

template <typename T1, typename T2, typename T3, typename T4>
class Tuple<T1, T2, T3, T4> {
  public:
    Tuple(T1 first, T2 second, T3 third, T4 fourth)
        : item1(std::move(first)),
          item2(std::move(second)),
          item3(std::move(third)),
          item4(std::move(fourth)) {}

    [[nodiscard]] const T1& Item1() const { return item1; }
    [[nodiscard]] const T2& Item2() const { return item2; }
    [[nodiscard]] const T3& Item3() const { return item3; }
    [[nodiscard]] const T4& Item4() const { return item4; }

    [[nodiscard]] int GetHashCode() const {
        int hash = detail::Combine(17, detail::ItemHash(item1));
        hash = detail::Combine(hash, detail::ItemHash(item2));
        hash = detail::Combine(hash, detail::ItemHash(item3));
        return detail::Combine(hash, detail::ItemHash(item4));
    }
    template <typename Other>
    [[nodiscard]] bool Equals(const Other& o) const {
        if constexpr (std::is_same_v<Other, Tuple>)
            return *this == o;
        else
            return false;
    }
    template <typename F>
    void Unpack(F&& unpackerDelegate) const {
        std::forward<F>(unpackerDelegate)(item1, item2, item3, item4);
    }

    friend bool operator==(const Tuple& a, const Tuple& b) {
        return a.item1 == b.item1 && a.item2 == b.item2 && a.item3 == b.item3 && a.item4 == b.item4;
    }

  private:
    T1 item1;
    T2 item2;
    T3 item3;
    T4 item4;
};

}  // namespace game::TupleModule

// The size constraint limits this to the specialisations that have GetHashCode; the factory holder
// Tuple<> has none.
template <typename... T>
requires(sizeof...(T) >= 2) struct std::hash<game::TupleModule::Tuple<T...>> {
    std::size_t operator()(const game::TupleModule::Tuple<T...>& tuple) const noexcept {
        // Going through 32 unsigned bits avoids sign extension: a hash of -1 becomes 4294967295 on
        // a 64-bit size_t, not a value with all upper bits set.
        return static_cast<std::size_t>(static_cast<std::uint32_t>(tuple.GetHashCode()));
    }
};
