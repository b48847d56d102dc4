#pragma once
// EnumMembers gives an enumeration its table of member names, because stage data, text tables,
// goals, skins and logs name members by text ("BOARD_UNIT_TYPE_64", "DIALOG_GENERAL_QUIT"). The
// board declares its enumerations once as a list macro that yields enumerators and table; core
// enumerations specialise EnumMembers by hand. EnumText adds number parsing for text tables.
// Use: MemberName(endBoardUnitType::BOARD_UNIT_TYPE_2) == "BOARD_UNIT_TYPE_2";
//      ParseMember<endBoardUnitType>("BOARD_UNIT_TYPE_2") -> that member.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace game {

// Specialised per enumeration with `static constexpr std::pair<E, std::string_view> kList[]`.
template <typename E>
struct EnumMembers;

// The member name, or "" when the value is no member of E.
template <typename E>
[[nodiscard]] constexpr std::string_view MemberName(E value) {
    for (const auto& [member, name] : EnumMembers<E>::kList) {
        if (member == value) return name;
    }
    return {};
}

template <typename E>
[[nodiscard]] constexpr std::optional<E> ParseMember(std::string_view name) {
    for (const auto& [member, memberName] : EnumMembers<E>::kList) {
        if (memberName == name) return member;
    }
    return std::nullopt;
}

template <typename E>
[[nodiscard]] constexpr bool IsMemberValue(std::int64_t value) {
    for (const auto& entry : EnumMembers<E>::kList) {
        if (static_cast<std::int64_t>(entry.first) == value) return true;
    }
    return false;
}

template <typename E>
[[nodiscard]] constexpr int MemberCount() {
    return static_cast<int>(std::size(EnumMembers<E>::kList));
}

}  // namespace game

// Helpers for the list macros: one enumerator, one name-table entry.
#define GAME_ENUM_ENUMERATOR(name, value) name = value,
#define GAME_ENUM_NAME_ENTRY(name, value) std::pair{Type::name, std::string_view{#name}},

// Declares `enum class Enum : int32_t` from LIST and its member-name table.
#define GAME_DECLARE_ENUM(Enum, LIST)                                                              \
    enum class Enum : std::int32_t { LIST(GAME_ENUM_ENUMERATOR) };                                 \
    template <>                                                                                    \
    struct EnumMembers<Enum> {                                                                     \
        using Type = Enum;                                                                         \
        static constexpr std::pair<Enum, std::string_view> kList[] = {LIST(GAME_ENUM_NAME_ENTRY)}; \
    };
