// Fuzz target of the reply dispatch: arbitrary reply text through the reply decoding, the queue
// and every reply handler, in a scene of the input's choosing with menus of the input's choosing
// open, on a real board and monster for the stage and game entries. The first byte picks the
// scene, the second the open menus and the encoding; the rest is the reply body.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/monster/GameMonster.h"
#include "board/seat/GameSeat.h"
#include "core/app/CoreStartup.h"
#include "core/app/Main.h"
#include "core/platform/API.h"
#include "core/platform/Debug.h"
#include "data/mine/DataHooks.h"
#include "data/mine/DataStartup.h"
#include "data/mine/Mine.h"
#include "data/mine/MineSeatServices.h"
#include "data/notice/Notice.h"
#include "data/stage/Stage.h"
#include "engine/app/Application.h"
#include "engine/app/EngineReset.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UiKit.h"
#include "fuzz/support/FuzzSupport.h"
#include "menus/base/Menu.h"
#include "menus/base/MenuRegistry.h"
#include "menus/base/MenuServices.h"
#include "net/comm/Comm.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/Reception.h"
#include "net/startup/NetStartup.h"
#include "net/transmission/Transmission.h"
#include "scenes/SceneStartup.h"
#include "scenes/base/Scene.h"
#include "scenes/base/SceneServices.h"

namespace {

using namespace game;

// Stands in for a real scene by answering IsClass to a chosen name and, where one is given, a
// chosen base name; other names go on to Scene.
class FuzzScene : public Scene {
  public:
    FuzzScene(std::string className, std::string baseClass)
        : className_(std::move(className)), baseClass_(std::move(baseClass)) {}
    [[nodiscard]] bool IsClass(std::string_view name) const override {
        return name == className_ || (!baseClass_.empty() && name == baseClass_) || Scene::IsClass(name);
    }

  private:
    std::string className_;
    std::string baseClass_;
};

// Gives a menu object whatever class name the input asks for. ClassName returns a view of the
// member string, so the view is good only as long as the menu lives.
class FuzzMenu : public Menu {
  public:
    explicit FuzzMenu(std::string className) : className_(std::move(className)) {}
    [[nodiscard]] std::string_view ClassName() const override { return className_; }

