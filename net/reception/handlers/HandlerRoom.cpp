// Reply handlers: the room entries (world and stage tables, world unlocking, entering, leaving
// and restarting a room).
#include "core/app/Main.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "core/text/TextFormat.h"
#include "data/mine/Mine.h"
#include "data/stage/Stage.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/Reception.h"
#include "net/reception/ReceptionTableCache.h"
#include "net/reception/ReceptionTypes.h"
#include "net/reception/handlers/ReplyTargets.h"
#include "scenes/base/Scene.h"

namespace game {
namespace {

using C = endSTOCCommand;
using ProgressState = Menu::endProgressState;

// The room-open reply is applied with its own copy: the routines run after the entry is gone.
JsonNode Copy(const ReplyEntry& entry) {
    // Copies the JSON as well as the command name, so the result borrows nothing from the entry.
    // Func_COMMAND_STOC_ROOM_OPEN takes a fresh copy for each routine it starts.
    return JsonNode(entry.Node().Copy(), std::string(entry.CommandName()));
}

}  // namespace

void Reception::Func_COMMAND_STOC_ROOM_STAGE_LIST(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ROOM_STAGE_LIST, jsData);
    if (!entry.RequireObject().Valid()) return;
    // The lambda captures nothing and works on the table it is given, which it wraps in a new node
    // under the command's name; Mine is looked up when it runs.
    ReceptionTableCache::Apply(C::ROOM_STAGE_LIST, jsData, [](const engine::OrderedJson& table) {
        if (Mine* mine = Mine::Instance()) mine->ParseStageList(JsonNode(table, "ROOM_STAGE_LIST"));
    });
}

void Reception::Func_COMMAND_STOC_ROOM_WORLD_LIST(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ROOM_WORLD_LIST, jsData);
    if (!entry.RequireObject().Valid()) return;
    ReceptionTableCache::Apply(C::ROOM_WORLD_LIST, jsData, [](const engine::OrderedJson& table) {
        if (Mine* mine = Mine::Instance()) mine->ParseWorldList(JsonNode(table, "ROOM_WORLD_LIST"));
    });
}

void Reception::Func_COMMAND_STOC_ROOM_WORLD_READY(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ROOM_WORLD_READY, jsData);
    if (!entry.RequireObject().Valid()) return;
    // Outside the lobby neither step below happens, so the world lock is not updated either.
    if (ReplyTargets::PresentScene(entry, ReplyTargets::kSceneLobby) == nullptr) return;
    // The lock data is stored before the unlock menu opens, so the menu can rely on Mine being up
    // to date; both get the same node.
    if (Mine* mine = Mine::Instance()) mine->ParseWorldLock(entry.Node());
    ScreenHooks::Main().MenuUnlockWorld_Show(ReplyTargets::HighestMenu(), entry.Node());
}

// Prepares the data of an unlocked world and then starts the unlocking. The stage index and the
// player's world are set first because OnUnlockingWorld takes no arguments and would otherwise
// start from the old values.
void Reception::Func_COMMAND_STOC_ROOM_WORLD_OPEN(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ROOM_WORLD_OPEN, jsData);
    entry.RequireObject();
    const int world = entry.Int("WorldIndex");
    const int stage = entry.Int("StageIndex");
    if (!entry.Valid() || ReplyTargets::PresentScene(entry, ReplyTargets::kSceneLobby) == nullptr) return;
    ReplyTargets::HideMenu("MenuUnlockWorld");
    Stage* stages = Stage::Instance();
    // Stage and Mine are checked separately: with one of them absent, the other still gets its
    // part.
    if (stages != nullptr) stages->SetUnlockStageIndex(stage);
    if (Mine* mine = Mine::Instance()) mine->Information.World = world;
    if (stages != nullptr) stages->OnUnlockingWorld();
}

void Reception::Func_COMMAND_STOC_ROOM_READY(CommCmdInstance& /*ciInstance*/, const Data& /*jsData*/) {}

void Reception::Func_COMMAND_STOC_ROOM_RECORD(CommCmdInstance& /*ciInstance*/, const Data& /*jsData*/) {}

void Reception::Func_COMMAND_STOC_ROOM_RECORD_RESET(CommCmdInstance& /*ciInstance*/, const Data& /*jsData*/) {
}

// Books what a started game has cost: the clouds used, the items chosen beforehand, and one more
// game played. Both members must be readable and Mine present, or nothing is counted.
void Reception::Func_COMMAND_STOC_ROOM_REQUEST(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ROOM_REQUEST, jsData);
    entry.RequireObject();
    const int usedCloud = entry.Int("UsedCloud");
    const std::string preItems = entry.Text("PreItem");
    if (!entry.Valid()) return;
    Mine* mine = Mine::Instance();
    if (mine == nullptr) return;
    mine->AddAchievementPoint(endAchievementType::USE_CLOUD, "", EncryptInt(usedCloud));
    // Only real items count: an empty list (or an empty or bad part) names no item.
    std::size_t start = 0;
    // Walks the parts between the '|' signs. "3|5" has length 3: the first part ends at 1, start
    // becomes 2, the second part ends at 3, start becomes 4 and the loop stops. The <= lets an
    // empty list make one pass with an empty part; substr accepts a start equal to the length.
    while (start <= preItems.size()) {
        std::size_t end = preItems.find('|', start);
        if (end == std::string::npos) end = preItems.size();
        const int item = API::StrToInt(std::string_view(preItems).substr(start, end - start));
        // Adds a point per part, so an item named twice is counted twice.
        if (item > 0) mine->AddAchievementPoint(endAchievementType::USE_ITEM, API::IntToStr(item, false));
        start = end + 1;
    }
    ++mine->Information.GameCount;
}

