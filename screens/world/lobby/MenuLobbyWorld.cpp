// MenuLobbyWorld: binding the bars at creation, the first frame, panel depths and the status
// display (stamina, currencies, red stars and the chest's progress).

#include "screens/world/lobby/MenuLobbyWorld.h"

#include "core/ads/AdMob.h"
#include "core/platform/API.h"
#include "core/platform/ApiPlatform.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "screens/social/SocialUi.h"
#include "screens/world/map/LobbyWorldList.h"
#include "screens/world/minimap/WorldMinimap.h"

namespace game {

// The handlers are keyed by method name. ATTENDANCE_METHOD is also what
// RepeatActiveMenuAttendanceBook passes to InvokeRepeating and CancelInvoke, so all of them must
// keep using the same constant. Both lambdas capture this and must not outlive the screen.
MenuLobbyWorld::MenuLobbyWorld() {
    SetHandler(ATTENDANCE_METHOD, [this](const engine::Message&) { OnActiveMenuAttendanceBook(); });
    SetHandler(START_WORLD_METHOD,
               [this](const engine::Message& m) { OnClickStartWorld(engine::ClickCaller(m)); });
}

// Looked up on each call and not cached, so callers must test for null each time.
LobbyWorldList* MenuLobbyWorld::WorldList() const {
    return Owner()->GetComponent<LobbyWorldList>();
}

// Null until Initialize has bound the handle, and afterwards if the top bar holds no minimap.
WorldMinimap* MenuLobbyWorld::Minimap() const {
    return WorldMinimapPrefab.Get();
}

// The order matters: Initialize binds the labels and sets Data_Initialized, and without that the
// stamina and currency updates in OnChangeMineStatus would return early and leave the template's
// texts in place.
void MenuLobbyWorld::Awake() {
    Menu::Awake();
    Initialize();
    OnChangeMineStatus();
}

void MenuLobbyWorld::Initialize() {
    Widget_Main = social::FindHandle<engine::UIWidget>(Owner(), "");
    Initialize_Information();
    BindChat();
    // Opens the gate that the Coordinate methods for stamina and currencies test. It is set after
    // Initialize_Information so that they find their labels bound.
    Data_Initialized = true;
    Is_StarBonusStatus = false;
    engine::GameObject* top = Owner()->Find("02. Top");
    // Without a top bar the handle holds null, and Minimap() reports none.
    WorldMinimapPrefab =
        engine::Handle<WorldMinimap>(top ? top->GetComponentInChildren<WorldMinimap>() : nullptr);
}

void MenuLobbyWorld::Initialize_Information() {
    engine::GameObject* top = Owner()->Find("02. Top");
    Panel_Information = social::FindHandle<engine::UIPanel>(top, "");
    Label_DiamondCount = social::FindHandle<engine::UILabel>(top, "_spDiamond/_lbValue");
    Label_CoinCount = social::FindHandle<engine::UILabel>(top, "_spCoin/_lbValue");
    Label_CloudCount = social::FindHandle<engine::UILabel>(top, "_spHeart/_lbCount");
    Label_CloudTime = social::FindHandle<engine::UILabel>(top, "_spHeart/_lbValue");
    Label_CloudUnlimited = social::FindHandle<engine::UILabel>(top, "_spHeart/_lbUnlimited");
    Label_RedStarCount = social::FindHandle<engine::UILabel>(top, "_spRedStar/_lbValue");

    engine::GameObject* bottom = Owner()->Find("04. Bottom");
    Object_Chest = social::FindObject(bottom, "_btChest");
    Object_ChestAura = social::FindObject(Object_Chest.Get(), "_saAura");
    Label_StarBonusText = social::FindHandle<engine::UILabel>(Object_Chest.Get(), "_lbText1");
    Label_StarBonusCount = social::FindHandle<engine::UILabel>(Object_Chest.Get(), "_lbText2");
    // The tween sits on the same object as the count label above, so the pulse scales the count
    // text itself.
    Tween_StarBonusCount = social::FindHandle<engine::TweenScale>(Object_Chest.Get(), "_lbText2");

    const float safeY = API::GetSafeAreaY();
    // Zero keeps the sprite's template height. Otherwise the fraction is dropped before the 200 is
    // added: a safe area of 44.7 gives a height of 244.
    if (safeY != 0) {
        if (auto* side = social::Find<engine::UISprite>(top, "_spSide_Top"))
            side->SetHeight(static_cast<int>(safeY) + 200);
    }
    const ApiPlatform& platform = API::Platform();
    const ApiPlatform::Rect safe = platform.SafeArea();
    Debug::Log(TextFormat::Format(
        "[안내] Screen Size : Width {0}, Height {1}, SafeX {2}, SafeY {3}, SafeWidth {4}, SafeHeight {5}",
        {platform.ScreenWidth(), platform.ScreenHeight(), safe.x, safe.y, safe.width, safe.height}));
}

void MenuLobbyWorld::Start() {
    Menu::Start();
    // UpdateAdsPanel returns while this is false, so the call made during Awake has no effect and
    // the one below is the first that can show the strip.
    IsStartEvent = true;
    UpdateAdsPanel();
}

// The map goes one above this screen's own depth and the top bar one above the map: with DataDepth
// 10 they get 11 and 12. The base call comes first, and a missing panel is skipped.
void MenuLobbyWorld::CoordinatePanelDepth() {
    Menu::CoordinatePanelDepth();
    if (engine::UIPanel* top = Panel_Information.Get()) top->SetDepth(DataDepth + 2);
    if (LobbyWorldList* list = WorldList(); list && list->Panel_World.Get())
        list->Panel_World->SetDepth(DataDepth + 1);
}

// Refreshes everything that depends on the player's data. Without a Mine the currency labels keep
// their text, and the stamina, help button and chest steps do their own null checks. The tutorial
// check comes last, after the red stars have been updated.
void MenuLobbyWorld::OnChangeMineStatus() {
    OnChangeCloud();
    if (const Mine* mine = Mine::Existing()) {
        CoordinateDiamond(mine->Property.Diamond);
        CoordinateCoin(mine->Property.Coin);
        CoordinateRedStar(mine->Property.RedStar);
    }
    UpdateAdsPanel();
    CoordinateHelpButtonScaleEffect();
    CoordinateChestAuraEffect();
    CheckTutorial(endTutorialConditionType::RED_STAR_BONUS, -1, -1, MenuTutorialCheck::NONE);
}

// --- stamina and currencies ---

void MenuLobbyWorld::OnChangeCloud() {
    if (!Data_Initialized) return;
    Mine* mine = Mine::Existing();
    if (mine == nullptr) return;
    // Must run before the Printed fields are read, as they hold the values to display and would
    // otherwise be out of date.
    mine->CalculateClouds();
    const auto& property = mine->Property;
    if (property.IsUnlimitedCloud) {
        Coordinate_UnlimitedCloud(property.PrintedCloudTime);
    } else {
        Coordinate_Cloud(property.PrintedCloudCount, property.PrintedCloudTime,
                         property.IsPrintedCloudCountMax);
    }
}

// Also undoes what Coordinate_UnlimitedCloud did: the count comes back and the unlimited label
// goes, so the display can switch either way at any tick.
void MenuLobbyWorld::Coordinate_Cloud(int itCloudCount, int itSecond, bool blIsCloudFull) {
    if (!Data_Initialized) return;
    if (engine::UILabel* count = Label_CloudCount.Get()) {
        social::Show(count->Owner(), true);
        social::SetText(count, API::IntToStr(itCloudCount, true));
    }
    if (engine::UILabel* unlimited = Label_CloudUnlimited.Get()) social::Show(unlimited->Owner(), false);
    // Kept for IsCloudTimeFull(), so callers need not compare the label's text.
    Label_IsCloudFull = blIsCloudFull;
    // At full stamina there is no refill to count down, so a text key replaces the time.
    if (blIsCloudFull) {
        social::SetKey(Label_CloudTime.Get(), "TEXT_LOBBY_HEART_FULL");
    } else {
        social::SetText(Label_CloudTime.Get(), API::IntToTimeString(itSecond, false));
    }
}

// Counterpart of Coordinate_Cloud: the count is hidden, and the shared time label shows the
// seconds left of the unlimited period.
void MenuLobbyWorld::Coordinate_UnlimitedCloud(int itSeconds) {
    if (!Data_Initialized) return;
    if (engine::UILabel* count = Label_CloudCount.Get()) social::Show(count->Owner(), false);
    if (engine::UILabel* unlimited = Label_CloudUnlimited.Get()) social::Show(unlimited->Owner(), true);
    social::SetText(Label_CloudTime.Get(), API::IntToTimeString(itSeconds, false));
}

// Returns what is on screen now, either the countdown or the full text, as a copy; empty when the
// label is missing.
std::string MenuLobbyWorld::GetCloudTimeText() const {
    const engine::UILabel* label = Label_CloudTime.Get();
    return label ? label->Text() : std::string();
}

void MenuLobbyWorld::CoordinateDiamond(int itDiamondCount) {
    if (Data_Initialized) social::SetText(Label_DiamondCount.Get(), API::IntToStr(itDiamondCount, true));
}

void MenuLobbyWorld::CoordinateCoin(int itCoinCount) {
    if (Data_Initialized) social::SetText(Label_CoinCount.Get(), API::IntToStr(itCoinCount, true));
}

void MenuLobbyWorld::CoordinateRedStar(int itRedStar) {
    if (!Data_Initialized) return;
    social::SetText(Label_RedStarCount.Get(), API::IntToStr(itRedStar, true));
    // With a threshold of 5, 3 stars show "3 / 5" with the caption on and the pulse off. With 5 or
    // 7 stars the open text appears, the caption is hidden and the pulse runs.
    Is_StarBonusStatus = itRedStar >= STAR_BONUS_COUNT;
    if (Is_StarBonusStatus) {
        social::SetKey(Label_StarBonusCount.Get(), "TEXT_LOBBY_BOX_OPEN");
    } else {
        social::SetText(Label_StarBonusCount.Get(),
                        TextFormat::Format("{0} / {1}", {itRedStar, STAR_BONUS_COUNT}));
    }
    if (engine::UILabel* caption = Label_StarBonusText.Get())
        social::Show(caption->Owner(), !Is_StarBonusStatus);
    if (engine::TweenScale* pulse = Tween_StarBonusCount.Get()) {
        pulse->SetEnabled(Is_StarBonusStatus);
        // A stopped pulse leaves the text at its own size.
        if (!Is_StarBonusStatus) pulse->Owner()->SetLocalScale({1, 1, 1});
    }
}

}  // namespace game
