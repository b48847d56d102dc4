#pragma once
// The languages of the text tables and the fonts a table row may ask for. A language's member
// name ("ENG", "KOR") is the suffix of every per-language table resource and the value kept
// under "SelectLanguage" in the preference store.
// Use: EnumText::Name(endLanguageType::KOR) == "KOR"

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/values/EnumText.h"

namespace game {

enum class endLanguageType : std::int32_t { NONE = -1, ENG = 0, KOR = 1, MAX_COUNT = 2, DEFAULT = 0 };

enum class endFontType : std::int32_t { NONE = -1, Font_GodoM = 0, Arial = 1, MAX_COUNT = 2 };

template <>
struct EnumMembers<endLanguageType> {
    static constexpr std::pair<endLanguageType, std::string_view> kList[] = {
        {endLanguageType::ENG, "ENG"},
        {endLanguageType::KOR, "KOR"},
    };
};

template <>
struct EnumMembers<endFontType> {
    static constexpr std::pair<endFontType, std::string_view> kList[] = {
        {endFontType::Font_GodoM, "Font_GodoM"},
        {endFontType::Arial, "Arial"},
    };
};

}  // namespace game
