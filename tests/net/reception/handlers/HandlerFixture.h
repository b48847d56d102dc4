/*
 * Feeds server replies to the real reception code and turns the visible effects into text lines,
 * so a test can compare a whole call sequence at once. SetUp resets the shared singletons,
 * connects the services and only then installs the recording hooks, because the reset clears hooks
 * too. A test then typically presents a scene, opens menus, clears the journal and calls Dispatch,
 * after which the effects can be checked directly. The hooks refer to the fixture's own members,
 * so they must not be called once it is gone; TearDown resets them for that reason.
 */
#pragma once
// The fixture of the reply handler tests: a fresh engine, menu framework, player state, transport
// and reply queue around each case; a present scene of any class (SceneDouble); menus of any
// class opened by code; and recording doubles of every screen hook and of the transport's dialog
// hooks, all writing into one journal in call order. A reply is dispatched through the real
// decoding, queue and handler table, on an exchange whose callbacks write into the journal too.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Main.h"
#include "core/values/EnumText.h"
#include "data/mine/DataHooks.h"
#include "data/mine/DataStartup.h"
#include "data/mine/Mine.h"
#include "data/notice/Notice.h"
#include "data/stage/Stage.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "menus/helpers/MenuHooks.h"
#include "net/comm/Comm.h"
#include "net/hooks/ScreenHooks.h"
#include "net/reception/Reception.h"
#include "net/startup/NetStartup.h"
#include "net/transmission/Transmission.h"
#include "tests/menus/MenuTestSupport.h"

namespace game::handler_tests {

// A present scene of any scene class; its login hook writes into the journal.
class SceneDouble : public Scene {
  public:
    // An empty base class means that the scene has none. The journal is held by reference, so it
    // has to outlive the scene.
    SceneDouble(std::string className, std::string baseClass, std::vector<std::string>& journal)
        : className_(std::move(className)), baseClass_(std::move(baseClass)), journal_(journal) {}

    // A SceneRoomPrivate double answers yes to its own name, to SceneRoom and to whatever Scene
    // itself accepts. The check for an empty base keeps an empty name from matching a scene
    // without one.
    [[nodiscard]] bool IsClass(std::string_view name) const override {
        return name == className_ || (!baseClass_.empty() && name == baseClass_) || Scene::IsClass(name);
    }
    // The co_return makes this a coroutine, as the return type requires; there is nothing to wait
    // for after the line is written.
    engine::Routine OnLogined() override {
        journal_.push_back(className_ + ".OnLogined");
        co_return;
    }
    [[nodiscard]] const std::string& Name() const { return className_; }

  private:
    std::string className_;
    std::string baseClass_;
    std::vector<std::string>& journal_;
};

// A missing opener becomes the word none, so journal lines can be built without a null check at
// each hook.
inline std::string Name(const Menu* menu) {
    return menu ? std::string(menu->ClassName()) : "none";
}

class HandlerTest : public menu_tests::MenuTest {
  protected:
    using F = endCommCallFlag;
    using C = endSTOCCommand;

    // The order matters: the reset disconnects the data services and clears the hooks, so
    // connecting and recording have to follow it.
    void SetUp() override {
        MenuTest::SetUp();
        ResetNetAndData();
        ConnectDataServices();
        ConnectNetServices();
        Main::SetSetting("LOGIN_GROUP", "LIVE", true);
        Main::SetSetting("LOGIN_ID", "player-1", true);
        RecordScreens();
        RecordDialogs();
    }
    // Undoes the net and data state first, while the menu framework set up by the base is still
    // there.
    void TearDown() override {
        ResetNetAndData();
        MenuTest::TearDown();
    }

