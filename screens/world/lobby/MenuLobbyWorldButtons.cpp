// MenuLobbyWorld: the buttons, the chest, the help button's pulse, the banner strip, the chest
// tutorial, and the calls of the lobby scene (achievements, attendance book, message receipt).

#include <algorithm>
#include <optional>
#include <utility>

#include "core/ads/AdMob.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "core/values/EnumMembers.h"
#include "data/friend/Friend.h"
#include "data/item/ItemIndex.h"
#include "data/mine/Mine.h"
#include "data/notice/Notice.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIWidget.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/helpers/MenuHooks.h"
#include "menus/popups/PopupUser.h"
#include "net/hooks/ScreenHooks.h"
#include "scenes/base/Scene.h"
#include "screens/cards/making/MenuCardReward.h"
#include "screens/social/SocialUi.h"
#include "screens/social/attendance/MenuAttendanceBook.h"
#include "screens/social/notice/MenuNotice.h"
#include "screens/world/WorldMapHooks.h"
#include "screens/world/lobby/MenuLobbyWorld.h"
#include "screens/world/map/LobbyWorldList.h"
#include "screens/world/stage/PrefabStage.h"

namespace game {

// Maps tag texts to buttons for ParseMember in OnClickFunc. A new button needs an entry here as
// well as in the enum, or its tag parses to nothing and the click is dropped as NONE. The
// specialization has to stand before that first use in the file. The enum's numbers have gaps (3
// and 5), so pairs are listed and position means nothing.
template <>
struct EnumMembers<MenuLobbyWorld::endButtonType> {
    using E = MenuLobbyWorld::endButtonType;
    static constexpr std::pair<E, std::string_view> kList[] = {
        {E::NONE, "NONE"},
        {E::BUY_DIAMOND, "BUY_DIAMOND"},
        {E::BUY_STAR, "BUY_STAR"},
        {E::BUY_CLOUD, "BUY_CLOUD"},
        {E::STAR_BONUS, "STAR_BONUS"},
        {E::ACCOUNT_GOOGLE, "ACCOUNT_GOOGLE"},
        {E::MANA_BALL, "MANA_BALL"},
        {E::OPTION, "OPTION"},
        {E::TUTORIAL_BEGINNER, "TUTORIAL_BEGINNER"},
        {E::MESSAGE_MANAGEMENT, "MESSAGE_MANAGEMENT"},
        {E::ACHIEVEMENT, "ACHIEVEMENT"},
        {E::FRIEND_MANAGEMENT, "FRIEND_MANAGEMENT"},
        {E::CARD_MANAGEMENT, "CARD_MANAGEMENT"},
        {E::TEST, "TEST"},
        {E::CHAT, "CHAT"},
        {E::UNLOCK_WORLD, "UNLOCK_WORLD"},
        {E::CHAT_ENTER, "CHAT_ENTER"},
        {E::CHAT_WINDOW, "CHAT_WINDOW"},
        {E::CHAT_PROFILE, "CHAT_PROFILE"},
        {E::CHAT_BOTTOM_DESC, "CHAT_BOTTOM_DESC"},
        {E::CHAT_WHISPER_CANCEL, "CHAT_WHISPER_CANCEL"},
    };
};

namespace {

// The mark is the key's own name stored as its value, so any other stored text counts as not
// opened yet.
bool ChestOpenedOnce() {
    return engine::PreferenceStore::Main().GetString(MenuLobbyWorld::CHEST_OPEN_HISTORY_PREFS_MESSAGE) ==
           MenuLobbyWorld::CHEST_OPEN_HISTORY_PREFS_MESSAGE;
}

}  // namespace

// Opens the screen with the current highest menu as its opener. A null result is logged here and
// still returned, so callers that go on to use the menu must test it, as OpenShop does.
Menu* MenuLobbyWorld::OpenOver(std::string_view className, int itLayer, std::any vaParameter) {
    Menu* menu = Menu::OpenMenu(className, Menu::HighestMenu(), itLayer, std::move(vaParameter));
    if (menu == nullptr)
        Debug::LogWarning("[경고] 로비에서 열 화면이 없음 (Menu : " + std::string(className) + ")");
    return menu;
}

// Works in two steps: open the shop, then select the tab through a hook, so this file needs no
// shop class. Without the hook the shop stays open, just not moved to the requested tab.
void MenuLobbyWorld::OpenShop(std::string_view stTab) {
    Menu* shop = OpenOver("MenuShop", Scene::GetMenuCameraLayer());
    if (shop == nullptr) return;
    if (const auto& show = MenuHooks::Main().ShowShopTab) {
        show(*shop, stTab, endItemIndex::ITEM_INDEX_UNKNOWN, false);
    } else {
        Debug::LogWarning(
            "[경고] 상점 탭을 열 수 없음: 상점 화면이 연결되지 않음 (Tab : " + std::string(stTab) + ")");
    }
}

// Turns the clicked object's tag into a button, runs its action, then does the work shared by
// recognised buttons: hide the user popup, log, and run the base click.
engine::Routine MenuLobbyWorld::OnClickFunc(engine::GameObject* goCaller) {
    const std::optional<endButtonType> parsed = ParseMember<endButtonType>(social::ClickedTag(goCaller));
    // The tag "STAR_BONUS" gives STAR_BONUS; a tag that is not in the list gives no value and
    // falls back to NONE.
    const endButtonType button = parsed.value_or(endButtonType::NONE);
    const int menuLayer = Scene::GetMenuCameraLayer();
    bool baseClick = true;
    switch (button) {
        case endButtonType::NONE:
            // Leaves the whole routine, so an unknown tag neither hides the user popup nor reaches
            // the base click.
            co_return;
        case endButtonType::BUY_DIAMOND:
            OpenShop("TAB_DIAMOND");
            break;
        case endButtonType::BUY_STAR:
            OpenShop("TAB_COIN");
            break;
        case endButtonType::BUY_CLOUD:
            OpenShop("TAB_CLOUD");
            break;
        case endButtonType::STAR_BONUS:
            OnClickStarBonus();
            break;
        case endButtonType::OPTION:
            OpenOver("MenuOption", OPTION_LAYER);
            break;
        case endButtonType::TUTORIAL_BEGINNER:
            OpenOver("MenuTutorialBeginner", menuLayer);
            break;
        case endButtonType::MESSAGE_MANAGEMENT:
            OpenOver("MenuMessageManagement", OPTION_LAYER);
            break;
        case endButtonType::ACHIEVEMENT:
            OpenOver("MenuAchievement", menuLayer);
            break;
        case endButtonType::FRIEND_MANAGEMENT:
            OpenOver("MenuFriendManagement", menuLayer);
            break;
        case endButtonType::CARD_MANAGEMENT:
            // The collection's normal mode, with no sort condition given.
            OpenOver("MenuCardManagement", menuLayer);
            break;
        case endButtonType::TEST:
            MenuConfirm::Show(HighestMenu(), endConfirmType::DIALOG_GAME_THANK_TO_REVIEW, false, nullptr);
            break;
        case endButtonType::CHAT_ENTER:
        case endButtonType::CHAT_WINDOW:
        case endButtonType::CHAT_PROFILE:
        case endButtonType::CHAT_BOTTOM_DESC:
        case endButtonType::CHAT_WHISPER_CANCEL:
            // baseClick goes by reference: the chat handler can clear it to keep the base click
            // below from running.
            OnClickChat(button, goCaller, baseClick);
            break;
        // No action of their own here, but unlike NONE they go on to the shared steps after the
        // switch.
        case endButtonType::ACCOUNT_GOOGLE:
        case endButtonType::MANA_BALL:
        case endButtonType::CHAT:
        case endButtonType::UNLOCK_WORLD:
            break;
    }
    if (LobbyWorldList* list = WorldList(); list && list->Instance_PopupUser.Get())
        list->Instance_PopupUser->Hide();
    social::LogClick("MenuLobbyWorld", goCaller);
    // Kept last because the routine may be suspended here; the action, the popup and the log are
    // done by then.
    if (baseClick) co_await Menu::OnClickFunc(goCaller);
}

// --- the start sign ---

int MenuLobbyWorld::StageToStart() {
    const Mine* mine = Mine::Existing();
    // The next stage is at least 1, also without player data or with a negative Stage.
    const int next = std::max(1, mine ? mine->Information.Stage : 1);
    const int chosen = PrefabStage::ChosenStage();
    // A chosen stage counts only if the player has reached it. With next at 12, a choice of 7
    // starts 7, while 15 or 0 starts 12.
    return chosen > 0 && chosen <= next ? chosen : next;
}

void MenuLobbyWorld::OnClickStartWorld(engine::GameObject* goCaller) {
    const int stage = StageToStart();
    ScreenHooks::Main().MenuGameReady_Show(HighestMenu(), stage);
    social::LogClick("MenuLobbyWorld", goCaller);
    // This method is not a coroutine and cannot await, so the base click is started as a routine.
    // The qualified name bypasses this class's OnClickFunc, so the tag switch is not run for the
    // start sign.
    StartRoutine(Menu::OnClickFunc(goCaller), "BaseClick");
}

// --- the chest ---

void MenuLobbyWorld::CoordinateChestAuraEffect() {
    const Mine* mine = Mine::Existing();
    // This only ever turns the aura on: 5 stars with no opening recorded show it, while 4 stars
    // leave it as it is. Hiding it is left to OnClickStarBonus.
    if (mine == nullptr || mine->Property.RedStar < STAR_BONUS_COUNT || ChestOpenedOnce()) return;
    social::Show(Object_ChestAura.Get(), true);
}

void MenuLobbyWorld::OnClickStarBonus() {
    engine::PreferenceStore& prefs = engine::PreferenceStore::Main();
    // The opening is recorded only once the chest tutorial's own mark is stored. A click before
    // that hides the aura just for now, and the next status change with enough stars shows it
    // again. After the record is saved it stays off.
    if (!ChestOpenedOnce() && prefs.GetString(CHEST_TUTORIAL_KEY) == CHEST_TUTORIAL_KEY) {
        prefs.SetString(CHEST_OPEN_HISTORY_PREFS_MESSAGE, CHEST_OPEN_HISTORY_PREFS_MESSAGE);
        prefs.Save();
    }
    social::Show(Object_ChestAura.Get(), false);
    // The reward screen draws the chest's card whatever the count; the server checks the stars.
    if (!MenuCardReward::Show(MenuCardReward::endRewardType::MAKE))
        Debug::LogWarning(
            "[경고] 로비에서 열 화면이 없음 (Menu : " + std::string(MenuCardReward::kClassName) + ")");
}

// --- the help button and the banner strip ---

void MenuLobbyWorld::CoordinateHelpButtonScaleEffect() {
    const Mine* mine = Mine::Existing();
    // Without player data or with a negative stage nothing is decided yet, so the next status
    // change tries again.
    if (IsPassHelpButtonScaleEffect || mine == nullptr || mine->Information.Stage < 0) return;
    // Set before the stage is compared, so the decision is made once per screen: a player first
    // seen at stage 4 gets no pulse later, and one at stage 1 has it started a single time.
    IsPassHelpButtonScaleEffect = true;
    if (mine->Information.Stage != HelpButtonScaleTargetStage) return;
    engine::GameObject* help = Owner()->Find("04. Bottom/_btHelp");
    auto* pulse = help ? help->GetComponent<engine::TweenScale>() : nullptr;
    if (pulse == nullptr) return;
    pulse->duration = 0.3f;
    // Only the height grows, to 1.25 times, and PingPong runs it back and forth instead of jumping
    // to the start.
    pulse->to = {1, 1.25f, 1};
    pulse->style = engine::UITweener::Style::PingPong;
    pulse->PlayForward();
}

void MenuLobbyWorld::UpdateAdsPanel() {
    if (!IsStartEvent) return;
    // The && keeps Instance() from being asked while AdMob is not usable; that case counts as no
    // banner.
    const bool required = AdMob::IsUsable() && AdMob::Instance()->IsBannerAdsRequired(endAds::BANNER_LOBBY);
    // Goes on only when the state changes. The bottom sprite is moved relative to where it stands,
    // so repeating a show would push it up by the strip's height each time.
    if (required == IsVisibleBannerAdsPanel) return;
    IsVisibleBannerAdsPanel = required;
    engine::GameObject* bottom = Owner()->Find("04. Bottom");
    engine::GameObject* strip = bottom ? bottom->Find("_adPanel") : nullptr;
    // Past this point bottom is not null either, since the strip can only be found through it.
    if (strip == nullptr) return;
    if (auto* anchor = strip->GetComponent<engine::UIAnchor>()) {
        anchor->SetContainer(bottom);
        anchor->UpdateAnchor();
    }
    if (engine::GameObject* side = bottom->Find("_spSide_Bottom")) {
        const auto* widget = strip->GetComponent<engine::UIWidget>();
        const float height = widget ? static_cast<float>(widget->Height()) : 0;
        const engine::Vec3 at = side->LocalPosition();
        // Showing and hiding cancel out: with a strip 100 high, a sprite at y 20 goes to 120 and
        // back to 20. A strip without a widget moves nothing.
        side->SetLocalPosition({at.x, at.y + (required ? height : -height), at.z});
    }
    strip->SetActive(required);
}

// --- the tutorial that points at the chest ---

Menu* MenuLobbyWorld::CoordinateTutorialForDesc(const srdTutorialElement& srElement) {
    // The argument is const and the targets are known only at run time, so they are filled into a
    // local copy, which is then shown.
    srdTutorialElement step = srElement;
    // Limits the loop to elements that exist. Two elements with a HighlightCount of 5 give 2, and
    // a count of -1 gives 0; without the max a negative count would turn into a huge unsigned
    // number.
    const std::size_t count = std::min(step.ArrayHighlightElement.size(),
                                       static_cast<std::size_t>(std::max(0, step.HighlightCount)));
    for (std::size_t i = 0; i < count; ++i) {
        srdTutorialHeighlight& highlight = step.ArrayHighlightElement[i];
        if (highlight.TypeHighlight == endTutorialHighlightType::LOBBY_CHEST)
            highlight.Object_Highlight_Target = Object_Chest;
        // The card tutorial starts at the Cards button of the bottom bar.
        if (highlight.TypeHighlight == endTutorialHighlightType::CARD_BUTTON_TAB)
            highlight.Object_Highlight_Target =
                engine::Handle<engine::GameObject>(Owner()->Find("04. Bottom/_btCard"));
        // The map's first step points at the stage to play; its tap opens that stage.
        if (highlight.TypeHighlight == endTutorialHighlightType::CONFIRM) {
            const Mine* mine = Mine::Existing();
            // Points at the player's current stage, at least 1, and not at one chosen on the map
            // as StageToStart may do.
            engine::GameObject* node =
                PrefabStage::GetStageObject(std::max(1, mine ? mine->Information.Stage : 1));
            const PrefabStage* stage = node ? node->GetComponent<PrefabStage>() : nullptr;
            // The button is both the highlighted object and the one that takes the event. If the
            // stage has no node or button, the highlight keeps the values it came with.
            if (stage && stage->Object_Button) {
                highlight.Object_Highlight_Target = stage->Object_Button;
                highlight.Object_Event = stage->Object_Button;
            }
        }
    }
    const auto& show = MenuHooks::Main().ShowTutorial;
    // Null tells the caller that no tutorial was opened; otherwise the result is whatever menu the
    // hook returns, with this screen passed to it.
    if (!show) {
        Debug::LogWarning("[경고] 튜토리얼 화면이 없음 (Index : " + std::to_string(step.Index) + ")");
        return nullptr;
    }
    return show(step, this);
}

// --- the lobby scene's calls ---

void MenuLobbyWorld::OnChange_Achievement() {
    Menu* achievements = Menu::RegisteredMenu("MenuAchievement");
    // The screen may be registered but closed, so both are tested; a closed one is not refreshed.
    if (achievements == nullptr || !Menu::IsActive("MenuAchievement")) return;
    if (const auto& changed = WorldMapHooks::Main().MenuAchievement_OnChange_Achievement)
        changed(*achievements);
}

void MenuLobbyWorld::RepeatActiveMenuAttendanceBook() {
    // Ends a repetition left from an earlier call, so that the lobby scene and the attendance
    // reply cannot leave two running.
    CancelInvoke(ATTENDANCE_METHOD);
    attendanceShown_ = false;
    OnActiveMenuAttendanceBook();
    // The flag tells whether the attempt above already showed the book. Starting the timer
    // regardless would come after that attempt's own CancelInvoke, and the book would be opened
    // again a second later.
    if (!attendanceShown_) InvokeRepeating(ATTENDANCE_METHOD, 1.0, 1.0);
}

// One attempt, run directly and then by the timer. While notices are not initialized or a notice
// popup is open, it does nothing and waits for the next tick. A pending normal notice is shown
// first, and the book follows on a later tick once none is left.
void MenuLobbyWorld::OnActiveMenuAttendanceBook() {
    Notice* notice = Notice::IsUsable() ? Notice::Instance() : nullptr;
    // A notice whose text is still being fetched has no popup shown yet.
    const bool noticeOpen = Menu::IsActive("MenuNotice") || MenuNotice::IsCoordinating();
    if (notice && notice->IsInitialized() && !notice->HasNotice(endNoticeShowType::NORMAL) && !noticeOpen) {
        const Mine* mine = Mine::Existing();
        // Without player data the book opens with a count of 0.
        if (!MenuAttendanceBook::Show(Menu::HighestMenu(), mine ? mine->Information.AttendanceCount : 0))
            Debug::LogWarning("[경고] 로비에서 열 화면이 없음 (Menu : " +
                              std::string(MenuAttendanceBook::kClassName) + ")");
        // Set whether or not Show succeeded, so a screen that cannot be opened is logged once
        // instead of every second.
        attendanceShown_ = true;
        CancelInvoke(ATTENDANCE_METHOD);
        return;
    }
    // Initialization is not tested here because OnCheckNormalNotice does that itself before
    // showing anything.
    if (notice && notice->HasNotice(endNoticeShowType::NORMAL) && !noticeOpen) OnCheckNormalNotice();
}

void MenuLobbyWorld::OnCheckNormalNotice() {
    Notice* notice = Notice::IsUsable() ? Notice::Instance() : nullptr;
    if (notice && notice->IsInitialized()) notice->ShowNotice(endNoticeShowType::NORMAL, {});
}

void MenuLobbyWorld::OnUpdateMessageBlock() {
    // Skipped when no Friend data exists; the log line below is written either way.
    if (Friend* friends = Friend::Existing()) friends->KakaoToggleAlertUpdate();
    Debug::Log("[안내] 메시지 수신 상태 업데이트 요청 (MenuLobby)");
}

}  // namespace game
