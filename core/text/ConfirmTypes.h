#pragma once
// ConfirmTypes is the answer side of the confirm dialog, shared by the dialog and by everyone who
// hands it an answer callback: which of the five buttons answered and what the dialog does next.
// The dialog class takes these as its own nested names (derive from ConfirmTypes or alias them).
// Use: ConfirmTypes::ConfirmAnswerCallback cb = [](bool yes, auto) { return
// ConfirmTypes::endConfirmReturnType::CLOSE; };

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "core/values/EnumMembers.h"

namespace game {

struct ConfirmTypes {
    enum class endButtonType : std::int32_t {
        NONE = -1,
        OK = 0,
        NO = 1,
        YES = 2,
        OK_WITH_PRICE = 3,
        FREE_HEART = 4,
        MAX_COUNT = 5,
    };

    // CLOSE hides the dialog, KEEP leaves it up, KEEP_CLICK_PREVENT hides it but keeps the screen
    // blocked.
    enum class endConfirmReturnType : std::int32_t { CLOSE = 0, KEEP = 1, KEEP_CLICK_PREVENT = 2 };

    using ConfirmAnswerCallback = std::function<endConfirmReturnType(bool blAnswer, endButtonType enButton)>;
};

// Button tags name the button that answered.
template <>
struct EnumMembers<ConfirmTypes::endButtonType> {
    using E = ConfirmTypes::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NONE, "NONE"},
        {E::OK, "OK"},
        {E::NO, "NO"},
        {E::YES, "YES"},
        {E::OK_WITH_PRICE, "OK_WITH_PRICE"},
        {E::FREE_HEART, "FREE_HEART"},
        {E::MAX_COUNT, "MAX_COUNT"},
    };
};

}  // namespace game
