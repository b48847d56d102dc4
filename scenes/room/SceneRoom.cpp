/*
 * Runs a room from its start to its teardown, passing ticks, input and server events to the seats,
 * the monster and the player state. Any of these may be missing, so calls into them are guarded by
 * null checks. A READY state from the server leads to a delayed call by name, which is answered by
 * a handler registered in the constructor. ReleaseSeats does the teardown for both the destroy
 * hook and the destructor, and a flag makes it run once.
 */
#include "scenes/room/SceneRoom.h"

#include <nlohmann/json.hpp>

#include "board/visual/EffectManager.h"
#include "board/visual/GameBoardElementBase.h"
#include "core/app/Main.h"
#include "core/media/Sound.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "engine/objects/GameObject.h"
#include "menus/base/Menu.h"
#include "menus/loading/MenuConnectingNetwork.h"
#include "menus/loading/MenuLoading.h"
#include "net/hooks/ScreenHooks.h"
#include "scenes/base/SceneCommands.h"
#include "scenes/room/RoomScreenHooks.h"

namespace game {

// The handler names must match the names used with Invoke exactly. The lambdas call virtual
// methods, so the version of the derived room runs when a message arrives.
SceneRoom::SceneRoom() {
    GameBoardElementBase::InstallRoomMoveHandlers(*this);
    SetHandler("OnPlayBeginningStoryUnit", [this](const engine::Message&) { OnPlayBeginningStoryUnit(); });
    SetHandler("OnPlayReady", [this](const engine::Message&) { OnPlayReady(); });
}

// Covers a scene object that goes without its destroy hook; after OnDestroy this call does
// nothing.
SceneRoom::~SceneRoom() {
    ReleaseSeats();
}

// One record is shared by all rooms and outlives each scene, so a reply can be stored before the
// room exists. It keeps its values until the next reply.
SceneRoom::srdRoomInfo& SceneRoom::Information() {
    static srdRoomInfo information;
    return information;
}

void SceneRoom::OnRequestRoomOpen(const JsonNode& jsData) {
    srdRoomInfo& info = Information();
    info.RoomType = static_cast<endRoomType>(jsData.GetInt("Type"));
    info.RoomIndex = jsData.GetInt64("RoomIndex");
    info.RoomTier = jsData.GetInt("RoomTier");
    info.UsedCloud = jsData.GetInt("UsedCloud");
}

// The pointers are not owned and end with ReleaseSeats. Empty slots stay in the list as null, so
// positions match those in Seat.
std::vector<GameSeat*> SceneRoom::SeatList() const {
    std::vector<GameSeat*> seats;
    seats.reserve(Seat.size());
    for (const auto& seat : Seat) seats.push_back(seat.get());
    return seats;
}

GameBoard* SceneRoom::PlayerBoard() const {
    const Mine* mine = Mine::Existing();
    return mine ? mine->Board : nullptr;
}

// --- back key ---

bool SceneRoom::CloseHighestMenuByEscapeKey() {
    Menu* highest = Menu::HighestMenu();
    if (!highest) return false;
    const std::string_view type = highest->ClassName();
    // For a type the key may not close, the answer is true only for a subtitle that cannot be
    // closed in its present state.
    if (!Menu::IsCloseByEscapekey(type))
        return type == Menu::TypeMenuSubtitle && !highest->IsCloseByEscapeKeyState();
    // The special types come before the plain close at the end. A dialog is answered with no
    // button instead of just being hidden.
    if (type == Menu::TypeMenuConfirm) {
        highest->StartRoutine(highest->OnClickFunc(nullptr), "OnClickFunc");
        return true;
    }
    if (type == Menu::TypeMenuLoading || type == Menu::TypeMenuReadyGo) return true;
    // Closing the result screen also leaves the room.
    if (type == Menu::TypeMenuGameEnd) {
        highest->SetActive(false, true);
        SceneCommands::Main().RoomClose();
        return true;
    }
    // A tutorial that may not close yet stays open but still answers true; otherwise it reaches
    // the plain close below.
    if (type == Menu::TypeMenuTutorial && !highest->IsCloseByEscapeKeyState()) return true;
    if (type == Menu::TypeMenuQuest) {
        // The goal popup closes through its animation when the hook is connected, and at once when
        // it is not.
        if (const auto& close = RoomScreenHooks::Main().MenuQuest_OnStartDeactivate) {
            close(*highest);
        } else {
            highest->SetActive(false, true);
        }
        return true;
    }
    highest->SetActive(false, true);
    return true;
}

// --- scene hooks ---

void SceneRoom::PlayBGM() {
    if (Sound::IsUsable()) Sound::Instance()->PlayBGM("BGM/BGM_Game", 0.15f, Sound::PLAY_ONE_SOURCE);
}

engine::Routine SceneRoom::OnStart() {
    // A second start ends here, so the music and OnStartGame do not run again.
    if (IsSetFlag(endSceneFlag::STARTED)) co_return;
    PlayBGM();
    Main::UnsetFlag(Main::REQUESTED_GAME_START);
    OnStartGame();
    co_await Scene::OnStart();
}

void SceneRoom::OnActivate() {
    DisableComboEffect();
    Scene::OnActivate();
}

void SceneRoom::OnDisable() {
    DisableComboEffect();
}

void SceneRoom::OnDestroy() {
    ReleaseSeats();
}

void SceneRoom::ReleaseSeats() {
    if (released_) return;
    // Set before the work begins, so a call that comes back here during the teardown returns at
    // once.
    released_ = true;
    // At quit the player state may already be gone, and it is not asked to change then.
    if (!Main::IsSetFlag(Main::QUIT)) {
        // The player state points at a seat and its board, so it must let go before the seats are
        // deleted below.
        if (Mine* mine = Mine::Existing()) mine->ResetRoomInformation();
    }
    if (Monster) Monster->DestroyMonster();
    for (auto& seat : Seat) {
        if (!seat) continue;
        seat->Uninitialize();
        seat.reset();
    }
    if (EffectManager::IsUsable()) {
        EffectManager* effects = EffectManager::Instance();
        effects->ClearList();
        // Leaves the effect manager without a pointer to a seat that has just been deleted.
        effects->Update_Seat(nullptr);
    }
}

void SceneRoom::OnUpdate() {
    if (Monster) Monster->OnUpdate();
    for (auto& seat : Seat)
        if (seat) seat->OnUpdate();
}

void SceneRoom::OnPressGameBoard(const Controller::srdLastPress& srPress) {
    if (Mine* mine = Mine::Existing()) mine->OnPressGameBoard(srPress);
}

void SceneRoom::OnDragGameBoard(const Controller::srdLastDrag& srDrag) {
    if (Mine* mine = Mine::Existing()) mine->OnDragGameBoard(srDrag);
}

void SceneRoom::OnTurnGameBoard(const Controller::srdLastTurn& srTurn) {
    if (Mine* mine = Mine::Existing()) mine->OnTurnGameBoard(srTurn);
}

void SceneRoom::OnUpdatePlayerStatus() {
    if (Menu::IsActive(Menu::TypeMenuShopInGame)) {
        if (Menu* shop = Menu::RegisteredMenu(Menu::TypeMenuShopInGame)) shop->OnChangeMineStatus();
    }
}

engine::Routine SceneRoom::OnLogined() {
    MenuConnectingNetwork::Close();
    if (Main::IsSetFlag(Main::DEV_MODE)) {
        Debug::Log(TextFormat::Format("개발자 모드 로그인 성공 : {0}", {Mine::GetNick(true)}));
        const int stage = API::StrToInt(Main::GetSetting("DefaultStage", false));
        SceneCommands::Main().RoomRequestNew(stage);
    }
    Main::UnsetFlag(Main::REQUESTED_GAME_START);
    MenuLoading::Close();
    co_return;
}

void SceneRoom::OnChangeHurdleState() {
    if (Menu* display = MenuRoomInstance.Get()) display->OnChangeHurdleState();
}

// --- server events ---

engine::Routine SceneRoom::OnRequestRoomExit() {
    // The result screen's state is set before the change of scene is asked for.
    ScreenHooks::Main().MenuGameEnd_SetState(Menu::endProgressState::COMPLETE);
    ChangeScene(endSceneType::LOBBY, true, Main::NONE);
    co_return;
}

engine::Routine SceneRoom::OnRequestRoomRestart() {
    ChangeScene(endSceneType::ROOM_PRIVATE, false, Main::NONE);
    co_return;
}

void SceneRoom::OnServerGameState(end_COMMAND_STOC_GAME_STATE enState, int itParam) {
    // The seats hear of the state before the player state does. On READY the turn gate closes in
    // between, and the story units follow 0.2 seconds later.
    for (auto& seat : Seat)
        if (seat) seat->OnServerGameState(enState, itParam);
    if (enState == end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_READY) {
        SetIsAbleProgressTurn(false);
        Invoke("OnPlayBeginningStoryUnit", STORY_UNIT_DELAY);
    }
    if (Mine* mine = Mine::Existing())
        StartRoutine(mine->OnServerGameState(enState, itParam), "OnServerGameState");
}

void SceneRoom::OnServerGameAction(const nlohmann::json& jsAction) {
    for (auto& seat : Seat)
        if (seat) seat->OnServerGameAction(jsAction);
}

void SceneRoom::DisableComboEffect() {
    for (auto& seat : Seat)
        if (seat) seat->GetBoard().DisableComboEffect();
}

}  // namespace game
