#pragma once
// CommHooks are server communication's calls into the menu framework: the dialogs (the
// transport's network errors, and the dialogs the server's messages name), the dialog's shared
// answer parameter, and closing the loading overlay. The menu framework fills them at
// start-up; an empty hook does nothing (an empty ShowConfirm shows nothing, so a retry offer
// falls through to the plain failure). Owned by Comm (class-wide).
// Use: Comm::Hooks().CloseLoading = [] { MenuLoading::Close(); };

#include <any>
#include <functional>

#include "core/app/Hook.h"
#include "core/text/ConfirmEnums.h"
#include "core/text/ConfirmTypes.h"
#include "core/text/TextFormat.h"

namespace game {

class Menu;

struct CommHooks : HookTable {
    CommHooks() : HookTable("CommHooks") {}

    // The dialog's answer: true for yes.
    using ConfirmAnswer = std::function<void(bool blAnswer)>;

    // Shows the dialog type over the highest open menu without format arguments, with the
    // answer callback (none when empty) and, with blPriority, in priority mode. True only
    // when the dialog now shows this type with this callback; false when it was refused
    // (another priority dialog, the same type already up) or there is no dialog.
    HOOK(ShowConfirm, bool(endConfirmType enType, ConfirmAnswer vaAnswer, bool blPriority));
    // Shows the dialog type over `opener` (none: no opener) with the format arguments and the
    // answer callback (none when empty), without keeping a dialog that is up; true when it shows.
    HOOK(ShowConfirmOver, bool(Menu* opener, endConfirmType enType,
                               ConfirmTypes::ConfirmAnswerCallback cbAnswer, const FormatArgs& vaArgs));
    // The dialog's shared answer parameter, stored right after a dialog was shown.
    HOOK(SetConfirmCallBackParam, void(std::any vaParam));
    // The dialog's own reaction to a server message's dialog type.
    HOOK(OnReceiveConfirmMessage, void(endConfirmType enType));
    // Closes the loading overlay.
    HOOK(CloseLoading, void());
};

}  // namespace game
