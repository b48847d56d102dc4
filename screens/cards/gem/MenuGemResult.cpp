/*
 * Presents a made gem with its description and price, and lets the player leave or go on to choose
 * a colour. Show opens the popup and then has Coordinate fill it for the given gem. OnStartGacha
 * works the other way: it starts the draw screen's reveal with a new colour and hides the popup,
 * which the reveal opens again at its stand. Hiding has two forms, a plain one and that of the
 * close click, which takes the opener along by way of IsInactiveOpenedMenu.
 */
#include "screens/cards/gem/MenuGemResult.h"

#include "core/define/DEFINE_GAME.h"
#include "core/media/Sound.h"
#include "data/shop/Shop.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "scenes/base/Scene.h"
#include "screens/cards/CardUi.h"
#include "screens/cards/gem/MenuGemChoice.h"
#include "screens/cards/gem/MenuGemGacha.h"

namespace game {

Menu::endProgressState& MenuGemResult::ProgressState() {
    static endProgressState state = endProgressState::IDLE;
    return state;
}

MenuGemResult* MenuGemResult::Show(Menu* cmOpener, int itBallType, bool blChosen) {
    auto* popup = OpenMenu<MenuGemResult>(cmOpener, Scene::GetMenuCameraLayer());
    if (popup) popup->Coordinate(itBallType, blChosen);
    return popup;
}

void MenuGemResult::OnStartGacha(int itBallType) {
    auto* gacha = InstanceMenu<MenuGemGacha>();
    if (gacha) {
        // Both statics are written before the reveal reads them; false here brings back the pair
        // of buttons instead of the big one.
        MenuGemGacha::IsChoiceBallResult() = false;
        MenuGemGacha::TypeRewardProduct() = itBallType;
        gacha->OnStartAnimation();
    }
    if (auto* popup = dynamic_cast<MenuGemResult*>(RegisteredMenu(kClassName))) popup->SetActive(false, true);
}

namespace {

// A price line (icon, then the amount) laid out as one row centred in its widget, whatever the
// amount's width: the icon, a gap and the printed amount, in whole units.
void AlignPrice(engine::GameObject* goWidget) {
    engine::UISprite* icon = CardUi::Sprite(goWidget, "_spIcon");
    engine::UILabel* value = CardUi::Label(goWidget, "_lbValue");
    if (!icon || !value) return;
    constexpr int kGap = 6;
    // The text is processed first so that PrintedSize measures the new amount.
    value->ProcessText();
    const int iconWidth = icon->Width();
    const int valueWidth = static_cast<int>(value->PrintedSize().x);
    // With an icon 40 wide and an amount 60 wide, left is -(40 + 6 + 60) / 2 = -53; the icon's
    // centre goes to -33 and the amount's to 23, so the row spans -53 to 53. This counts on both
    // having their pivot in the middle.
    const int left = -(iconWidth + kGap + valueWidth) / 2;
    const engine::Vec3 at = icon->Owner()->LocalPosition();
    icon->Owner()->SetLocalPosition({static_cast<float>(left + iconWidth / 2), at.y, at.z});
    const engine::Vec3 valueAt = value->Owner()->LocalPosition();
    value->Owner()->SetLocalPosition(
        {static_cast<float>(left + iconWidth + kGap + valueWidth / 2), valueAt.y, valueAt.z});
}

}  // namespace

void MenuGemResult::Coordinate(int itBallType, bool blChosen) {
    currentType_ = itBallType;
    engine::GameObject* root = Owner();
    const auto ball = static_cast<endPlayerBallType>(itBallType);
    CardUi::SetSprite(root, "_spPenelBackGround/02. ContentsBG/_obResult/_spBG/_spGem",
                      "Image_Magic_Gem_" + std::string(MemberName(ball)));
    const Shop* shop = Shop::Instance();
    const std::string price = TextFormat::Format(
        "{0}", {static_cast<int>(shop ? shop->GetProductPrice(Shop::PRODUCT_ID_BALL_PICK) : 0)});
    const std::string buttons = "_spPenelBackGround/02. ContentsBG/_obButton/";
    CardUi::SetText(root, buttons + "_bt_MAKE_WANT_GEM/_wgPrice/_lbValue", price);
    CardUi::SetText(root, buttons + "_bt_CONTINUE/_wgPrice/_wgPrice_Coin/_lbValue", price);
    CardUi::SetText(root, buttons + "_bt_CONTINUE_BIG/_wgPrice/_wgPrice_Coin/_lbValue", price);
    CardUi::Show(root, buttons + "_bt_RE_MAKE", false);
    CardUi::Show(root, buttons + "_bt_MAKE_WANT_GEM", !blChosen);
    CardUi::Show(root, buttons + "_bt_CONTINUE", !blChosen);
    CardUi::Show(root, buttons + "_bt_CONTINUE_BIG", blChosen);
    // Alignment measures the printed amounts, so it comes after the texts are set.
    AlignPrice(CardUi::Child(root, buttons + "_bt_MAKE_WANT_GEM/_wgPrice"));
    AlignPrice(CardUi::Child(root, buttons + "_bt_CONTINUE/_wgPrice/_wgPrice_Coin"));
    AlignPrice(CardUi::Child(root, buttons + "_bt_CONTINUE_BIG/_wgPrice/_wgPrice_Coin"));
    // The clamp keeps the table index within 0 to 6: a type of -1 reads entry 0, and 9 reads entry
    // 6.
    const auto index = static_cast<std::size_t>(std::clamp(itBallType, 0, 6));
    CardUi::SetTextKey(root, "_spPenelBackGround/02. ContentsBG/_obDesc/_lbDesc",
                       DEFINE_GAME::MAGIC_BALL_INFO[index].PickDesc);
}

void MenuGemResult::SetActive(bool blVisible, bool blRefreshFonts) {
    if (!blVisible && IsInactiveOpenedMenu) {
        // The flag is cleared first so that it serves one close only and a later plain hide leaves
        // the opener open. The opener is fetched before the base call, so it is known whatever
        // hiding changes.
        IsInactiveOpenedMenu = false;
        Menu* opener = OpenEventCaller();
        Menu::SetActive(false, blRefreshFonts);
        if (opener) opener->SetActive(false, true);
    } else {
        Menu::SetActive(blVisible, blRefreshFonts);
    }
    ProgressState() = endProgressState::IDLE;
}

engine::Routine MenuGemResult::OnClickFunc(engine::GameObject* goCaller) {
    if (ProgressState() != endProgressState::IDLE) co_return;
    auto* message = goCaller ? goCaller->GetComponent<engine::UIButtonMessage>() : nullptr;
    if (message && message->tag == "MAKE_WANT_GEM") MenuGemChoice::Show(this);
    co_await Menu::OnClickFunc(goCaller);
}

engine::Routine MenuGemResult::OnClickClose(engine::GameObject* /*goCaller*/) {
    if (ProgressState() != endProgressState::IDLE) co_return;
    // The flag must be set before SetActive reads it. When the opener is the draw screen, its
    // stand event has already happened, so its own SetActive lets the close through.
    IsInactiveOpenedMenu = true;
    SetActive(false, true);
    if (Sound* sound = Sound::Instance()) sound->PlayEffect("Effect/Click", 0.7f, Sound::PLAY_ONE_SOURCE);
}

}  // namespace game
