#pragma once
// ConfirmTypes is the answer side of the confirm dialog, shared by the dialog and by everyone who
// hands it an answer callback: which of the five buttons answered and what the dialog does next.
// The dialog class takes these as its own nested names (derive from ConfirmTypes or alias them).
// Use: ConfirmTypes::ConfirmAnswerCallback cb = [](bool yes, auto) { return
// ConfirmTypes::endConfirmReturnType::CLOSE; };

#include <cstdint>
#include <functional>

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

}  // namespace game
