#pragma once
// DataHooks are the calls the player data makes into the subsystems above it: the present
// scene's hooks, the screens that show the data (lobby world, mailbox, world unlocking, the
// in-game display, the reward popup), the dialog, the friend list, the tutorial phase and the
// command builders.
// Each member is named after the call it stands for; an empty member does nothing (a query
// answers its neutral value), so the data runs and tests alone. The scenes, screens and the
// transport fill them in when they start; tests install recording ones.
// Use: DataHooks::Main().OnUpdatePlayerStatus = [] { Scene::GetPresentScene()->OnUpdatePlayerStatus(); };

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "core/app/Hook.h"
#include "core/define/DEFINE_GAME.h"
#include "core/values/EncryptInt.h"
#include "data/card/cldCardElement.h"
#include "data/item/ItemIndex.h"
#include "data/json/JsonNode.h"
#include "data/mine/MineTypes.h"
#include "data/shop/srd_COMMAND_CTOS_ITEM_PURCHASE.h"
#include "engine/json/Json.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

struct DataHooks : HookTable {
    DataHooks() : HookTable("DataHooks") {}

    // The failure callback of a command: a step routine the transport starts with the call's
    // parameter (for ITEM_USE, the item index as an int).
    using FailureCallBack = std::function<engine::Routine(const std::any& vaParam)>;
    // The per-reply callback of a command for one reply entry: a step routine the transport
    // starts with the entry's data (the node shares its document, so it may be kept).
    using TransferCallBack = std::function<engine::Routine(const JsonNode& jsData)>;

    // ---- the present scene ----
    HOOK(OnUpdatePlayerInfo, void());
    HOOK(OnUpdatePlayerStatus, void());
    HOOK(OnChangeAchievement, void());

    // ---- screens ----
    // The in-game display of the single-player room scene (only when that scene is present).
    HOOK(UpdateItemSlot, void(bool blUpdateBlind));
    // The lobby world screen.
    HOOK(LobbyWorldOnChangePostList, void());
    HOOK(LobbyWorldOnUnlockingWorld, void());
    // The mailbox, only while it is open.
    HOOK(MessageManagementOnChangePostList, void());
    // The world-unlocking screen, only while it is open.
    HOOK(UnlockingWorldOnChangeCooperationState, void());
    // The dialog FRIEND_INVITE_REQUEST over the highest menu with the requester's nickname,
    // answered by the friend list; the answer reads `param` back as the dialog's callback list.
    HOOK(ShowFriendInviteRequest,
         void(const std::string& stNick, const MineTypes::srdFriendInviteParam& param));

    // ---- other data managers ----
    // The friend list's create-or-update of one entry (kind 0 is the player's own entry).
    HOOK(UpdateFriendInfo, void(int enFriendType, const std::string& stID, bool blWithSort, int itStage,
                                int itStar, const std::string& stNick, const std::string& stPortrait));

    // ---- command builders ----
    HOOK(Func_COMMAND_CTOS_ITEM_USE,
         void(endItemIndex enItemIndex, int itX, int itY, FailureCallBack cbFailure));
    HOOK(Func_COMMAND_CTOS_FUNC_POST_TAKE, void(std::int64_t lnPostIndex));
    HOOK(Func_COMMAND_CTOS_FUNC_POST_TAKE_ALL, void());
    HOOK(Func_COMMAND_CTOS_ACHIEVEMENT_UPDATE, void(const engine::OrderedJson& jsData));

    // ---- the friend list: its calls upward ----
    // The present scene's hook for a changed friend entry.
    HOOK(OnChangeFrindsData, void());
    // The friend ranking screen (made when absent): its row count, and the redraw of one row.
    // Connect both: a row is redrawn only when its index lies below the count.
    HOOK(FriendManagementSlotCount, int());
    HOOK(FriendManagementRefresh_Slot, void(int itSlotIndex));
    // The result screen (made when absent): marks its story post as finished.
    HOOK(GameEndSetIsFinishedPost, void(bool blFinished));
    // The badge component on a world-map badge object, cloned by the friend list under the lobby
    // world screen. Initialize binds its parts (true for the player's own); Coordinate places it
    // on a stage node with its overlap count; SetMove_ByVector starts the own badge's move.
    HOOK(StageProfileInitialize, bool(engine::GameObject* goBadge, bool blIsMine));
    HOOK(StageProfileCoordinate, void(engine::GameObject* goBadge, const std::string& stID, int itStageIndex,
                                      bool blIsMine, int itOverlapCount));
    HOOK(StageProfileSetMove_ByVector,
         void(engine::GameObject* goBadge, int itFromStageIndex, int itToStageIndex, bool blIsLockWorld));
    HOOK(StageProfileIsMovingData, bool(engine::GameObject* goBadge));
    HOOK(StageProfileSetIsMovingData, void(engine::GameObject* goBadge, bool blMoving));
    HOOK(StageProfileSetStageIndex, void(engine::GameObject* goBadge, int itStageIndex));
    // The friend list's command builders.
    HOOK(Func_COMMAND_CTOS_ROOM_RECORD,
         void(EncryptInt eitStageIndex, TransferCallBack cbTransfer, FailureCallBack cbFailure));
    HOOK(Func_COMMAND_CTOS_FRIEND_INFO, void(const std::string& stRequestID));
    HOOK(Func_COMMAND_CTOS_FRIEND_GAMER_ACCEPT,
         void(const std::string& stFriendID, const std::string& stFriendNick, std::int64_t lnPostIndex));
    HOOK(Func_COMMAND_CTOS_FRIEND_REBATD_ID, void(const std::string& stRebateID));
    HOOK(Func_COMMAND_CTOS_FRIEND_INVITE, void(const std::string& stFriendID, int itFriendSlot));
    HOOK(Func_COMMAND_CTOS_FRIEND_GET_EMOTICON, void());
    // ---- cards, magic balls and the shop ----
    // The reward popup over the highest open menu on its gem tab: a ball reached a new level.
    HOOK(RewardShowGem, void(endPlayerBallType enBallType, int itLevel));
    // The card-use command: the slot, the card and the cell it aims at.
    HOOK(Func_COMMAND_CTOS_CARD_USE,
         void(int itSlotIndex, const cldCardElement& clCardElement, int itX, int itY));
    // The purchase command with the purchase's fields; the failure callback runs when the
    // request fails or the server reports an error.
    HOOK(Func_COMMAND_CTOS_ITEM_PURCHASE,
         void(const srd_COMMAND_CTOS_ITEM_PURCHASE& srPurchase, FailureCallBack cbFailure));

    // The hooks the game runs with.
    static DataHooks& Main();
    // Every hook empty again.
    static void ResetForTests() { Main().DisconnectAll(); }
};

}  // namespace game
