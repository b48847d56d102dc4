/*
 * Turns the player's answer to a dialog about missing hearts, diamonds or coins into the next
 * step, and returns CLOSE on every path. A refusal does nothing more; otherwise the pressed button
 * or the present scene decides, where it matters, between the advertisement and a shop. A shop is
 * opened first and then switched to its tab through MenuHooks. Both halves of the advertisement,
 * the start and the result, give RewardedAdFlow the same ClaimHeart, which claims through the
 * purchase hook.
 */
#include "menus/helpers/MenuConfirmAnswers.h"

#include "core/platform/Debug.h"
#include "data/item/ItemIndex.h"
#include "menus/base/Menu.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/helpers/MenuHooks.h"
#include "menus/helpers/RewardedAdFlow.h"
#include "menus/loading/MenuLoading.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

constexpr std::string_view kShop = "MenuShop";
constexpr std::string_view kShopInGame = "MenuShopInGame";
constexpr std::string_view kRoomScene = "SceneRoomPrivate";
constexpr std::string_view kLobbyScene = "SceneLobby";

bool PresentSceneIs(std::string_view className) {
    return Scene::GetPresentScene(className) != nullptr;
}

// Passes a null caller, as the claim holds no menu that might have closed meanwhile. With no
// purchase hook the reward cannot be claimed, so this logs an error and not a warning.
void ClaimHeart(const std::string& stProduct) {
    if (const auto& purchase = MenuHooks::Main().PurchaseProduct) {
        purchase(stProduct, 0, std::string(), nullptr);
    } else {
        Debug::LogError("[에러] 광고 보상을 청구할 수 없음: 구매가 연결되지 않음 (ProductID : " + stProduct +
                        ")");
    }
}

}  // namespace

// Returns null when the menu does not open. When only the tab hook is empty, the shop is still
// returned, open but not switched to stTab.
Menu* MenuConfirmAnswers::OpenShop(Menu* cmMenu, const char* stTab) {
    Menu* shop = Menu::OpenMenu(kShop, cmMenu, Scene::GetMenuCameraLayer());
    if (!shop) return nullptr;
    if (const auto& show = MenuHooks::Main().ShowShopTab) {
        show(*shop, stTab, endItemIndex::ITEM_INDEX_UNKNOWN, false);
    } else {
        Debug::LogWarning(std::string("[경고] 상점 탭을 열 수 없음: 상점 화면이 연결되지 않음 (Tab : ") +
                          stTab + ")");
    }
    return shop;
}

void MenuConfirmAnswers::ShowRewardedHeartAd() {
    RewardedAdFlow::Show(endAds::REWARDED_HEART, &ClaimHeart);
}

void MenuConfirmAnswers::OnRewardedHeartAd(endAdsReturn enResult,
                                           const std::optional<engine::AdReward>& vaReward) {
    RewardedAdFlow::Answer(enResult, vaReward, &ClaimHeart);
}

// Only the shop path closes the loading overlay and the stage start, and it does so after the shop
// has been opened with cmMenu as its opener. A refusal or the free heart leaves both as they are.
MenuConfirmAnswers::Result MenuConfirmAnswers::NoCloud(Menu* cmMenu, bool blAnswer, Button enButton) {
    if (!blAnswer) return Result::CLOSE;
    if (enButton == Button::FREE_HEART) {
        ShowRewardedHeartAd();
        return Result::CLOSE;
    }
    OpenShop(cmMenu, TAB_CLOUD);
    MenuLoading::Close();
    Menu::CloseMenu(Menu::TypeMenuGameReady);
    return Result::CLOSE;
}

// The advertisement is offered in any scene, the shop only in the room and the lobby; elsewhere a
// yes merely closes the dialog.
MenuConfirmAnswers::Result MenuConfirmAnswers::NoCloudInGame(Menu* cmMenu, bool blAnswer, Button enButton) {
    if (!blAnswer) return Result::CLOSE;
    if (enButton == Button::FREE_HEART) {
        ShowRewardedHeartAd();
    } else if (PresentSceneIs(kRoomScene) || PresentSceneIs(kLobbyScene)) {
        OpenShop(cmMenu, TAB_CLOUD);
    }
    return Result::CLOSE;
}

MenuConfirmAnswers::Result MenuConfirmAnswers::NoDiamond(Menu* cmMenu, bool blAnswer, Button /*enButton*/) {
    if (!blAnswer) return Result::CLOSE;
    if (PresentSceneIs(kRoomScene)) {
        Menu* shop = Menu::OpenMenu(kShopInGame, cmMenu, Scene::GetMenuCameraLayer());
        const auto& show = MenuHooks::Main().ShowShopInGameTab;
        // The in-game shop has a hook of its own, without the click flag. A shop that did not open
        // is passed over silently; only an open one with an empty hook is logged.
        if (shop && show) {
            show(*shop, TAB_DIAMOND, endItemIndex::ITEM_INDEX_UNKNOWN);
        } else if (shop) {
            Debug::LogWarning(
                "[경고] 게임 상점 탭을 열 수 없음: 상점 화면이 연결되지 않음 (Tab : TAB_DIAMOND)");
        }
    } else if (PresentSceneIs(kLobbyScene)) {
        OpenShop(cmMenu, TAB_DIAMOND);
    }
    return Result::CLOSE;
}

MenuConfirmAnswers::Result MenuConfirmAnswers::NoCoin(Menu* cmMenu, bool blAnswer, Button /*enButton*/) {
    if (blAnswer) OpenShop(cmMenu, TAB_COIN);
    return Result::CLOSE;
}

}  // namespace game