  private:
    std::string className_;
};

struct SceneChoice {
    const char* className;
    const char* baseClass;
    endSceneType type;
};
// Picked by the first input byte modulo the row count: byte 6 gives row 2, SceneRoomPrivate, which
// also answers to SceneRoom. The row with null names means that no scene object is made.
constexpr SceneChoice kScenes[] = {
    {"SceneTitle", "", endSceneType::TITLE},
    {"SceneLobby", "", endSceneType::LOBBY},
    {"SceneRoomPrivate", "SceneRoom", endSceneType::ROOM_PRIVATE},
    {nullptr, nullptr, endSceneType::NONE},
};
// Each name takes the bit of its index in the second input byte. Seven names fill bits 0 to 6 and
// bit 7 selects the encoding, so an eighth name would clash with it.
constexpr const char* kMenus[] = {"MenuLoading",   "MenuGameEnd",  "MenuShop",     "MenuShopItem",
                                  "MenuGameReady", "MenuGemGacha", "MenuGemResult"};

// Members are destroyed in reverse order, so the seat goes first, while the monster and services
// it was wired to still exist. Keep seat last.
struct Room {
    MineSeatServices services;
    GameMonster monster;
    std::unique_ptr<GameSeat> seat;
};

// Runs before and after each input, so that no singleton state carries over and a failing input
// can be replayed alone. A new singleton touched by the handlers needs its reset here too.
void ResetAll() {
    DisconnectDataServices();
    engine::HttpClient::ResetForTests();
    engine::ResetEngineState();
    Main::ResetForTests();
    engine::PreferenceStore::ResetForTests();
    API::ResetForTests();
    Debug::ResetForTests();
    Menu::ResetForTests();
    MenuServices::Reset();
    SceneServices::Reset();
    Scene::ResetForTests();
    Comm::ResetForTests();
    Reception::ResetForTests();
    Transmission::ResetForTests();
    Mine::ResetForTests();
    Stage::ResetForTests();
    Notice::ResetForTests();
    DataHooks::ResetForTests();
    ScreenHooks::ResetForTests();
}

// Every screen hook touches what it is given, so the handlers' values are all read.
void ConnectScreenDoubles(Room& room) {
    ScreenHooks& h = ScreenHooks::Main();
    // Dump walks the whole JSON value, so a damaged node shows up here even though the text is
    // thrown away.
    auto node = [](const JsonNode& entry) { (void)entry.Dump(); };
    h.SceneTitle_OnReceiveLicense = [](Scene&, const std::string& a, const std::string& b) {
        (void)(a.size() + b.size());
    };
    h.SceneTitle_OnRequestClientUpdate = [](Scene&) {};
    // The node is taken by value, so the coroutine frame holds its own JsonNode rather than a
    // reference to the caller's.
    h.SceneLobby_OnRequestRoom = [](Scene&, JsonNode entry) -> engine::Routine {
        (void)entry.Dump();
        co_return;
    };
    h.MenuLobbyWorld_RepeatActiveMenuAttendanceBook = [](Scene&) {};
    h.SceneRoom_OnRequestRoomOpen = node;
    h.SceneRoom_OnRequestRoomExit = [](Scene&) -> engine::Routine { co_return; };
    h.SceneRoom_OnRequestRoomRestart = [](Scene&) -> engine::Routine { co_return; };
    // This hook and the next hold room by reference and call into its seat, so neither may run
    // once the room is destroyed.
    h.SceneRoom_OnServerGameState = [&room](Scene&, end_COMMAND_STOC_GAME_STATE state, int param) {
        room.seat->OnServerGameState(state, param);
    };
    h.SceneRoom_OnServerGameAction = [&room](Scene&, const JsonNode& entry) {
        room.seat->OnServerGameAction(nlohmann::json(entry.Raw()));
    };
    h.SceneRoomPrivate_OnReceiveStoryUnit = [node](Scene&, const JsonNode& entry) { node(entry); };
    h.SceneRoomPrivate_OnStageClearType = [](Scene&, endRoomStageClearType) {};
    h.SceneRoomPrivate_OnGameEnd = [node](Scene&, const JsonNode& entry) { node(entry); };
    h.MenuGameReady_Show = [](Menu*, int) {};
    h.MenuGameReady_CoordinateItems = [](endItemIndex) {};
    h.MenuGameEnd_SetState = [](Menu::endProgressState) {};
    h.MenuGameEnd_OnUpdatePlayerStatus = [] {};
    h.MenuRoomPrivate_OnRequestRoom = [](int) {};
    h.MenuRoomPrivate_OnClickItem = [](endItemIndex, bool) {};
    h.MenuUnlockWorld_Show = [node](Menu*, const JsonNode& entry) { node(entry); };
    h.MenuWorldRankReward_Show = [node](Menu*, const JsonNode& entry) { node(entry); };
    h.MenuCardReward_Show = [node](ScreenHooks::endCardRewardType, const JsonNode& entry) { node(entry); };
    h.MenuShop_IsKeepMenuAfterPurchase = [] { return false; };
    h.MenuShop_OnExchange = node;
    h.MenuShopItem_OnUpdatePlayerStatus = [] {};
    h.MenuGemGacha_SetProgressState = [](Menu::endProgressState) {};
    h.MenuGemGacha_OnStartGacha = [](int) {};
    h.MenuGemChoice_OnStartGacha = [](int) {};
    h.MenuGemResult_OnStartGacha = [](int) {};
    h.MenuGemResult_SetProgressState = [](Menu::endProgressState) {};
    h.MenuReward_Show = [](Menu*, ScreenHooks::endRewardTabType, std::vector<JsonNode> args) {
        for (const JsonNode& arg : args) (void)arg.Dump();
    };
    h.MenuProfile_Show = node;

    CommHooks& comm = Comm::Hooks();
    // Neither confirm double calls the answer callback it is given, so no dialog is ever answered
    // from here.
    comm.ShowConfirm = [](endConfirmType, CommHooks::ConfirmAnswer, bool) { return false; };
    comm.ShowConfirmOver = [](Menu*, endConfirmType, ConfirmTypes::ConfirmAnswerCallback,
                              const FormatArgs& args) {
        for (const FormatValue& arg : args) (void)arg.ToString();
        return true;
    };
    comm.SetConfirmCallBackParam = [](std::any) {};
    comm.OnReceiveConfirmMessage = [](endConfirmType) {};
    // Unlike the stubs around it, this one acts on the real menus, so a reply can close a menu
    // while its handlers run.
    comm.CloseLoading = [] { Menu::CloseMenu(Menu::TypeMenuLoading); };
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Two bytes are needed for the choices; an input of exactly two is still run, with an empty
    // reply body.
    if (size < 2) return 0;
    ResetAll();
    // Set after ResetAll, which resets Debug as well; the same order holds for the settings below.
    Debug::SetDevelopmentBuild(false);
    engine::RegisterUiComponents();
    engine::UiKit::Install();
    ConnectCoreServices();
    ConnectSceneServices();
    ConnectDataServices();
    ConnectNetServices();
    Main::SetSetting("LOGIN_GROUP", "LIVE", true);
    Main::SetSetting("LOGIN_ID", "fuzz", true);

    // Parent of every menu object made below, and on the same layer 9 that they and OpenMenu use.
    engine::GameObject* camera = engine::GameObject::Create("Camera_Menu");
    camera->SetLayer(9);
    camera->SetTag("CameraObject");
    camera->AddComponent<engine::UICamera>();

    auto room = std::make_unique<Room>();
    room->seat = std::make_unique<GameSeat>(0, 5, 5);
    room->seat->Initialize();
    room->seat->SetMonster(&room->monster);
    // The board and the monster share one services object, which is attached to both before either
    // is pointed at it.
    room->services.Attach(room->seat->Board.get(), &room->monster);
    room->seat->Board->SetServices(&room->services);
    room->monster.SetServices(&room->services);
    // Mine gets a raw pointer; the room keeps ownership, so Mine's room state has to be reset
    // before the room goes.
    Mine::Instance()->BindSeat({room->seat.get()});
    ConnectScreenDoubles(*room);

    const SceneChoice& choice = kScenes[data[0] % std::size(kScenes)];
    if (choice.className != nullptr) {
        engine::GameObject* object = engine::GameObject::Create(choice.className);
        // The scene object and SceneServices are given the same type, so both sources agree on the
        // present scene.
        object->AddComponent<FuzzScene>(choice.className, choice.baseClass)->SetPresentSceneType(choice.type);
        SceneServices::SetPlayerSceneType(choice.type);
    }
    Menu* opener = nullptr;
    // Opens the chosen menus in table order, each with the one before as its opener. A second byte
    // of 0x05 has bits 0 and 2 set: MenuLoading opens with no opener, then MenuShop with the
    // result of that call.
    for (std::size_t i = 0; i < std::size(kMenus); ++i) {
        if ((data[1] & (1u << i)) == 0) continue;
        engine::GameObject* object = engine::GameObject::Create(kMenus[i], camera);
        object->SetLayer(9);
        object->AddComponent<engine::UIPanel>();
        object->AddComponent<FuzzMenu>(kMenus[i]);
        // Made inactive first, so that OpenMenu meets a closed menu.
        object->SetActive(false);
        opener = Menu::OpenMenu(kMenus[i], opener, 9);
    }
    // With the top bit set, NO_ENCRYPT is left out of the call flags below and the body is treated
    // as encoded; with it clear, the body is taken as plain text. ALERT_ERROR is set either way.
    const bool encoded = (data[1] & 0x80) != 0;

    auto created = std::make_unique<CommCmdInstance>("http://127.0.0.1:9/cmd_live_1004/ctos/fuzz.kxd",
                                                     endCTOSCommand::SERVER_PING);
    // The downcast relies on PrepareCall handing back the CommCmdInstance it was given.
    auto* exchange = static_cast<CommCmdInstance*>(Comm::Instance()->PrepareCall(
        std::move(created), {}, {}, {},
        (encoded ? endCommCallFlag::NONE : endCommCallFlag::NO_ENCRYPT) | endCommCallFlag::ALERT_ERROR));
    // The reply is handed straight to the exchange, so no server is needed. The body starts after
    // the two choice bytes: a 10-byte input gives an 8-byte reply.
    exchange->ProcessReply(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));

    // Held entries run once the hold is gone, as after a scene switch; then a few frames pass.
    Main::UnsetFlag(Main::HOLD_PACKET);
    for (int i = 0; i < 3; ++i) engine::Application::Main().RunFrame(0.5);

    // Comes after the frames, whose held entries may still use the seat, and before the room is
    // destroyed. Existing() may give null, in which case there is nothing to reset.
    if (Mine* mine = Mine::Existing()) mine->ResetRoomInformation();
    room.reset();
    // Nothing may outlive the input: objects left to static destruction would meet registries
    // that are already gone.
    ResetAll();
    return 0;
}
