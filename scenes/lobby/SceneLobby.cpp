/*
 * Runs the lobby from activation to the move into a room. Awake and OnEnable lead to OnActivate,
 * which prepares menus, player display and advertisements; OnStart then begins the music, the
 * popup polling and the lobby entry to the server. Popup requests arrive as app flags and wait
 * until the entry fade has finished. The world screen is reached through a held menu handle and
 * the LobbyScreenHooks table, and OnRequestRoom stores the stage and switches scene.
 */
#include "scenes/lobby/SceneLobby.h"

#include <algorithm>

#include "core/ads/AdMob.h"
#include "core/app/Main.h"
#include "core/define/DEFINE_SYSTEM.h"
#include "core/media/Sound.h"
#include "core/ui/UILabelLocalization.h"
#include "data/mine/Mine.h"
#include "engine/time/Clock.h"
#include "engine/ui/UILabel.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuRegistry.h"
#include "menus/confirm/MenuConfirm.h"
#include "menus/loading/MenuConnectingNetwork.h"
#include "menus/loading/MenuLoading.h"
#include "net/hooks/ScreenHooks.h"
#include "scenes/base/SceneCommands.h"
#include "scenes/lobby/LobbyScreenHooks.h"

namespace game {
namespace {

float EngineTime() {
    return static_cast<float>(engine::Clock::Main().Time());
}

}  // namespace

LobbyScreenHooks& LobbyScreenHooks::Main() {
    static LobbyScreenHooks hooks;
    return hooks;
}

SceneLobby::SceneLobby() {
    DataSceneType = endSceneType::LOBBY;
    // OnStart and OnProcessPopup pass this same name to InvokeRepeating and CancelInvoke, so the
    // strings must be changed together.
    SetHandler("OnProcessPopup", [this](const engine::Message&) { OnProcessPopup(); });
    SetHandler("OnClickStartStage", [this](const engine::Message&) { OnClickStartStage(); });
}

Menu* SceneLobby::LobbyWorld() {
    if (!MenuLobbyInstance)
        MenuLobbyInstance = engine::Handle<Menu>(
            Menu::GetMenu(Menu::TypeMenuLobbyWorld, DEFINE_SYSTEM::PRE_RENDER_LAYER, false));
    return MenuLobbyInstance.Get();
}

// --- creation, activation, start ---

void SceneLobby::Awake() {
    SetPresentSceneType(endSceneType::LOBBY);
    Main::SetFlag(Main::PROCESSABLE_FOCUS);
    // The camera fits the design screen through the letterbox; it keeps no size of its own.
    Components.TransformMainCamera = engine::Handle<engine::GameObject>(Owner()->Find("_pnBoard/01. Camera"));
    Scene::Awake();
    OnActivate();
}

// ActivateSceneObject starts OnStart as well, which is why OnStart tests STARTED before doing
// anything.
void SceneLobby::Start() {
    StartRoutine(OnStart(), "OnStart");
}

void SceneLobby::OnEnable() {
    OnActivate();
    Scene::OnEnable();
}

void SceneLobby::LoadMenu() {
    MenuLobbyInstance =
        engine::Handle<Menu>(Menu::GetMenu(Menu::TypeMenuLobbyWorld, DEFINE_SYSTEM::PRE_RENDER_LAYER, false));
    (void)Menu::GetMenu(Menu::TypeMenuConfirm, DEFINE_SYSTEM::PRE_RENDER_LAYER, false);
    (void)Menu::GetMenu(Menu::TypeMenuLoading, DEFINE_SYSTEM::LOADING_LAYER, false);
}

void SceneLobby::PlayBGM() {
    if (Sound::IsUsable()) Sound::Instance()->PlayBGM("BGM/BGM_Lobby", 0.1f, Sound::PLAY_ONE_SOURCE);
}

void SceneLobby::OnActivate() {
    // Awake and OnEnable both come here, so a scene already flagged as activated skips the work.
    if (IsSetFlag(endSceneFlag::ACTIVATED)) return;
    SetPresentSceneType(DataSceneType);
    StartRoutine(MenuLoading::CloseAfterAMoment(), "CloseAfterAMoment");
    LoadMenu();
    Main::UnsetFlag(Main::HOLD_PACKET);
    LastChatRequestTime = EngineTime();
    OnUpdatePlayerInfo();
    OnUpdatePlayerStatus();
    Menu::CloseEverythingExcept({Menu::TypeMenuRoomPrivate, Menu::TypeMenuLobbyWorld});
    if (Mine* mine = Mine::Existing()) {
        mine->RefreshPostList();
        mine->RegisterAchievementPoint();
    }
    if (AdMob::IsUsable() && AdMob::Instance()->IsBannerAdsRequired(endAds::BANNER_LOBBY))
        AdMob::Instance()->ShowAd(endAds::BANNER_LOBBY);
    CheckAdsLoadingConditionAndLoadIfNeeded();
    CoordinateStageStart();
    Scene::OnActivate();
}

int SceneLobby::StageToStart() {
    const Mine* mine = Mine::Existing();
    // Without player data, or with a stage below 1, the answer is 1; stage 37 stays 37.
    return std::max(1, mine ? mine->Information.Stage : 1);
}

void SceneLobby::CoordinateStageStart() {
    engine::GameObject* button = Owner()->Find("_pnBoard/01. Camera/_btStartStage");
    if (!button) return;
    // The button shows only while no factory for the lobby world menu is registered; with one, it
    // is hidden and its caption left alone.
    const bool standIn = !MenuRegistry::Main().HasFactory(Menu::TypeMenuLobbyWorld);
    button->SetActive(standIn);
    if (!standIn) return;
    // The caption keeps the stage read at this moment, while OnClickStartStage reads it again at
    // the tap.
    if (engine::GameObject* caption = button->Find("_lbText"))
        if (auto* label = caption->GetComponent<engine::UILabel>())
            UILabelLocalization::For(label)->SetLocalizationData("TEXT_LOBBY_START_STAGE",
                                                                 FormatArgs{StageToStart()});
}

void SceneLobby::OnClickStartStage() {
    // A second tap sends the same start again; the server joins it to the room it just opened.
    SceneCommands::Main().RoomRequestNew(StageToStart());
}

void SceneLobby::CheckAdsLoadingConditionAndLoadIfNeeded() {
    Mine* mine = Mine::Existing();
    if (!mine) return;
    mine->CalculateClouds();
    const auto& property = mine->Property;
    // The rewarded advertisement gives stamina, so it is not loaded for a player whose stamina is
    // unlimited or full.
    if (property.IsUnlimitedCloud || property.IsPrintedCloudCountMax) return;
    if (AdMob::IsUsable()) AdMob::Instance()->PrepareAd(endAds::REWARDED_HEART);
}

engine::Routine SceneLobby::OnStart() {
    if (IsSetFlag(endSceneFlag::STARTED)) co_return;
    PlayBGM();
    Main::UnsetFlag(Main::REQUESTED_GAME_START);
    // Polls until the fade is over, as OnProcessPopup cancels the repeat itself. A fade that ends
    // 0.45 s after the start is noticed at the tick near 0.5 s.
    InvokeRepeating("OnProcessPopup", POPUP_STEP_INTERVAL, POPUP_STEP_INTERVAL);
    OnUpdateEnterLobby();
    co_await Scene::OnStart();
}

void SceneLobby::OnDeactivating(endSceneType enNewType) {
    // The switch routine calls this before its loading wait, so the banner is gone before the
    // loading display appears.
    if (AdMob::IsUsable()) AdMob::Instance()->HideAd(endAds::BANNER_LOBBY);
    Scene::OnDeactivating(enNewType);
}

// --- the lobby entry, popups, tick ---

void SceneLobby::OnUpdateEnterLobby() {
    // Called from both OnStart and OnLogined, since the login may end before or after the lobby
    // starts. Before login nothing is sent or flagged, so the later call can still send; once
    // sent, the flag stops a repeat.
    if (!Main::IsSetFlag(Main::LOGINED) || IsSetFlag(endSceneFlag::PROCESSED_ROOM_LOBBY)) return;
    SceneCommands::Main().RoomLobby();
    SetFlag(endSceneFlag::PROCESSED_ROOM_LOBBY);
}

void SceneLobby::OnProcessPopup() {
    // Returns without cancelling the repeat, so the fade is tested again at the next tick.
    if (FadeState() != endFadeStateType::FINISH) return;
    if (Main::IsSetFlag(Main::NO_PROCESSED_PACKET_HISTORY)) {
        Main::UnsetFlag(Main::NO_PROCESSED_PACKET_HISTORY);
        (void)MenuConfirm::Show(Menu::HighestMenu(), endConfirmType::DIALOG_GENERAL_INTERNET_ERROR, false, {},
                                {});
        MenuLoading::Close();
    }
    if (Main::IsSetFlag(Main::REQUESTED_REWARD)) Main::UnsetFlag(Main::REQUESTED_REWARD);
    if (Main::IsSetFlag(Main::REQUESTED_ATTENDANCE)) {
        if (LobbyWorld()) ScreenHooks::Main().MenuLobbyWorld_RepeatActiveMenuAttendanceBook(*this);
        // Lowered even when no world screen was there to take the request, so it does not come up
        // again at the next start.
        Main::UnsetFlag(Main::REQUESTED_ATTENDANCE);
    }
    if (Main::IsSetFlag(Main::REQUESTED_REBATEID)) {
        // With the hook unset nothing opens, and the request is still used up below.
        if (const auto& show = LobbyScreenHooks::Main().MenuFriendSelection_Show)
            show(Menu::HighestMenu(), LobbyScreenHooks::SELECTION_SELECT_RECOMMENDER, "");
        Main::UnsetFlag(Main::REQUESTED_REBATEID);
    }
    // Once per start of the lobby: a flag raised later waits for the next start.
    CancelInvoke("OnProcessPopup");
}

void SceneLobby::OnUpdate() {
    if (!IsActiveAndEnabled()) return;
    OnUpdatePlayerCloudStatus();
    // The chat step sends nothing to the server.
}

void SceneLobby::OnUpdatePlayerCloudStatus() {
    Menu* world = LobbyWorld();
    const auto& cloud = LobbyScreenHooks::Main().MenuLobbyWorld_OnChangeCloud;
    if (world && cloud) cloud(*world);
}

void SceneLobby::UpdateChatTime() {
    LastChatTime = EngineTime();
}

void SceneLobby::UpdateChatRequestTime() {
    LastChatRequestTime = EngineTime();
}

// --- hooks from the player state and the replies ---

void SceneLobby::OnUpdatePlayerInfo() {
    // Sets the fade to READY only when it last belonged to another scene. Doing so on each player
    // change would put the state back and hold up OnProcessPopup, which waits for FINISH.
    if (DataSceneType == PresentFadeScene()) return;
    SetPresentFadeScene(endSceneType::LOBBY);
    SetFadeState(endFadeStateType::READY);
}

void SceneLobby::OnUpdatePlayerStatus() {
    if (Menu* world = LobbyWorld()) world->OnChangeMineStatus();
    // Tested first, so a player change does not fetch a shop menu that is not open.
    if (Menu::IsActive("MenuShop")) {
        if (Menu* shop = Menu::GetMenu("MenuShop", GetMenuCameraLayer(), false)) shop->OnChangeMineStatus();
    }
}

void SceneLobby::OnChangeAchievement() {
    // Takes the menu only if it is already held, without fetching it as LobbyWorld would.
    Menu* world = MenuLobbyInstance.Get();
    const auto& changed = LobbyScreenHooks::Main().MenuLobbyWorld_OnChange_Achievement;
    if (world && changed) changed(*world);
}

engine::Routine SceneLobby::OnLogined() {
    MenuConnectingNetwork::Close();
    Main::UnsetFlag(Main::REQUESTED_GAME_START);
    MenuLoading::Close();
    OnUpdateEnterLobby();
    co_return;
}

engine::Routine SceneLobby::OnRequestRoom(JsonNode jsData) {
    // Replies for other room types are ignored.
    if (jsData.GetInt("Type") != ROOM_TYPE_PRIVATE) co_return;
    // Stored before the switch begins, so the room can read the indexes from the player state when
    // it comes up.
    if (Mine* mine = Mine::Existing()) {
        mine->SceneInformation.ThemeIndex = jsData.GetInt("ThemeIndex");
        mine->SceneInformation.WorldIndex = jsData.GetInt("WorldIndex");
        mine->SceneInformation.StageIndex = jsData.GetInt("StageIndex");
    }
    // A second reply during the switch still overwrites the indexes above, but ChangeScene drops
    // its request.
    ChangeScene(endSceneType::ROOM_PRIVATE, true, Main::NONE);
}

}  // namespace game
