#pragma once
// EnumText reads and writes the member names of the enumerations that text tables and logs
// name by text ("DIALOG_GENERAL_QUIT", "Font_GodoM"). An enumeration takes part by
// specialising EnumMembers (core/EnumMembers.h). Names match case-sensitively; a
// decimal number is accepted too when it is the value of a member.
// Use: EnumText::Parse<endAlignmentType>("LEFT"); EnumText::Name(endAlignmentType::LEFT);

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/values/EnumMembers.h"

namespace game {

class EnumText {
  public:
    // The member name, or the number as text when the value is no member.
    template <typename E>
    [[nodiscard]] static std::string Name(E value) {
        for (const auto& [member, name] : EnumMembers<E>::kList)
            if (member == value) return std::string(name);
        return std::to_string(static_cast<std::int64_t>(value));
    }

    template <typename E>
    [[nodiscard]] static std::optional<E> Parse(std::string_view text) {
        for (const auto& [member, name] : EnumMembers<E>::kList)
            if (name == text) return member;
        std::int64_t number = 0;
        const char* end = text.data() + text.size();
        auto [stop, error] = std::from_chars(text.data(), end, number);
        if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
        for (const auto& entry : EnumMembers<E>::kList)
            if (static_cast<std::int64_t>(entry.first) == number) return entry.first;
        return std::nullopt;
    }

    template <typename E>
    [[nodiscard]] static constexpr std::size_t Count() {
        return std::size(EnumMembers<E>::kList);
    }
};

}  // namespace game
