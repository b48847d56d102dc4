#pragma once
// MenuServices are the calls the menu and scene framework makes into the screens built on it: the
// confirm dialog, the loading overlay and the tutorial overlay. Those screens fill them in at
// start-up; an empty entry does nothing (a dialog that cannot be shown answers none), so the
// framework runs and tests alone. Class-wide; tests call Reset between cases.
// Use: MenuServices::Main().CloseLoading = [] { MenuLoading::Close(); };

#include <functional>

#include "core/text/ConfirmEnums.h"
#include "core/text/TextFormat.h"
#include "menus/base/ConfirmTypes.h"

namespace engine {
class GameObject;
}

namespace game {

class Menu;

struct MenuServices {
    // Shows a dialog of the confirm table over the opener; returns the dialog, or none.
    std::function<Menu*(Menu* cmOpener, endConfirmType enType, bool blSaveStack,
                        ConfirmTypes::ConfirmAnswerCallback cbAnswer, const FormatArgs& vaArgs)>
        ShowConfirm;
    // Opens the loading overlay in its scene-wait mode, with no opener.
    std::function<void()> ShowSceneLoading;
    // Closes the loading overlay.
    std::function<void()> CloseLoading;
    // While the tutorial overlay shows: moves the tutorial on when its shown step accepts a click
    // on `caller`, a button of `menu`.
    std::function<void(Menu& menu, engine::GameObject* caller)> AdvanceTutorialOnClick;
    // Whether the tutorial overlay lets board swipes through (true when unset).
    std::function<bool()> IsTutorialInputAllowed;
    // Whether a click on `object` may act: true unless the tutorial overlay shows a step that
    // does not take it (true when unset).
    std::function<bool(const engine::GameObject* object)> IsTutorialClickAllowed;

    static MenuServices& Main();
    static void Reset();
};

}  // namespace game
