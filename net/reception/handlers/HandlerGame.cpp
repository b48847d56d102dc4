// Reply handlers: the game entries (stage start, stage result, the server's game actions).
#include <nlohmann/json.hpp>

#include "board/monster/GameMonster.h"
#include "board/rules/GameBoard.h"
#include "board/seat/GameSeat.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/Reception.h"
#include "net/reception/handlers/ReplyTargets.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

using C = endSTOCCommand;

}  // namespace

// Brings the server's game replies to the board, the monster and the room scene. A stage reply
// finds the player's seat through Mine, loads the board and the monster and then tells the room to
// start; a result reply ends the game, and an action reply is passed to the room. Each handler
// needs its room scene to be present and drops the reply otherwise. The stage handler checks seat,
// board and monster before it changes anything, so a lacking part cannot leave a stage half set
// up.
void Reception::Func_COMMAND_STOC_GAME_STAGE(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::GAME_STAGE, jsData);
    entry.RequireObject();
    const std::string levelDesign = entry.Text("LevelDesign");
    const int clearType = entry.Int("ClearType");
    if (!entry.Valid()) return;
    Scene* room = ReplyTargets::PresentScene(entry, ReplyTargets::kSceneRoomPrivate);
    if (room == nullptr) return;
    // The room binds its seats into the player state when it becomes active; the player's seat
    // is the first seat of a single-player room.
    Mine* mine = Mine::Instance();
    GameSeat* seat = mine ? mine->Seat : nullptr;
    GameMonster* monster = seat ? seat->GetMonster() : nullptr;
    // Mine needs no test of its own: a seat that is not null was taken from it, so mine can be
    // used below.
    if (seat == nullptr || seat->Board == nullptr || monster == nullptr) {
        Debug::LogError("[경고] 스테이지를 받을 좌석, 보드나 몬스터가 없음 (Command : GAME_STAGE)");
        return;
    }
    GameBoard& board = *seat->Board;
    ScreenHooks& hooks = ScreenHooks::Main();

    mine->AssignPreItems(entry.Node());
    board.ApplyLevelDesign(levelDesign);
    // The board takes a plain nlohmann::json, so the reply is converted into a copy, whose keys no
    // longer keep the order of the reply.
    board.OnReceiveBoard(nlohmann::json(jsData));
    hooks.SceneRoomPrivate_OnReceiveStoryUnit(*room, entry.Node());
    monster->OnReceiveStage(jsData);
    // Runs once the level design, the board and the monster have been given their data, so the
    // start items act on the loaded stage.
    board.ApplyStartItems();
    hooks.SceneRoomPrivate_OnStageClearType(*room, static_cast<endRoomStageClearType>(clearType));
    // READY and START follow each other directly and come last, so the room starts on a stage that
    // is already set up.
    hooks.SceneRoom_OnServerGameState(*room, end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_READY, 0);
    hooks.SceneRoom_OnServerGameState(*room, end_COMMAND_STOC_GAME_STATE::ACTION_STOC_GAME_STATE_START, 0);
}

void Reception::Func_COMMAND_STOC_GAME_RESULT(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::GAME_RESULT, jsData);
    if (!entry.RequireObject().Valid()) return;
    Scene* room = ReplyTargets::PresentScene(entry, ReplyTargets::kSceneRoomPrivate);
    if (room == nullptr) return;
    // One result per game: a second one while the result screen shows changes nothing.
    if (ReplyTargets::IsMenuOpen("MenuGameEnd")) {
        Debug::LogWarning("[경고] 결과 화면이 열려 있어 게임 결과를 무시함 (Command : GAME_RESULT)");
        return;
    }
    // The entry is only checked to be an object here; its fields are passed on unread.
    ScreenHooks::Main().SceneRoomPrivate_OnGameEnd(*room, entry.Node());
}

void Reception::Func_COMMAND_STOC_GAME_ACTION(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::GAME_ACTION, jsData);
    // Logged as raw dumps before the checks, so that an action that does not read still leaves a
    // trace.
    const JsonNode& node = entry.Node();
    Debug::Log(TextFormat::Format("[안내] 게임 액션 수신 (Action : {0}, Param1 {1}, Param2 {2})",
                                  {node["Action"].Dump(), node["Param1"].Dump(), node["Param2"].Dump()}));
    entry.RequireObject();
    (void)entry.Member<end_COMMAND_STOC_GAME_ACTION>("Action");
    (void)entry.Int("Param1");
    (void)entry.Int("Param2");
    // The three reads above serve as checks: their values are dropped, and the room gets the node
    // itself.
    if (!entry.Valid()) return;
    Scene* room = ReplyTargets::PresentScene(entry, ReplyTargets::kSceneRoom);
    if (room == nullptr) return;
    ScreenHooks::Main().SceneRoom_OnServerGameAction(*room, node);
}

}  // namespace game
