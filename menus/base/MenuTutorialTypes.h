#pragma once
// The vocabulary of a menu's tutorial triggers: the flags a caller passes with a check, what the
// check answers, and the last check a menu remembers so that a repeated check of the same stage
// and turn can be answered without going through the steps again. Plain values kept by Menu.
// Use: menu.CheckTutorial(endTutorialConditionType::NONE, 12, -1, MenuTutorialCheck::LEAF);

#include <cstdint>

#include "data/tutorial/TutorialTypes.h"

namespace game {

// Bits of a check: LEAF comes from the tutorial overlay itself.
namespace MenuTutorialCheck {
inline constexpr std::uint32_t NONE = 0;
inline constexpr std::uint32_t LEAF = 1;
inline constexpr std::uint32_t SKIP_IF_SAME_CONDITION = 2;
inline constexpr std::uint32_t UPDATE_LAST_CHECKED_CONDITION = 4;
}  // namespace MenuTutorialCheck

// NONE: no step handled (the overlay then hides); CHECKED: none handled but the overlay stays;
// OPENED: a step was handled.
enum class endTutorialReturnFlag : std::int32_t { NONE = 0, CHECKED = 1, OPENED = 2 };

struct srdLastCheckCondition {
    endTutorialConditionType Condition = static_cast<endTutorialConditionType>(0);
    int StageIndex = 0;
    int MoveProcIndex = 0;
    int Turn = 0;
    std::uint32_t Flag = MenuTutorialCheck::NONE;

    void Forget() {
        Condition = endTutorialConditionType::NONE;
        StageIndex = MoveProcIndex = Turn = -1;
        Flag = MenuTutorialCheck::NONE;
    }
};

}  // namespace game
