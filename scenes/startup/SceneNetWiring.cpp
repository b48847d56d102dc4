#include "scenes/startup/SceneNetWiring.h"

#include <any>
#include <memory>
#include <string>
#include <utility>

#include "engine/log/Log.h"
#include "menus/confirm/MenuConfirm.h"
#include "net/comm/Comm.h"
#include "net/hooks/ScreenHooks.h"
#include "net/transmission/Transmission.h"
#include "scenes/base/SceneCommands.h"
#include "scenes/lobby/SceneLobby.h"
#include "scenes/room/SceneRoomPrivate.h"
#include "scenes/title/SceneTitle.h"

namespace game {
namespace {

// The handlers pass the present scene of the class they asked for; a scene of another class
// here would be a wiring fault, logged rather than cast blindly.
template <class T>
T* As(Scene& scene, const HookBase& hook) {
    if (scene.IsClass(T::kClassName)) return static_cast<T*>(&scene);
    engine::Log::Warning("[경고] " + hook.Name() + ": the present scene is not a " +
                         std::string(T::kClassName));
    return nullptr;
}

engine::Routine Nothing() {
    co_return;
}

// The transport's answer, kept in a type of its own so that the dialog can be asked afterwards
// whether it took this call's answer or refused the type.
struct TransportAnswer {
    CommHooks::ConfirmAnswer answer;
    std::shared_ptr<int> token = std::make_shared<int>(0);
    ConfirmTypes::endConfirmReturnType operator()(bool blAnswer, ConfirmTypes::endButtonType) const {
        if (answer) answer(blAnswer);
        return ConfirmTypes::endConfirmReturnType::CLOSE;
    }
};

// The transport's network error and retry dialogs are the real dialog over the highest menu.
void ConnectTransportDialogs() {
    CommHooks& comm = Comm::Hooks();
    comm.ShowConfirm = [](endConfirmType enType, CommHooks::ConfirmAnswer vaAnswer, bool blPriority) {
        TransportAnswer answer{std::move(vaAnswer)};
        const std::shared_ptr<int> token = answer.token;
        MenuConfirm* dialog = MenuConfirm::Show(Menu::HighestMenu(), enType, false, answer);
        if (!dialog || !dialog->IsShowing() || !dialog->IsCurrentConfirmType(enType)) return false;
        const auto* taken = dialog->FuncAnswerCallback.target<TransportAnswer>();
        if (!taken || taken->token != token) return false;  // the same type was up already
        if (blPriority) dialog->SetPriorityMode(true);
        return true;
    };
    comm.SetConfirmCallBackParam = [](std::any vaParam) {
        MenuConfirm::SetCallBackParam(std::move(vaParam));
    };
    comm.OnReceiveConfirmMessage = [](endConfirmType enType) { MenuConfirm::OnReceiveMessage(enType); };
}

}  // namespace

void ConnectSceneNetServices() {
    ConnectTransportDialogs();
    SceneCommands& commands = SceneCommands::Main();
    commands.ServerLogin = [](CommWWWCallBack onFailure) {
        (void)Transmission::Func_COMMAND_CTOS_SERVER_LOGIN(std::move(onFailure));
    };
    commands.RoomLobby = [] { Transmission::Func_COMMAND_CTOS_ROOM_LOBBY(); };
    commands.RoomRequestNew = [](int itStageIndex) {
        Transmission::Func_COMMAND_CTOS_ROOM_REQUEST(endRoomRequestType::ROOM_REQUEST_TYPE_NEW, itStageIndex,
                                                     {}, {});
    };
    commands.RoomClose = [] { Transmission::Func_COMMAND_CTOS_ROOM_CLOSE({}); };
    // The result screen's leaderboard callbacks are not connected until that screen exists.
    commands.GameResult = [](endGameOverReason enReason) {
        if (!Transmission::StartGameResult(enReason, {}, {}))
            engine::Log::Warning("[경고] GAME_RESULT: no command manager to run the result on");
    };

    ScreenHooks& hooks = ScreenHooks::Main();
    // Until the stage start popup registers itself, a chosen stage starts at once, without
    // pre-items, so a run still reaches the room; the popup's own startup replaces this.
    if (!hooks.MenuGameReady_Show)
        hooks.MenuGameReady_Show = [](Menu* /*opener*/, int itStageIndex) {
            engine::Log::Warning("[경고] 스테이지 시작 팝업이 없어 바로 스테이지를 요청함 (Stage : " +
                                 std::to_string(itStageIndex) + ")");
            SceneCommands::Main().RoomRequestNew(itStageIndex);
        };
    hooks.SceneTitle_OnRequestClientUpdate = [](Scene& scene) {
        if (SceneTitle* title = As<SceneTitle>(scene, ScreenHooks::Main().SceneTitle_OnRequestClientUpdate))
            title->OnRequestClientUpdate();
    };
    hooks.SceneLobby_OnRequestRoom = [](Scene& scene, JsonNode entry) -> engine::Routine {
        SceneLobby* lobby = As<SceneLobby>(scene, ScreenHooks::Main().SceneLobby_OnRequestRoom);
        return lobby ? lobby->OnRequestRoom(std::move(entry)) : Nothing();
    };
    hooks.SceneRoom_OnRequestRoomOpen = [](const JsonNode& entry) { SceneRoom::OnRequestRoomOpen(entry); };
    hooks.SceneRoom_OnRequestRoomExit = [](Scene& scene) -> engine::Routine {
        SceneRoom* room = As<SceneRoom>(scene, ScreenHooks::Main().SceneRoom_OnRequestRoomExit);
        return room ? room->OnRequestRoomExit() : Nothing();
    };
    hooks.SceneRoom_OnRequestRoomRestart = [](Scene& scene) -> engine::Routine {
        SceneRoom* room = As<SceneRoom>(scene, ScreenHooks::Main().SceneRoom_OnRequestRoomRestart);
        return room ? room->OnRequestRoomRestart() : Nothing();
    };
    hooks.SceneRoom_OnServerGameState = [](Scene& scene, end_COMMAND_STOC_GAME_STATE enState, int itParam) {
        if (SceneRoom* room = As<SceneRoom>(scene, ScreenHooks::Main().SceneRoom_OnServerGameState))
            room->OnServerGameState(enState, itParam);
    };
    hooks.SceneRoom_OnServerGameAction = [](Scene& scene, const JsonNode& entry) {
        if (SceneRoom* room = As<SceneRoom>(scene, ScreenHooks::Main().SceneRoom_OnServerGameAction))
            room->OnServerGameAction(nlohmann::json::parse(entry.Raw().dump()));
    };
    hooks.SceneRoomPrivate_OnReceiveStoryUnit = [](Scene& scene, const JsonNode& entry) {
        if (auto* room = As<SceneRoomPrivate>(scene, ScreenHooks::Main().SceneRoomPrivate_OnReceiveStoryUnit))
            room->OnReceiveStoryUnit(entry);
    };
    hooks.SceneRoomPrivate_OnStageClearType = [](Scene& scene, endRoomStageClearType enType) {
        if (auto* room = As<SceneRoomPrivate>(scene, ScreenHooks::Main().SceneRoomPrivate_OnStageClearType))
            room->OnStageClearType(enType);
    };
    hooks.SceneRoomPrivate_OnGameEnd = [](Scene& scene, const JsonNode& entry) {
        if (auto* room = As<SceneRoomPrivate>(scene, ScreenHooks::Main().SceneRoomPrivate_OnGameEnd))
            room->OnGameEnd(entry);
    };
}

}  // namespace game
