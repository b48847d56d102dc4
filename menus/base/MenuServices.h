#pragma once
// MenuServices are the calls the menu and scene framework makes into the screens built on it: the
// confirm dialog, the loading overlay and the tutorial overlay. Those screens fill them in at
// start-up; an empty entry does nothing (a dialog that cannot be shown answers none), so the
// framework runs and tests alone. Class-wide; tests call Reset between cases.
// Use: MenuServices::Main().CloseLoading = [] { MenuLoading::Close(); };

#include <functional>

#include "core/app/Hook.h"
#include "core/text/ConfirmEnums.h"
#include "core/text/ConfirmTypes.h"
#include "core/text/TextFormat.h"

namespace engine {
class GameObject;
}

namespace game {

class Menu;

struct MenuServices : HookTable {
    MenuServices() : HookTable("MenuServices") {}

    // Shows a dialog of the confirm table over the opener; returns the dialog, or none.
    HOOK(ShowConfirm, Menu*(Menu* cmOpener, endConfirmType enType, bool blSaveStack,
                            ConfirmTypes::ConfirmAnswerCallback cbAnswer, const FormatArgs& vaArgs));
    // Opens the loading overlay in its scene-wait mode, with no opener.
    HOOK(ShowSceneLoading, void());
    // Closes the loading overlay.
    HOOK(CloseLoading, void());
    // While the tutorial overlay shows: moves the tutorial on when its shown step accepts a click
    // on `caller`, a button of `menu`.
    HOOK(AdvanceTutorialOnClick, void(Menu& menu, engine::GameObject* caller));
    // Whether the tutorial overlay lets board swipes through (true when unset).
    HOOK(IsTutorialInputAllowed, bool());
    // Whether a click on `object` may act: true unless the tutorial overlay shows a step that
    // does not take it (true when unset).
    HOOK(IsTutorialClickAllowed, bool(const engine::GameObject* object));

    static MenuServices& Main();
    static void Reset();
};

}  // namespace game
