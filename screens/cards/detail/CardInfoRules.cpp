/*
 * Works out what the card detail shows from the card's values alone: the ability's number as text,
 * its text key and the set of buttons. It keeps no state, and the language lookup is passed in by
 * the caller.
 */
#include "screens/cards/detail/CardInfoRules.h"

#include <algorithm>

#include "core/define/DEFINE_GAME.h"
#include "core/platform/API.h"
#include "core/text/TextFormat.h"

namespace game::CardInfoRules {

int PowerOfTwo(int itExponent) {
    // A negative exponent counts as 0 and gives 1; shifting by a negative amount would be
    // undefined.
    return 1 << std::clamp(itExponent, 0, MAX_EXPONENT);
}

std::string AbilityValue(const cldCardElement& clCard,
                         const std::function<std::string(std::string_view)>& language) {
    switch (clCard.Ability) {
        case endCardAbility::DROP_ADD: {
            // The exponent is the stored value less 5, so X 8 and Y 7 give 8 and 4; a Y of 0 or
            // less means a single number.
            const std::string first = API::IntToStr(PowerOfTwo(clCard.Ability_X - 5), false);
            if (clCard.Ability_Y <= 0) return first;
            const std::string second = API::IntToStr(PowerOfTwo(clCard.Ability_Y - 5), false);
            return TextFormat::Format(language("Text_Word_A_Or_B"), {first, second});
        }
        case endCardAbility::STAR_ADD:
            return API::IntToStr(PowerOfTwo(clCard.Ability_X - 8), false);
        case endCardAbility::ITEM_STAFF:
            return clCard.Ability_X >= 2 ? "2+" : "1";
        default:
            return {};
    }
}

std::string AbilityKey(const cldCardElement& clCard) {
    return "Text_Card_Ability_" + std::string(MemberName(clCard.Ability));
}

srdButtons Buttons(const cldCardElement& clCard, bool blEquipped, bool blSellable) {
    using B = endCardInfoButton;
    srdButtons out;
    const auto show = [&out](B button) { out.Shown[static_cast<std::size_t>(button)] = true; };
    show(blEquipped ? B::RELEASE : B::EQUIP);
    const int maxLevel = DEFINE_GAME::MAX_PLAYER_CARD_LEVEL;
    const int maxGrade = DEFINE_GAME::MAX_PLAYER_CARD_GRADE;
    // Exactly one of the three is shown: upgrading until the level is full, then evolving until
    // the grade is.
    if (clCard.Level < maxLevel)
        show(B::UPGRADE);
    else
        show(clCard.Grade < maxGrade ? B::EVOLVE : B::EVOLVE_MAX);
    if (blSellable) show(B::SELL);
    return out;
}

}  // namespace game::CardInfoRules
