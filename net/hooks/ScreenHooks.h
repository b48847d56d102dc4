#pragma once
// ScreenHooks are the operations of concrete scenes and screens that the reply handlers and
// the command builders call: the title, lobby and room scenes, and the play, world-map, card,
// shop, reward and social screens. Server communication sits below them, so it reaches them
// only here; each member is named after the operation it stands for (Class_Operation), and a
// call with nothing connected is a logged no-op (a query answers its neutral value). The scenes
// and screens fill them in when they start; tests install recording ones. Class-wide, for the
// whole run.
// Use: ScreenHooks::Main().MenuProfile_Show = [](const JsonNode& entry) { MenuProfile::Show(entry); };
//      ScreenHooks::Main().MenuProfile_Show(entry);

#include <cstdint>
#include <string>
#include <vector>

#include "board/model/BoardEnums.h"
#include "board/model/GameBoardTurnTypes.h"
#include "core/app/Hook.h"
#include "core/text/ConfirmTypes.h"
#include "data/item/ItemIndex.h"
#include "data/json/JsonNode.h"
#include "engine/routines/Routine.h"
#include "menus/base/Menu.h"

namespace game {

class Scene;

struct ScreenHooks : HookTable {
    ScreenHooks();

    using ProgressState = Menu::endProgressState;

    // What the card result reveal shows (MenuCardReward.endRewardType).
    enum class endCardRewardType : std::int32_t { MAKE = 0, EVOLUTION = 1 };
    // The tab of the reward popup (MenuReward.endTabType).
    enum class endRewardTabType : std::int32_t { TAB_GEM = 0, TAB_ACHIEVEMENT = 1 };

    // ---- scenes; the present scene of the class is passed in ----
    HOOK(SceneTitle_OnReceiveLicense,
         void(Scene& title, const std::string& stService, const std::string& stPrivacy));
    HOOK(SceneTitle_OnRequestClientUpdate, void(Scene& title));
    // Switches to the room; started on the reply manager.
    HOOK(SceneLobby_OnRequestRoom, engine::Routine(Scene& lobby, JsonNode entry));
    // The lobby world screen calls OnActiveMenuAttendanceBook now and every second until that
    // call ends the repetition.
    HOOK(MenuLobbyWorld_RepeatActiveMenuAttendanceBook, void(Scene& lobby));
    // Class-wide: keeps the room-open reply's room values.
    HOOK(SceneRoom_OnRequestRoomOpen, void(const JsonNode& entry));
    HOOK(SceneRoom_OnRequestRoomExit, engine::Routine(Scene& room));
    HOOK(SceneRoom_OnRequestRoomRestart, engine::Routine(Scene& room));
    HOOK(SceneRoom_OnServerGameState, void(Scene& room, end_COMMAND_STOC_GAME_STATE enState, int itParam));
    HOOK(SceneRoom_OnServerGameAction, void(Scene& room, const JsonNode& entry));
    HOOK(SceneRoomPrivate_OnReceiveStoryUnit, void(Scene& room, const JsonNode& entry));
    HOOK(SceneRoomPrivate_OnStageClearType, void(Scene& room, endRoomStageClearType enType));
    // Fills the result record and opens the result screen.
    HOOK(SceneRoomPrivate_OnGameEnd, void(Scene& room, const JsonNode& entry));

    // ---- play screens ----
    HOOK(MenuGameReady_Show, void(Menu* opener, int itStageIndex));
    HOOK(MenuGameReady_CoordinateItems, void(endItemIndex enItemIndex));
    HOOK(MenuGameEnd_SetState, void(ProgressState enState));
    HOOK(MenuGameEnd_OnUpdatePlayerStatus, void());
    HOOK(MenuRoomPrivate_OnRequestRoom, void(int itStageIndex));
    HOOK(MenuRoomPrivate_OnClickItem, void(endItemIndex enItemIndex, bool blTutorial));

    // ---- world map screens ----
    HOOK(MenuUnlockWorld_Show, void(Menu* opener, const JsonNode& entry));
    HOOK(MenuWorldRankReward_Show, void(Menu* opener, const JsonNode& entry));

    // ---- card, shop and reward screens ----
    HOOK(MenuCardReward_Show, void(endCardRewardType enType, const JsonNode& entry));
    // The CARD_EQUIPMENT reply has set the equip slots: the choosers close, the collection redraws.
    HOOK(MenuCardSelection_OnCardEquipment, void());
    // The card list reply has replaced the player's cards: an open collection redraws.
    HOOK(MenuCardManagement_OnChangeCardList, void());
    HOOK(MenuShop_IsKeepMenuAfterPurchase, bool());
    HOOK(MenuShop_OnExchange, void(const JsonNode& entry));
    HOOK(MenuShopItem_OnUpdatePlayerStatus, void());
    HOOK(MenuGemGacha_SetProgressState, void(ProgressState enState));
    HOOK(MenuGemGacha_OnStartGacha, void(int enBallType));
    HOOK(MenuGemChoice_OnStartGacha, void(int enBallType));
    HOOK(MenuGemResult_OnStartGacha, void(int enBallType));
    HOOK(MenuGemResult_SetProgressState, void(ProgressState enState));
    HOOK(MenuReward_Show, void(Menu* opener, endRewardTabType enTab, std::vector<JsonNode> args));

    // ---- social and account screens ----
    HOOK(MenuProfile_Show, void(const JsonNode& entry));

    static ScreenHooks& Main();
    static void ResetForTests() { Main().DisconnectAll(); }
};

}  // namespace game
