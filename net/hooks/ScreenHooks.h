#pragma once
// ScreenHooks are the operations of concrete scenes and screens that the reply handlers and
// the command builders call: the title, lobby and room scenes, and the play, world-map, card,
// shop, reward and social screens. Server communication sits below them, so it reaches them
// only here; each member is named after the operation it stands for (Class_Operation), and an
// empty member is a logged no-op (a query answers its neutral value). The scenes and screens
// fill them in when they start; tests install recording ones. Class-wide, for the whole run.
// Use: ScreenHooks::Main().MenuProfile_Show = [](const JsonNode& entry) { MenuProfile::Show(entry); };

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "board/model/BoardEnums.h"
#include "board/model/GameBoardTurnTypes.h"
#include "data/item/ItemIndex.h"
#include "data/json/JsonNode.h"
#include "engine/routines/Routine.h"
#include "menus/base/ConfirmTypes.h"
#include "menus/base/Menu.h"

namespace game {

class Scene;

struct ScreenHooks {
    using ProgressState = Menu::endProgressState;

    // What the card result reveal shows (MenuCardReward.endRewardType).
    enum class endCardRewardType : std::int32_t { MAKE = 0, EVOLUTION = 1 };
    // The tab of the reward popup (MenuReward.endTabType).
    enum class endRewardTabType : std::int32_t { TAB_GEM = 0, TAB_ACHIEVEMENT = 1 };

    // ---- scenes; the present scene of the class is passed in ----
    std::function<void(Scene& title, const std::string& stService, const std::string& stPrivacy)>
        SceneTitle_OnReceiveLicense;
    std::function<void(Scene& title)> SceneTitle_OnRequestClientUpdate;
    // Switches to the room; started on the reply manager.
    std::function<engine::Routine(Scene& lobby, JsonNode entry)> SceneLobby_OnRequestRoom;
    // The lobby world screen calls OnActiveMenuAttendanceBook now and every second until that
    // call ends the repetition.
    std::function<void(Scene& lobby)> MenuLobbyWorld_RepeatActiveMenuAttendanceBook;
    // Class-wide: keeps the room-open reply's room values.
    std::function<void(const JsonNode& entry)> SceneRoom_OnRequestRoomOpen;
    std::function<engine::Routine(Scene& room)> SceneRoom_OnRequestRoomExit;
    std::function<engine::Routine(Scene& room)> SceneRoom_OnRequestRoomRestart;
    std::function<void(Scene& room, end_COMMAND_STOC_GAME_STATE enState, int itParam)>
        SceneRoom_OnServerGameState;
    std::function<void(Scene& room, const JsonNode& entry)> SceneRoom_OnServerGameAction;
    std::function<void(Scene& room, const JsonNode& entry)> SceneRoomPrivate_OnReceiveStoryUnit;
    std::function<void(Scene& room, endRoomStageClearType enType)> SceneRoomPrivate_OnStageClearType;
    // Fills the result record and opens the result screen.
    std::function<void(Scene& room, const JsonNode& entry)> SceneRoomPrivate_OnGameEnd;

    // ---- play screens ----
    std::function<void(Menu* opener, int itStageIndex)> MenuGameReady_Show;
    std::function<void(endItemIndex enItemIndex)> MenuGameReady_CoordinateItems;
    std::function<void(ProgressState enState)> MenuGameEnd_SetState;
    std::function<void()> MenuGameEnd_OnUpdatePlayerStatus;
    std::function<void(int itStageIndex)> MenuRoomPrivate_OnRequestRoom;
    std::function<void(endItemIndex enItemIndex, bool blTutorial)> MenuRoomPrivate_OnClickItem;

    // ---- world map screens ----
    std::function<void(Menu* opener, const JsonNode& entry)> MenuUnlockWorld_Show;
    std::function<void(Menu* opener, const JsonNode& entry)> MenuWorldRankReward_Show;

    // ---- card, shop and reward screens ----
    std::function<void(endCardRewardType enType, const JsonNode& entry)> MenuCardReward_Show;
    // The CARD_EQUIPMENT reply has set the equip slots: the choosers close, the collection redraws.
    std::function<void()> MenuCardSelection_OnCardEquipment;
    // The card list reply has replaced the player's cards: an open collection redraws.
    std::function<void()> MenuCardManagement_OnChangeCardList;
    std::function<bool()> MenuShop_IsKeepMenuAfterPurchase;
    std::function<void(const JsonNode& entry)> MenuShop_OnExchange;
    std::function<void()> MenuShopItem_OnUpdatePlayerStatus;
    std::function<void(ProgressState enState)> MenuGemGacha_SetProgressState;
    std::function<void(int enBallType)> MenuGemGacha_OnStartGacha;
    std::function<void(int enBallType)> MenuGemChoice_OnStartGacha;
    std::function<void(int enBallType)> MenuGemResult_OnStartGacha;
    std::function<void(ProgressState enState)> MenuGemResult_SetProgressState;
    std::function<void(Menu* opener, endRewardTabType enTab, std::vector<JsonNode> args)> MenuReward_Show;

    // ---- social and account screens ----
    std::function<void(const JsonNode& entry)> MenuProfile_Show;

    static ScreenHooks& Main();
    static void ResetForTests() { Main() = ScreenHooks{}; }

    // Runs a hook, or logs that nothing is connected to it.
    template <class F, class... Args>
    static auto Call(const F& hook, std::string_view stName, Args&&... args) {
        using Result = decltype(hook(std::forward<Args>(args)...));
        if (hook) return hook(std::forward<Args>(args)...);
        LogUnconnected(stName);
        if constexpr (!std::is_void_v<Result>) return Result{};
    }
    static void LogUnconnected(std::string_view stName);
};

}  // namespace game