    // Runs before and after each case, so neither leftovers from another test nor hooks into a
    // destroyed fixture can be met. The data services are disconnected before the singletons
    // holding the data are reset.
    static void ResetNetAndData() {
        DisconnectDataServices();
        engine::HttpClient::ResetForTests();
        Comm::ResetForTests();
        Reception::ResetForTests();
        Transmission::ResetForTests();
        Mine::ResetForTests();
        Stage::ResetForTests();
        Notice::ResetForTests();
        DataHooks::ResetForTests();
        ScreenHooks::ResetForTests();
        MenuHooks::Reset();
    }

    // Makes a scene of the class present with the type (the room classes derive from SceneRoom).
    SceneDouble* Present(const std::string& className, endSceneType type) {
        // SceneRoomPrivate is the one class given a base here. Another room class would not answer
        // to SceneRoom until it is added to this line.
        const std::string base = className == "SceneRoomPrivate" ? "SceneRoom" : "";
        engine::GameObject* object = engine::GameObject::Create(className);
        auto* scene = object->AddComponent<SceneDouble>(className, base, journal);
        // The scene type is held both by the scene and by the scene services; both are set so that
        // code asking either one gets the same answer.
        scene->SetPresentSceneType(type);
        SceneServices::SetPlayerSceneType(type);
        return scene;
    }
    // Opens a menu of the class over the opener, so it is shown and the highest menu.
    Menu* Open(const std::string& className, Menu* opener = nullptr) {
        // The menu is made on first use only, so a test can close a menu and open the same class
        // again.
        if (!Menu::RegisteredMenu(className)) MakeMenu(className);
        return Menu::OpenMenu(className, opener, 9);
    }

    // Dispatches a reply object through decoding, the queue and the handler table.
    CommCmdInstance* Dispatch(const engine::OrderedJson& reply, F flags = F::NONE) {
        // The exchange is nominally a ping to a local address. What gets handled depends on the
        // command named in the reply, not on the one the exchange was made for.
        auto created = std::make_unique<CommCmdInstance>("http://127.0.0.1:9/cmd_live_1004/ctos/test.kxd",
                                                         endCTOSCommand::SERVER_PING);
        // Comm takes ownership of the exchange, and the returned pointer is only borrowed. The
        // cast is valid because a CommCmdInstance was handed in. NO_ENCRYPT is added to the
        // caller's flags because the reply below is passed as plain JSON text.
        auto* exchange = static_cast<CommCmdInstance*>(Comm::Instance()->PrepareCall(
            std::move(created), Note("success"), Note("failure"), {}, flags | F::NO_ENCRYPT));
        // Hands over the reply as if it had just arrived, so no test depends on a server or on
        // timing.
        exchange->ProcessReply(engine::Json::Dump(reply));
        return exchange;
    }
    CommCmdInstance* Dispatch(C command, const engine::OrderedJson& data, F flags = F::NONE) {
        // Wraps the data under the command's name, giving for example
        // {"FUNC_COUPON":{"Return":"USED"}}. Use the other overload for a reply that needs a
        // different outer shape.
        return Dispatch(engine::OrderedJson{{std::string(proto::MemberName(command)), data}}, flags);
    }

    // Active achievement definitions for the kinds and targets, so points given to them count.
    static void Achievements(std::initializer_list<std::pair<endAchievementType, std::string>> kinds) {
        Mine* mine = Mine::Instance();
        mine->Information.Stage = 1;
        // Each call replaces the earlier definitions; it does not add to them. Progress counted so
        // far is lost as well, so call this before the replies whose points are to be checked.
        mine->AchievementTable.clear();
        mine->AchievementJson.reset();
        engine::PreferenceStore::ResetForTests();  // the local progress cache lives there too
        for (const auto& [type, target] : kinds) {
            Mine::srdAchievementElement entry;
            entry.Type = type;
            entry.Target = target;
            entry.MaxStar = 1;
            entry.Levels.push_back({1000, 1});
            // Taken before the entry is added, so the index equals the entry's position: 0 for the
            // first, 1 for the second.
            entry.OrderIndex = static_cast<int>(mine->AchievementTable.size());
            mine->AchievementTable.push_back(entry);
        }
    }
    // The locally counted progress of one achievement.
    [[nodiscard]] static int Points(endAchievementType type, std::string_view target = "") {
        // Returns -1 when no definition matches the type and target, which keeps a missing
        // definition apart from a defined achievement with no cached progress, which gives 0.
        const Mine* mine = Mine::Instance();
        const Mine::srdAchievementElement* entry = mine->GetAchievementElement(type, target);
        return entry ? static_cast<int>(mine->GetCachedAchievementPoint(*entry)) : -1;
    }

