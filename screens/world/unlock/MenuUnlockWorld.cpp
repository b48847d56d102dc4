/*
 * Runs the popup that opens a locked world for free, by stars, or by waiting, with an
 * advertisement or a purchase as the way round the last two. A server reply enters through Show,
 * which stores it with setUnlockInfo, lays out the parts with CoordinateMessage and then opens the
 * menu. A time world that is not ready counts down and asks the server again when the time is
 * over; the answer comes back through Show. Clicks send their requests through hooks, and the
 * popup does not mark a world as open by itself. While an open request is on its way,
 * Data_isSendOpenWorld keeps further replies and the countdown from interfering.
 */
#include "screens/world/unlock/MenuUnlockWorld.h"

#include <algorithm>
#include <string>

#include "core/media/Sound.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "core/values/EnumMembers.h"
#include "data/mine/Mine.h"
#include "data/shop/Shop.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UILabel.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/helpers/MenuHooks.h"
#include "menus/helpers/MenuSounds.h"
#include "scenes/base/Scene.h"
#include "screens/social/SocialUi.h"
#include "screens/world/WorldMapHooks.h"

namespace game {

// Ties the button tags to the enum, so that OnClickFunc can turn a clicked tag into a case. A new
// button needs an entry here as well as its case there; a tag that is not listed is ignored.
template <>
struct EnumMembers<MenuUnlockWorld::endButtonType> {
    using E = MenuUnlockWorld::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {{E::OPEN, "OPEN"},
                                                               {E::SEE_ADS, "SEE_ADS"},
                                                               {E::OPEN_WITH_PURCHASE, "OPEN_WITH_PURCHASE"},
                                                               {E::CLOSE, "CLOSE"}};
};

namespace {

using Condition = endWorldOpenCondition;

void ShowPart(const engine::Handle<engine::GameObject>& object, bool shown) {
    social::Show(object.Get(), shown);
}

}  // namespace

MenuUnlockWorld::MenuUnlockWorld() = default;

// Takes a reply and shows the popup for it. The reply is stored first because both the layout and
// the countdown that starts on enabling read the stored fields.
MenuUnlockWorld* MenuUnlockWorld::Show(Menu* cmOpener, const JsonNode& jsData) {
    auto* popup = Menu::InstanceMenu<MenuUnlockWorld>();
    if (popup == nullptr) {
        Debug::LogWarning("[경고] 월드 열기 창이 없음");
        return nullptr;
    }
    // The player has already asked to open the world, so a late reply must not change the layout
    // or the target. Hiding the popup lifts this.
    if (popup->IsSendOpenWorld()) return popup;
    popup->setUnlockInfo(jsData);
    popup->CoordinateMessage();
    // Read before OpenMenu, which makes the popup visible and would hide the difference.
    const bool wasShown = popup->GetVisible() && popup->Owner()->ActiveSelf();
    Menu::OpenMenu(kClassName, cmOpener, Scene::GetMenuCameraLayer());
    // Shown already: the enabling step does not run again, so a wait that is still on (after
    // the countdown's refresh) restarts here.
    if (wasShown) popup->StartCountdownIfNeeded();
    return popup;
}

// Finds the parts that CoordinateMessage later switches on and off, and fills in the purchase
// price, which does not depend on the world shown.
void MenuUnlockWorld::Awake() {
    Menu::Awake();
    engine::GameObject* background = Owner()->Find("02. Body/_spBackground");
    BodyTime = social::FindObject(background, "_spBodyTime");
    BodyStar = social::FindObject(background, "_spBodyStar");
    DescOpen = social::FindObject(BodyTime.Get(), "_lbDescOpen");
    FaceOpen = social::FindObject(BodyTime.Get(), "_spFaceOpen");
    MessageOpen = social::FindObject(BodyTime.Get(), "_spMessageOpen");
    DescNot = social::FindObject(BodyTime.Get(), "_lbDescNot");
    FaceNot = social::FindObject(BodyTime.Get(), "_spFaceNot");
    MessageNot = social::FindObject(BodyTime.Get(), "_spMessageNot");
    MessageTime = social::FindObject(MessageNot.Get(), "_lbTime");
    engine::GameObject* footer = Owner()->Find("03. Footer/_spFooter");
    OpenButton = social::FindObject(footer, "_btButton_open");
    AdsButton = social::FindObject(footer, "_btButton_ads");
    OpenCoinButton = social::FindObject(footer, "_btButton_buy");

    srdProductElement product;
    const Shop* shop = Shop::IsUsable() ? Shop::Instance() : nullptr;
    // Without a usable shop or a matching product the label shows 0.
    const int price = shop && shop->TryGetProductInfo(Shop::PRODUCT_ID_WORLD_OPEN, product)
                          ? static_cast<int>(product.PaymentPrice)
                          : 0;
    social::SetText(social::Find<engine::UILabel>(OpenCoinButton.Get(), "_spButtonImage/_lbCoinCount"),
                    TextFormat::Format("{0}", {price}));

    UsePreventPanelClickClose = true;
    PreventPanelClickCloseFunctionName = "OnClickClose";
    PreventPanelClickCloseFunctionTagString = "NO";
}

// --- the reply ---

void MenuUnlockWorld::setUnlockInfo(const JsonNode& jsData) {
    // From here on the countdown may start, since there is now a world to count for.
    laidOut_ = true;
    TargetWorldIndex = jsData.GetInt("WorldIndex");
    Mine::srdWorldElement world;
    const Mine* mine = Mine::Existing();
    // When there is no player data, world keeps the values it was created with, and the condition
    // is taken from those.
    if (mine) (void)mine->GetWorldElement(TargetWorldIndex, world);
    OpenCondition = world.OpenCondition;
    // The reply marks a finished wait with a special cooperator ID. It makes star worlds ready
    // too, whatever the star count.
    const bool cooperated = jsData.GetString("CooperatorID1") == COOPERATOR_READY;
    switch (OpenCondition) {
        case Condition::WORLD_OPEN_CONDITION_FREE:
            IsReadyToOpen = true;
            break;
        case Condition::WORLD_OPEN_TYPE_STAR_ADS:
        case Condition::WORLD_OPEN_TYPE_STAR_COIN:
            // Kept for the label, which shows it behind the player's own stars, as in "/ 30".
            HurdleStartCount = world.PassStar;
            IsReadyToOpen = Mine::GetStar() > world.PassStar || cooperated;
            break;
        case Condition::WORLD_OPEN_TYPE_TIME_ADS:
        case Condition::WORLD_OPEN_TYPE_TIME_COIN:
            IsReadyToOpen = cooperated;
            if (cooperated) {
                RemainSeconds = 0;
            } else {
                // The wait's start plus its length, minus the server's present time. Both times
                // come from the reply, so a wrong device clock does not change the result. If the
                // wait began 60000 ms ago, WAIT_MS less 60000 is left.
                const std::int64_t left =
                    jsData.GetInt64("CooperationTime") - jsData.GetInt64("ServerCurrentTime") + WAIT_MS;
                // Milliseconds become whole seconds with the rest cut off: 90500 gives 90. An
                // overdue wait gives a negative number, which StartCountdownIfNeeded and TimeText
                // raise to 0.
                RemainSeconds = static_cast<int>(left / 1000);
            }
            break;
    }
}

// Lays out the popup from the stored fields in two passes: the first picks the time or star body
// and the open button, the second the button that offers a way round the condition. It sets both
// bodies and all three buttons each time, because the same popup is reused for different worlds.
void MenuUnlockWorld::CoordinateMessage() {
    const bool ready = IsReadyToOpen;
    switch (OpenCondition) {
        // A free world shares the time body. It is always ready, so only the open half of that
        // body appears and no countdown text is set.
        case Condition::WORLD_OPEN_CONDITION_FREE:
        case Condition::WORLD_OPEN_TYPE_TIME_ADS:
        case Condition::WORLD_OPEN_TYPE_TIME_COIN:
            ShowPart(BodyTime, true);
            ShowPart(BodyStar, false);
            // The two lists are opposites: the parts that invite to open show when ready, the
            // waiting parts with their clock when not.
            for (const auto* part : {&DescOpen, &FaceOpen, &MessageOpen, &OpenButton}) ShowPart(*part, ready);
            for (const auto* part : {&DescNot, &FaceNot, &MessageNot, &MessageTime}) ShowPart(*part, !ready);
            if (!ready)
                social::SetText(social::Find<engine::UILabel>(MessageTime.Get(), ""),
                                TimeText(RemainSeconds));
            break;
        case Condition::WORLD_OPEN_TYPE_STAR_ADS:
        case Condition::WORLD_OPEN_TYPE_STAR_COIN: {
            ShowPart(BodyStar, true);
            ShowPart(BodyTime, false);
            engine::GameObject* star = BodyStar.Get();
            social::SetText(social::Find<engine::UILabel>(star, "_lbCurrent"),
                            std::to_string(Mine::GetStar()));
            social::SetText(social::Find<engine::UILabel>(star, "_lbHurdle"),
                            TextFormat::Format("/ {0}", {HurdleStartCount}));
            social::Show(star ? star->Find("_lbDescOpen") : nullptr, ready);
            social::Show(star ? star->Find("_lbDescNot") : nullptr, !ready);
            // The open button belongs to the footer, not to a body, so each branch has to set it.
            ShowPart(OpenButton, ready);
            break;
        }
    }
    // The condition's type decides between advertisement and coins, so at most one of these two
    // buttons shows, and neither when the world is ready.
    switch (OpenCondition) {
        case Condition::WORLD_OPEN_CONDITION_FREE:
        case Condition::WORLD_OPEN_TYPE_STAR_ADS:
        case Condition::WORLD_OPEN_TYPE_TIME_ADS:
            ShowPart(AdsButton, !ready);
            ShowPart(OpenCoinButton, false);
            break;
        case Condition::WORLD_OPEN_TYPE_STAR_COIN:
        case Condition::WORLD_OPEN_TYPE_TIME_COIN:
            ShowPart(OpenCoinButton, !ready);
            ShowPart(AdsButton, false);
            break;
    }
}

// 3725 seconds become 1 hour, 2 minutes and 5 seconds. Hours do not roll over into days, so 90000
// seconds show 25 hours, and a negative time shows as zero.
std::string MenuUnlockWorld::TimeText(int itSeconds) {
    const int seconds = std::max(0, itSeconds);
    return TextFormat::Format("{0:00}:{1:00}:{2:00}", {seconds / 3600, seconds % 3600 / 60, seconds % 60});
}

// --- showing, hiding and the countdown ---

bool MenuUnlockWorld::IsTimeCondition() const {
    return OpenCondition == Condition::WORLD_OPEN_TYPE_TIME_ADS ||
           OpenCondition == Condition::WORLD_OPEN_TYPE_TIME_COIN;
}

void MenuUnlockWorld::OnEnable() {
    Menu::OnEnable();
    StartCountdownIfNeeded();
}

// Called both on enabling and from Show. The check for a running routine matters because two
// countdowns would share RemainSeconds and take off two seconds at a time.
void MenuUnlockWorld::StartCountdownIfNeeded() {
    // Every time world that is not ready counts, also one whose wait is already over: that one
    // shows 00:00:00 and asks the server again a second later, so a server that answers "not
    // yet" is asked once a second at most.
    // Before its first reply (when the popup is made) there is no world to count for.
    if (!laidOut_ || !IsTimeCondition() || IsReadyToOpen || IsRoutineRunning("CountDown")) return;
    // With a negative value CountDown would send its request on the first pass, without any pause;
    // 0 makes it wait one tick first.
    RemainSeconds = std::max(0, RemainSeconds);
    StartRoutine(CountDown(), "CountDown");
}

// From 2 it shows 2, 1 and 0 with a wait after each, then finds -1, asks the server and ends. It
// reads RemainSeconds afresh on every pass, so a reply that arrives meanwhile corrects the running
// clock.
engine::Routine MenuUnlockWorld::CountDown() {
    engine::UILabel* label = social::Find<engine::UILabel>(MessageTime.Get(), "");
    for (;;) {
        if (RemainSeconds < 0) {
            // Once the player has asked to open the world, there is no need to ask whether it is
            // ready.
            if (!Data_isSendOpenWorld) SendWorldReady(false);
            co_return;
        }
        social::SetText(label, TimeText(RemainSeconds));
        // Counts waits, not clock time, so the displayed time is right only while one wait lasts
        // one second.
        --RemainSeconds;
        co_await engine::WaitForSeconds{TimeUpdateRatency};
    }
}

void MenuUnlockWorld::SetActive(bool blVisible, bool blRefreshFonts) {
    // Hiding ends the pending open request as far as the popup is concerned; otherwise Show would
    // turn away every later reply.
    if (!blVisible) Data_isSendOpenWorld = false;
    Menu::SetActive(blVisible, blRefreshFonts);
}

// --- clicks ---

void MenuUnlockWorld::SendWorldReady(bool blForceOpenByAds) const {
    // Sent with false when the countdown has run out and with true after a rewarded advertisement.
    // The reply is not awaited here.
    if (const auto& ready = WorldMapHooks::Main().Func_COMMAND_CTOS_ROOM_WORLD_READY) {
        ready(TargetWorldIndex, blForceOpenByAds);
    } else {
        Debug::LogWarning(TextFormat::Format("[경고] 월드 열기 요청 명령이 연결되지 않음 (World : {0})",
                                             {TargetWorldIndex}));
    }
}

// Handles the footer's buttons and the close button by tag. An unknown tag is logged and then
// ignored.
engine::Routine MenuUnlockWorld::OnClickFunc(engine::GameObject* goCaller) {
    const std::optional<endButtonType> button = ParseMember<endButtonType>(social::ClickedTag(goCaller));
    social::LogClick("MenuUnlockWorld", goCaller);
    if (!button) co_return;
    switch (*button) {
        case endButtonType::OPEN:
            // Set before the command goes out, so that a reply arriving during the call already
            // finds the popup locked.
            Data_isSendOpenWorld = true;
            if (const auto& open = WorldMapHooks::Main().Func_COMMAND_CTOS_ROOM_WORLD_OPEN) {
                open();
            } else {
                Debug::LogWarning("[경고] 월드 열기 명령이 연결되지 않음");
            }
            break;
        case endButtonType::SEE_ADS:
            // The claim is handed over with the ad and asks for the world once the reward is
            // granted. Showing the ad does not change the popup.
            RewardedAdFlow::Show(endAds::REWARDED_WORLD, WorldReadyClaim());
            break;
        case endButtonType::OPEN_WITH_PURCHASE:
            AskPurchase();
            break;
        case endButtonType::CLOSE:
            SetActive(false, false);
            if (Sound::IsUsable())
                Sound::Instance()->PlayEffect(MenuSounds::CLICK, MenuSounds::CLICK_VOLUME,
                                              Sound::PLAY_ONE_SOURCE);
            break;
    }
}

// The second way to the same claim: an advertisement result that is delivered to the menu itself
// goes through the same flow as one started by the button.
void MenuUnlockWorld::OnRewardedAd(endAdsReturn enResult, const std::optional<engine::AdReward>& reward) {
    RewardedAdFlow::Answer(enResult, reward, WorldReadyClaim());
}

RewardedAdFlow::Claim MenuUnlockWorld::WorldReadyClaim() {
    // The server checks the advertisement's limits; the world opens only on its word. The popup
    // may be gone by the time the ad ends: then there is no world to ask for.
    const engine::Handle<MenuUnlockWorld> self(this);
    // The reward's type is not used, since the request names the world and not the reward.
    return [self](const std::string& /*type*/) {
        if (MenuUnlockWorld* popup = self.Get()) popup->SendWorldReady(true);
    };
}

// Asks for confirmation before buying. The answer comes later, so the callback reaches the popup
// through a handle and only closes the dialog if the popup is gone.
void MenuUnlockWorld::AskPurchase() {
    const engine::Handle<MenuUnlockWorld> self(this);
    (void)MenuConfirm::Show(this, endConfirmType::DIALOG_UNLOCK_WORLD, false,
                            [self](bool blAnswer, ConfirmTypes::endButtonType) {
                                MenuUnlockWorld* popup = self.Get();
                                // A no closes just the dialog; the popup stays open with its
                                // countdown.
                                if (popup == nullptr || !blAnswer)
                                    return ConfirmTypes::endConfirmReturnType::CLOSE;
                                if (const auto& buy = MenuHooks::Main().PurchaseProduct) {
                                    // The world index is passed on before it is reset below; the
                                    // other way round the purchase would name world -1.
                                    buy(std::string(Shop::PRODUCT_ID_WORLD_OPEN), popup->TargetWorldIndex, "",
                                        popup);
                                } else {
                                    Debug::LogWarning("[경고] 월드 열기 구매가 연결되지 않음");
                                }
                                // The popup is hidden as soon as the purchase has been handed
                                // over, without waiting for its result.
                                popup->SetActive(false, false);
                                // A "no" keeps the target, so a later advertisement or countdown still names
                                // it.
                                popup->TargetWorldIndex = -1;
                                return ConfirmTypes::endConfirmReturnType::CLOSE;
                            },
                            {});
}

}  // namespace game
