#pragma once
// CardInfoRules holds what the card detail decides from a card alone: the value its bonus
// ability text names (a power of two of the ability's parameters, a choice of two, or a count),
// and which of its buttons it shows for the card's level, grade and equip state. Plain functions.
// Use: std::string v = CardInfoRules::AbilityValue(card, [](auto key) { return LanguageText(key); });
//      CardInfoRules::srdButtons b = CardInfoRules::Buttons(card, equipped, false);

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/values/EnumMembers.h"
#include "data/card/cldCardElement.h"

namespace game {

// clang-format off
#define GAME_CARD_INFO_BUTTON_LIST(X)                                                           \
    X(NONE, -1)                                                                                 \
    X(EQUIP, 0)                                                                                 \
    X(EQUIP_OTHER_CARD, 1) X(RELEASE, 2) X(UPGRADE, 3) X(EVOLVE, 4) X(EVOLVE_MAX, 5) X(SELL, 6) \
        X(PICK_BONUS_SKILL, 7) X(RE_PICK_BONUS_SKILL, 8) X(MAX_COUNT, 9)
// clang-format on
GAME_DECLARE_ENUM(endCardInfoButton, GAME_CARD_INFO_BUTTON_LIST)

namespace CardInfoRules {

inline constexpr int BUTTON_COUNT = static_cast<int>(endCardInfoButton::MAX_COUNT);
// The largest shift a power of two of an int takes.
inline constexpr int MAX_EXPONENT = 30;

// 2 to the power of the exponent, the exponent kept between 0 and MAX_EXPONENT, so that a
// parameter out of its range shows 1 or the largest power rather than a wrapped number.
[[nodiscard]] int PowerOfTwo(int itExponent);

// The value text V of the card's bonus ability ("" for an ability without one). `language` turns
// a text key into the present language's format ("Text_Word_A_Or_B").
[[nodiscard]] std::string AbilityValue(const cldCardElement& clCard,
                                       const std::function<std::string(std::string_view)>& language);
// "Text_Card_Ability_<member>".
[[nodiscard]] std::string AbilityKey(const cldCardElement& clCard);

struct srdButtons {
    std::array<bool, BUTTON_COUNT> Shown{};
    [[nodiscard]] bool Has(endCardInfoButton enButton) const {
        const int i = static_cast<int>(enButton);
        return i >= 0 && i < BUTTON_COUNT && Shown[static_cast<std::size_t>(i)];
    }
};

// The buttons of the detail with buttons: equip or release, upgrade below the highest level,
// evolve at it (the disabled EVOLVE_MAX at the highest grade), and sell where a sale can go
// through: a card in no equip slot below the grade that is kept (`blSellable`).
[[nodiscard]] srdButtons Buttons(const cldCardElement& clCard, bool blEquipped, bool blSellable);

}  // namespace CardInfoRules
}  // namespace game
