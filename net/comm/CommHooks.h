#pragma once
// CommHooks are the transport's calls into the menu framework: the network error dialogs and
// closing the loading overlay when an exchange fails. The menu framework fills them at
// start-up; an empty hook does nothing (an empty ShowConfirm shows nothing, so a retry offer
// falls through to the plain failure). Owned by Comm (class-wide).
// Use: Comm::Hooks().CloseLoading = [] { MenuLoading::Close(); };

#include <functional>

#include "core/text/ConfirmEnums.h"

namespace game {

struct CommHooks {
    // The dialog's answer: true for yes.
    using ConfirmAnswer = std::function<void(bool blAnswer)>;

    // Shows the dialog type over the highest open menu without format arguments, with the
    // answer callback (none when empty) and, with blPriority, in priority mode. True only
    // when the dialog now shows this type with this callback; false when it was refused
    // (another priority dialog, the same type already up) or there is no dialog.
    std::function<bool(endConfirmType enType, ConfirmAnswer vaAnswer, bool blPriority)> ShowConfirm;
    // Closes the loading overlay.
    std::function<void()> CloseLoading;
};

}  // namespace game
