/*
 * Turns a click on a colour into a confirmed purchase, and hands a made colour to the draw screen
 * when OnStartGacha is called with it. The two halves share no state: OnStartGacha is static and
 * does not read choice_. The colour travels through MenuGemGacha's static values, which are
 * written before the reveal starts because the reveal checks them at once.
 */
#include "screens/cards/gem/MenuGemChoice.h"

#include "core/define/DEFINE_GAME.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "menus/confirm/MenuConfirm.h"
#include "scenes/base/Scene.h"
#include "screens/cards/gem/MenuGemGacha.h"
#include "screens/cards/gem/MenuGemResult.h"

namespace game {

MenuGemChoice* MenuGemChoice::Show(Menu* cmOpener) {
    return OpenMenu<MenuGemChoice>(cmOpener, Scene::GetMenuCameraLayer());
}

void MenuGemChoice::OnStartGacha(int itBallType) {
    // A draw screen that is absent or inactive gets no reveal, but both popups are closed all the
    // same.
    auto* gacha = dynamic_cast<MenuGemGacha*>(RegisteredMenu(MenuGemGacha::kClassName));
    if (gacha && gacha->GetActive()) {
        MenuGemGacha::IsChoiceBallResult() = true;
        MenuGemGacha::TypeRewardProduct() = itBallType;
        gacha->OnStartAnimation();
    }
    CloseMenu(MenuGemResult::kClassName);
    CloseMenu(kClassName);
}

engine::Routine MenuGemChoice::OnClickFunc(engine::GameObject* goCaller) {
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    if (message && message->tag == "GEM") {
        const std::optional<endPlayerBallType> ball = ParseMember<endPlayerBallType>(message->tag2);
        // Both bounds parse as members of the enum but name no colour, so they are refused here.
        if (ball && *ball != endPlayerBallType::PLAYER_BALL_TYPE_NONE &&
            *ball != endPlayerBallType::MAX_PLAYER_BALL_TYPE) {
            choice_ = static_cast<int>(*ball);
            const Mine* mine = Mine::Instance();
            // The answer may come after this call has ended, so the lambda holds its own copy of
            // the colour and does not reach back into the popup.
            const int colour = choice_;
            MenuConfirm::Show(
                this, endConfirmType::GACHA_START_SELECT, false,
                [colour](bool yes, ConfirmTypes::endButtonType) {
                    if (yes)
                        Shop::PurchaseProduct(
                            end_COMMAND_CTOS_ITEM_PURCHASE::ACTION_CTOS_ITEM_PURCHASE_NORMAL,
                            Shop::PRODUCT_ID_BALL_PICK, colour, "", nullptr, nullptr);
                    return ConfirmTypes::endConfirmReturnType::CLOSE;
                },
                FormatArgs{mine ? mine->GetBallName(*ball) : std::string()});
        }
    }
    co_await Menu::OnClickFunc(goCaller);
}

}  // namespace game
