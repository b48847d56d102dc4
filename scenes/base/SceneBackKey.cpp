// Scene: the back key. Once a frame every enabled scene object closes, answers or keeps the
// highest menu by the per-menu rules, and asks whether to quit when nothing took the key.

#include "engine/app/Application.h"
#include "engine/ui/UIInputRouter.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuServices.h"
#include "scenes/base/Scene.h"

namespace game {

void Scene::LateUpdate() {
    if (Menu::IsProcEscapeKey()) UpdatePushEscapeKey();
}

// The key is tested first because CloseHighestMenuByEscapeKey acts on the menu as it answers; only
// false from it leads to the quit dialog.
void Scene::UpdatePushEscapeKey() {
    if (engine::UIInputRouter::Main().WasBackPressed() && !CloseHighestMenuByEscapeKey())
        OpenGameCloseConfrim();
}

bool Scene::CloseHighestMenuByEscapeKey() {
    Menu* highest = Menu::HighestMenu();
    if (!highest) return false;
    const std::string_view type = highest->ClassName();
    // Tested ahead of the general rule: while the world menu's state refuses closing, the key is
    // swallowed and no quit dialog appears.
    if (type == Menu::TypeMenuLobbyWorld && !highest->IsCloseByEscapeKeyState()) return true;
    // A menu type the key may not close yields false, so the quit question follows. The subtitle
    // menu is the exception: while its state refuses, it takes the key and stays open.
    if (!Menu::IsCloseByEscapekey(type))
        return type == Menu::TypeMenuSubtitle && !highest->IsCloseByEscapeKeyState();

    if (type == Menu::TypeMenuConfirm) {
        // The dialog answers a click with no button itself.
        highest->StartRoutine(highest->OnClickFunc(nullptr), "OnClickFunc");
        return true;
    }
    // These stay open, yet the key counts as used, so quitting is not offered over them.
    if (type == Menu::TypeMenuLoading || type == Menu::TypeMenuReadyGo || type == Menu::TypeMenuGameEnd)
        return true;
    if (type == Menu::TypeMenuGameReady) {
        highest->SetActive(false, true);
        return true;
    }
    if ((type == Menu::TypeMenuTutorial || type == Menu::TypeMenuGemGacha ||
         type == Menu::TypeMenuCardReward) &&
        !highest->IsCloseByEscapeKeyState())
        return true;
    // The result menu also depends on the menu that opened it: if that opener refuses closing,
    // both stay. Without an opener it closes.
    if (type == Menu::TypeMenuGemResult) {
        Menu* opener = highest->OpenEventCaller();
        if (opener && !opener->IsCloseByEscapeKeyState()) return true;
        highest->SetInactiveOpenedMenu(true);
    }
    highest->SetActive(false, true);
    return true;
}

void Scene::OpenGameCloseConfrim() {
    // With no dialog service connected the key press has no effect.
    if (const auto& show = MenuServices::Main().ShowConfirm)
        show(Menu::HighestMenu(), endConfirmType::DIALOG_GENERAL_QUIT, true, &Scene::ConfirmCallbackCloseGame,
             {});
}

ConfirmTypes::endConfirmReturnType Scene::ConfirmCallbackCloseGame(bool blAnswer,
                                                                   ConfirmTypes::endButtonType) {
    // Both answers close the dialog; only a yes also quits.
    if (blAnswer) engine::Application::Main().Quit();
    return ConfirmTypes::endConfirmReturnType::CLOSE;
}

ConfirmTypes::endConfirmReturnType Scene::OnReconnectResponce(bool, ConfirmTypes::endButtonType) {
    return ConfirmTypes::endConfirmReturnType::CLOSE;
}

}  // namespace game