    // Compares whole lines, so a line with extra arguments or a different opener does not count.
    [[nodiscard]] int Count(std::string_view line) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), line));
    }
    [[nodiscard]] bool Has(std::string_view line) const { return Count(line) > 0; }

    // Collects log output for the whole test and is not emptied along with the journal. In a loop,
    // a logged text has to be distinctive enough to belong to its own case.
    engine::LogCapture log;
    std::vector<std::string> journal;
    // The answer callback of the last dialog shown, and where answers led.
    ConfirmTypes::ConfirmAnswerCallback lastAnswer;
    std::vector<std::string> answered;

  private:
    // The line is copied into the callback because the argument is gone by the time the exchange
    // ends. The empty routine leaves nothing to wait for.
    CommWWWCallBack Note(std::string line) {
        return [this, line](CommWWWInstance&, const std::any&) -> engine::Routine {
            journal.push_back(line);
            return {};
        };
    }

    void RecordDialogs() {
        CommHooks& hooks = Comm::Hooks();
        hooks.ShowConfirmOver = [this](Menu* opener, endConfirmType type,
                                       ConfirmTypes::ConfirmAnswerCallback answer, const FormatArgs& args) {
            // Arguments follow in brackets and an answer callback adds a suffix, so a dialog with
            // the argument 5 and a callback ends in " [5] with answer".
            std::string line = "dialog " + std::string(MemberName(type)) + " over " + Name(opener);
            for (const FormatValue& arg : args) line += " [" + arg.ToString() + "]";
            if (answer) line += " with answer";
            journal.push_back(line);
            // Moved only after the test above has looked at it. A dialog without a callback also
            // overwrites the one kept from before, so lastAnswer belongs to the latest dialog.
            lastAnswer = std::move(answer);
            return true;
        };
        // The prefix keeps these lines apart from dialogs raised over a menu. The answer callback
        // is not kept here, so a test cannot answer such a dialog through lastAnswer.
        hooks.ShowConfirm = [this](endConfirmType type, CommHooks::ConfirmAnswer, bool) {
            journal.push_back("transport dialog " + std::string(MemberName(type)));
            return true;
        };
        hooks.SetConfirmCallBackParam = [this](std::any param) {
            std::string line = "dialog param";
            // The pointer form of any_cast gives null for another type instead of throwing, so a
            // parameter that is not a list of strings leaves the bare line.
            if (const auto* list = std::any_cast<std::vector<std::string>>(&param))
                for (const std::string& item : *list) line += " [" + item + "]";
            journal.push_back(line);
        };
        hooks.OnReceiveConfirmMessage = [this](endConfirmType type) {
            journal.push_back("MenuConfirm.OnReceiveMessage " + std::string(MemberName(type)));
        };
        // This double also does the real work of closing the loading menu, so later checks of the
        // open menus see the effect.
        hooks.CloseLoading = [this] {
            journal.push_back("MenuLoading.Close");
            Menu::CloseMenu(Menu::TypeMenuLoading);
        };
    }

    static std::string Dump(const JsonNode& node) { return node.Dump(); }
    // States are written as numbers, as in "ProgressState=2", and the expected lines must use the
    // same form.
    static std::string State(Menu::endProgressState state) { return std::to_string(static_cast<int>(state)); }

    void RecordScreens() {
        ScreenHooks& h = ScreenHooks::Main();
        // Capturing this by reference refers to the journal member itself, not to the local name,
        // so the hooks stay valid after this method has returned.
        auto& j = journal;
        h.SceneTitle_OnReceiveLicense = [&j](Scene&, const std::string& service, const std::string& privacy) {
            j.push_back("SceneTitle.OnReceiveLicense " + service + " / " + privacy);
        };
        h.SceneTitle_OnRequestClientUpdate = [&j](Scene&) {
            j.push_back("SceneTitle.OnRequestClientUpdate");
        };
        // The entry is taken by value, so it lives in the coroutine's own frame and does not
        // depend on the caller keeping it.
        h.SceneLobby_OnRequestRoom = [&j](Scene&, JsonNode entry) -> engine::Routine {
            j.push_back("SceneLobby.OnRequestRoom " + Dump(entry));
            co_return;
        };
        h.MenuLobbyWorld_RepeatActiveMenuAttendanceBook = [&j](Scene&) {
            j.push_back("MenuLobbyWorld.OnActiveMenuAttendanceBook repeating");
        };
        h.SceneRoom_OnRequestRoomOpen = [&j](const JsonNode& entry) {
            j.push_back("SceneRoom.OnRequestRoomOpen " + Dump(entry));
        };
        h.SceneRoom_OnRequestRoomExit = [&j](Scene&) -> engine::Routine {
            j.push_back("SceneRoom.OnRequestRoomExit");
            co_return;
        };
        h.SceneRoom_OnRequestRoomRestart = [&j](Scene&) -> engine::Routine {
            j.push_back("SceneRoom.OnRequestRoomRestart");
            co_return;
        };
        h.SceneRoom_OnServerGameState = [&j](Scene&, end_COMMAND_STOC_GAME_STATE state, int param) {
            j.push_back("SceneRoom.OnServerGameState " + std::string(MemberName(state)) + " " +
                        std::to_string(param));
        };
        h.SceneRoom_OnServerGameAction = [&j](Scene&, const JsonNode& entry) {
            j.push_back("SceneRoom.OnServerGameAction " + Dump(entry));
        };
        // The story data is left out of the line. A test that needs to look closer assigns its own
        // hook after SetUp, as the stage start test does.
        h.SceneRoomPrivate_OnReceiveStoryUnit = [&j](Scene&, const JsonNode&) {
            j.push_back("SceneRoomPrivate.OnReceiveStoryUnit");
        };
        h.SceneRoomPrivate_OnStageClearType = [&j](Scene&, endRoomStageClearType type) {
            j.push_back("SceneRoomPrivate.OnStageClearType " + std::string(MemberName(type)));
        };
        h.SceneRoomPrivate_OnGameEnd = [&j](Scene&, const JsonNode& entry) {
            j.push_back("SceneRoomPrivate.OnGameEnd " + Dump(entry));
        };
        h.MenuGameReady_Show = [&j](Menu* opener, int stage) {
            j.push_back("MenuGameReady.Show over " + Name(opener) + " stage " + std::to_string(stage));
        };
        h.MenuGameReady_CoordinateItems = [&j](endItemIndex item) {
            j.push_back("MenuGameReady.CoordinateItems " + EnumText::Name(item));
        };
        h.MenuGameEnd_SetState = [&j](Menu::endProgressState state) {
            j.push_back("MenuGameEnd.State=" + State(state));
        };
        h.MenuGameEnd_OnUpdatePlayerStatus = [&j] { j.push_back("MenuGameEnd.OnUpdatePlayerStatus"); };
        h.MenuRoomPrivate_OnRequestRoom = [&j](int stage) {
            j.push_back("MenuRoomPrivate.OnRequestRoom " + std::to_string(stage));
        };
        // The suffix appears only for a tutorial click, so an ordinary click has to be expected
        // without it.
        h.MenuRoomPrivate_OnClickItem = [&j](endItemIndex item, bool tutorial) {
            j.push_back("MenuRoomPrivate.OnClickItem " + EnumText::Name(item) +
                        (tutorial ? " tutorial" : ""));
        };
        h.MenuUnlockWorld_Show = [&j](Menu* opener, const JsonNode&) {
            j.push_back("MenuUnlockWorld.Show over " + Name(opener));
        };
        h.MenuWorldRankReward_Show = [&j](Menu* opener, const JsonNode&) {
            j.push_back("MenuWorldRankReward.Show over " + Name(opener));
        };
        // Two outcomes are told apart here: MAKE, and everything else as EVOLUTION.
        h.MenuCardReward_Show = [&j](ScreenHooks::endCardRewardType type, const JsonNode&) {
            j.push_back(std::string("MenuCardReward.Show ") +
                        (type == ScreenHooks::endCardRewardType::MAKE ? "MAKE" : "EVOLUTION"));
        };
        // Reads the member at the time of the call, so a test can still change keepShop after
        // SetUp has installed the hook.
        h.MenuShop_IsKeepMenuAfterPurchase = [this] { return keepShop; };
        h.MenuShop_OnExchange = [&j](const JsonNode& entry) {
            j.push_back("MenuShop.OnExchange " + Dump(entry));
        };
        h.MenuShopItem_OnUpdatePlayerStatus = [&j] { j.push_back("MenuShopItem.OnUpdatePlayerStatus"); };
        // The reel, choice and result screens each have their own prefix, so a test can tell which
        // of them a ball reply reached and in what order.
        h.MenuGemGacha_SetProgressState = [&j](Menu::endProgressState s) {
            j.push_back("MenuGemGacha.ProgressState=" + State(s));
        };
        h.MenuGemGacha_OnStartGacha = [&j](int ball) {
            j.push_back("MenuGemGacha.OnStartGacha " + std::to_string(ball));
        };
        h.MenuGemChoice_OnStartGacha = [&j](int ball) {
            j.push_back("MenuGemChoice.OnStartGacha " + std::to_string(ball));
        };
        h.MenuGemResult_OnStartGacha = [&j](int ball) {
            j.push_back("MenuGemResult.OnStartGacha " + std::to_string(ball));
        };
        h.MenuGemResult_SetProgressState = [&j](Menu::endProgressState s) {
            j.push_back("MenuGemResult.ProgressState=" + State(s));
        };
        // The tab is written as its number and each argument follows as JSON after a space, for
        // example "MenuReward.Show over MenuOption tab 1" followed by {"Coin":10}. No arguments
        // means nothing after the tab.
        h.MenuReward_Show = [&j](Menu* opener, ScreenHooks::endRewardTabType tab,
                                 std::vector<JsonNode> args) {
            std::string line =
                "MenuReward.Show over " + Name(opener) + " tab " + std::to_string(static_cast<int>(tab));
            for (const JsonNode& arg : args) line += " " + arg.Dump();
            j.push_back(line);
        };
        h.MenuProfile_Show = [&j](const JsonNode& entry) { j.push_back("MenuProfile.Show " + Dump(entry)); };
        // Where a dialog's answer leads: the shop tab the menu base opens for a yes.
        MenuHooks& menus = MenuHooks::Main();
        // Both shop hooks write into answered and not into the journal, so following an answer
        // does not disturb the expected call sequence. They use the same form and drop the item,
        // so a line shows the shop and the tab but not which hook was called.
        menus.ShowShopTab = [this](Menu& shop, std::string_view tab, endItemIndex, bool) {
            answered.push_back(std::string(shop.ClassName()) + " " + std::string(tab));
        };
        menus.ShowShopInGameTab = [this](Menu& shop, std::string_view tab, endItemIndex) {
            answered.push_back(std::string(shop.ClassName()) + " " + std::string(tab));
        };
    }

  protected:
    // What the shop hook above reports; with the default, the shop does not ask to be kept open
    // after a purchase.
    bool keepShop = false;
};

}  // namespace game::handler_tests
