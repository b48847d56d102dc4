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
#include <tuple>
#include <type_traits>
#include <utility>

namespace game::TupleModule {
namespace detail {

template <typename T>
[[nodiscard]] constexpr int ItemHash(const T& item) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(static_cast<std::underlying_type_t<T>>(item));
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<int>(item);
    } else if constexpr (requires {
                             { item.GetHashCode() } -> std::convertible_to<int>;
                         }) {
        return item.GetHashCode();
    } else {
        return static_cast<int>(std::hash<T>{}(item));
    }
}

[[nodiscard]] constexpr int Combine(int hash, int item) {
    return static_cast<int>(static_cast<std::uint32_t>(hash) * 23u + static_cast<std::uint32_t>(item));
}

template <typename T>
[[nodiscard]] std::string ItemText(const T& item) {
    if constexpr (std::is_enum_v<T>) {
        // The enumeration's member-name table, when its owner gives one (found by ADL).
        if constexpr (requires { MemberName(item); }) {
            const auto name = MemberName(item);
            if (!std::string_view(name).empty()) return std::string(name);
        }
        return std::to_string(static_cast<std::underlying_type_t<T>>(item));
    } else if constexpr (std::is_same_v<T, bool>) {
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

// Two, three or four items; Item3 and Item4 exist only where the tuple has them.
template <typename... T>
class Tuple {
    static_assert(sizeof...(T) >= 2 && sizeof...(T) <= 4, "a Tuple holds two to four items");

  public:
    Tuple(T... items) : items_(std::move(items)...) {}  // NOLINT(google-explicit-constructor)

    [[nodiscard]] const auto& Item1() const { return std::get<0>(items_); }
    [[nodiscard]] const auto& Item2() const { return std::get<1>(items_); }
    [[nodiscard]] const auto& Item3() const requires(sizeof...(T) >= 3) { return std::get<2>(items_); }
    [[nodiscard]] const auto& Item4() const requires(sizeof...(T) >= 4) { return std::get<3>(items_); }

    [[nodiscard]] int GetHashCode() const {
        int hash = 17;
        std::apply(
            [&hash](const T&... item) { ((hash = detail::Combine(hash, detail::ItemHash(item))), ...); },
            items_);
        return hash;
    }
    // True only for a tuple of exactly these item types with equal items.
    template <typename Other>
    [[nodiscard]] bool Equals(const Other& o) const {
        if constexpr (std::is_same_v<Other, Tuple>)
            return *this == o;
        else
            return false;
    }
    [[nodiscard]] std::string ToString() const requires(sizeof...(T) == 2) {
        return "Tuple(" + detail::ItemText(Item1()) + ", " + detail::ItemText(Item2()) + ")";
    }
    template <typename F>
    void Unpack(F&& unpackerDelegate) const {
        std::apply(std::forward<F>(unpackerDelegate), items_);
    }

    friend bool operator==(const Tuple& a, const Tuple& b) { return a.items_ == b.items_; }

  private:
    std::tuple<T...> items_;
};

// The non-generic holder: the factory.
template <>
class Tuple<> {
  public:
    template <typename... T>
    [[nodiscard]] static Tuple<T...> Create(T... items) {
        return Tuple<T...>(std::move(items)...);
    }
};

}  // namespace game::TupleModule

template <typename... T>
requires(sizeof...(T) >= 2) struct std::hash<game::TupleModule::Tuple<T...>> {
    std::size_t operator()(const game::TupleModule::Tuple<T...>& tuple) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(tuple.GetHashCode()));
    }
};