// Opens the room in up to three steps: the lobby's routine, Mine's routine, then the room hook.
// The stage index is read here for the check and the log; the steps get the reply as a whole.
void Reception::Func_COMMAND_STOC_ROOM_OPEN(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ROOM_OPEN, jsData);
    entry.RequireObject();
    const int stage = entry.Int("StageIndex");
    if (!entry.Valid()) return;
    Debug::Log(TextFormat::Format("[안내] 방 입장 요청 수신 (StageIndex {0})", {stage}));
    ScreenHooks& hooks = ScreenHooks::Main();
    // Without a lobby scene this step is skipped, and the other two still run.
    if (Scene* lobby = Scene::GetPresentScene(ReplyTargets::kSceneLobby))
        ReplyTargets::StartOnReception(hooks.SceneLobby_OnRequestRoom(*lobby, Copy(entry)), "OnRequestRoom");
    // The entries after this one wait for the room scene.
    if (!Scene::IsGameRoom()) Main::SetFlag(Main::HOLD_PACKET);
    if (Mine* mine = Mine::Instance())
        ReplyTargets::StartOnReception(mine->OnRequestRoom(Copy(entry)), "OnRequestRoom");
    // This hook is called directly while the entry still exists, so it can take the node without a
    // copy.
    hooks.SceneRoom_OnRequestRoomOpen(entry.Node());
}

// The reply's body is not read or checked; the entry is there for the scene lookup below. What
// counts is that the command arrived.
void Reception::Func_COMMAND_STOC_ROOM_CLOSE(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ROOM_CLOSE, jsData);
    Debug::Log("[안내] 방 퇴장 요청 수신");
    Scene* room = ReplyTargets::PresentScene(entry, ReplyTargets::kSceneRoom);
    // Returns before the flag is set, so a reply that starts no exit does not leave later entries
    // on hold.
    if (room == nullptr) return;
    // Set before the exit routine starts, so that the entries after this one are already held when
    // it begins.
    Main::SetFlag(Main::HOLD_PACKET);
    ReplyTargets::StartOnReception(ScreenHooks::Main().SceneRoom_OnRequestRoomExit(*room),
                                   "OnRequestRoomExit");
}

// Carries out a room action by scene: a room knows a stage request and a restart, the lobby a
// stage request alone. Another action in these scenes is logged and has no further effect.
void Reception::Func_COMMAND_STOC_ROOM_ACTION(CommCmdInstance& /*ciInstance*/, const Data& jsData) {
    ReplyEntry entry(C::ROOM_ACTION, jsData);
    entry.RequireObject();
    const auto action = entry.Member<end_COMMAND_STOC_ROOM_ACTION>("Action");
    const int param = entry.Int("Param");
    if (!entry.Valid()) return;
    Debug::Log(
        TextFormat::Format("[안내] 방 액션 수신 (Action : {0}, Param {1})", {MemberName(action), param}));
    ScreenHooks& hooks = ScreenHooks::Main();
    const endSceneType type = Scene::GetPresentSceneType();

    if (type == endSceneType::ROOM_PRIVATE) {
        Scene* room = ReplyTargets::PresentScene(entry, ReplyTargets::kSceneRoom);
        if (room == nullptr) return;
        if (action == end_COMMAND_STOC_ROOM_ACTION::ACTION_STOC_ROOM_ACTION_REQUEST_STAGE) {
            // "Param" goes to the ready menu as its second argument; the restart action below does
            // not use it.
            hooks.MenuGameReady_Show(ReplyTargets::HighestMenu(), param);
            hooks.MenuGameEnd_SetState(ProgressState::IDLE);
        } else if (action == end_COMMAND_STOC_ROOM_ACTION::ACTION_STOC_ROOM_ACTION_RESTART) {
            // The pause menu is hidden before the restart routine starts, and the end screen is
            // set to COMPLETE after it was started, which does not mean that the restart has
            // finished.
            ReplyTargets::HideMenu("MenuPause");
            ReplyTargets::StartOnReception(hooks.SceneRoom_OnRequestRoomRestart(*room),
                                           "OnRequestRoomRestart");
            hooks.MenuGameEnd_SetState(ProgressState::COMPLETE);
        }
    } else if (type == endSceneType::LOBBY) {
        if (ReplyTargets::PresentScene(entry, ReplyTargets::kSceneLobby) == nullptr) return;
        if (action == end_COMMAND_STOC_ROOM_ACTION::ACTION_STOC_ROOM_ACTION_REQUEST_STAGE)
            hooks.MenuGameReady_Show(ReplyTargets::HighestMenu(), param);
    } else {
        // In other scenes nothing is changed; the log names the two scenes in which the action
        // would have been accepted.
        ReplyTargets::LogNotForScene(entry, "ROOM_PRIVATE, LOBBY");
    }
}

}  // namespace game
