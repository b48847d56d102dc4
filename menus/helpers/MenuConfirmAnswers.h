#pragma once
// MenuConfirmAnswers are the answers that many screens give the dialogs for missing hearts,
// diamonds and coins: to the shop on the right tab, or, for hearts, a rewarded advertisement
// whose reward claims one heart from the server. Each takes the menu that opened the dialog;
// Menu's members of the same names pass themselves. Stateless; the advertisement's answer may
// come after the menu is gone and needs none.
// Use: OpenConfirmWindow(endConfirmType::DIALOG_SHOP_NO_HEART_AND_GO_SHOPPING, false,
//          [this](bool a, auto b) { return OnConfirmCallbackNoCloud(a, b); });

#include <optional>
#include <string>

#include "core/ads/AdsTypes.h"
#include "core/text/ConfirmTypes.h"

namespace game {

class Menu;

class MenuConfirmAnswers {
  public:
    using Button = ConfirmTypes::endButtonType;
    using Result = ConfirmTypes::endConfirmReturnType;

    // The tabs of the shop screens, by member name.
    static constexpr const char* TAB_CLOUD = "TAB_CLOUD";
    static constexpr const char* TAB_DIAMOND = "TAB_DIAMOND";
    static constexpr const char* TAB_COIN = "TAB_COIN";

    // No hearts in the lobby: the free heart's advertisement, or the shop (closing the stage start).
    static Result NoCloud(Menu* cmMenu, bool blAnswer, Button enButton);
    // No hearts after a game: the advertisement, or the shop in the room and in the lobby.
    static Result NoCloudInGame(Menu* cmMenu, bool blAnswer, Button enButton);
    // No diamonds: the in-game shop in the room, the shop in the lobby.
    static Result NoDiamond(Menu* cmMenu, bool blAnswer, Button enButton);
    // No coins: the shop, in any scene.
    static Result NoCoin(Menu* cmMenu, bool blAnswer, Button enButton);

    // The rewarded heart advertisement's result: the claim, or the dialog that it could not show.
    static void OnRewardedHeartAd(endAdsReturn enResult, const std::optional<engine::AdReward>& vaReward);

  private:
    static void ShowRewardedHeartAd();
    static Menu* OpenShop(Menu* cmMenu, const char* stTab);
};

}  // namespace game
